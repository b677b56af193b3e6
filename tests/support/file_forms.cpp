/*
 * Builds BMP and wave files byte by byte for tests. For pictures of 8 bits or fewer, ToPalette
 * first maps every pixel to a palette index. Each row is then packed, run-length encoded, or
 * written as true colour for deeper pixels. EncodeBmp puts the palette and headers in front,
 * working out the sizes and the pixel offset from the finished parts. PutLittleEndian writes every
 * multi-byte field. EncodeWave puts a 44-byte RIFF header before the given samples, and
 * RandomBytes gives repeatable garbage from a seed.
 */
#include "support/file_forms.h"

#include <cstdlib>
#include <random>
#include <vector>

namespace nomlet::testing {
namespace {

using plat::Pixel;

// Sum of the absolute channel differences: red 16 against 17, green 32 against 34 and blue 48
// against 51 give 1 + 2 + 3 = 6.
int Distance(Pixel a, Pixel b) {
  return std::abs(plat::RedOf(a) - plat::RedOf(b)) + std::abs(plat::GreenOf(a) - plat::GreenOf(b)) +
         std::abs(plat::BlueOf(a) - plat::BlueOf(b));
}

// A picture as palette indices: each entry of a row is an index into palette.
struct Indexed {
  std::vector<Pixel> palette;
  std::vector<std::vector<int>> rows;  // top row first
};

// Builds the palette first come, first served. Each pixel takes the nearest entry so far; on a tie
// the lower index wins, since only a strictly smaller distance replaces best.
Indexed ToPalette(const plat::Image& image, int colours) {
  Indexed out;
  for (int y = 0; y < image.Height(); ++y) {
    std::vector<int> row;
    for (int x = 0; x < image.Width(); ++x) {
      const Pixel p = image.At(x, y);
      int best = -1;
      for (int i = 0; i < static_cast<int>(out.palette.size()); ++i) {
        if (best < 0 || Distance(out.palette[i], p) < Distance(out.palette[best], p)) best = i;
      }
      // An inexact match is replaced by a new entry while there is room. With colours = 2 and
      // pixels A, B, C, the palette becomes A, B and C takes whichever of them is nearer.
      if ((best < 0 || out.palette[best] != p) && static_cast<int>(out.palette.size()) < colours) {
        out.palette.push_back(p);
        best = static_cast<int>(out.palette.size()) - 1;
      }
      row.push_back(best);
    }
    out.rows.push_back(std::move(row));
  }
  // Fills the palette with zero pixels up to exactly `colours` entries, so the palette written
  // matches the 1 << bits colour count the header states.
  out.palette.resize(colours, 0);
  return out;
}

// Every BMP row ends on a 4-byte boundary: a 5-byte row gets 3 zero bytes.
void PadRow(std::string& row) {
  while (row.size() % 4 != 0) row.push_back(0);
}

// Packs indices high bits first, 8 / bits to a byte: 1-bit pictures put 8 pixels in a byte, 4-bit
// ones 2, 8-bit ones 1.
std::string PackedRow(const std::vector<int>& indices, int bits) {
  std::string row;
  int acc = 0, filled = 0;
  for (int index : indices) {
    acc = (acc << bits) | index;
    filled += bits;
    if (filled == 8) {
      row.push_back(static_cast<char>(acc));
      acc = filled = 0;
    }
  }
  // Leftover bits go to the top of a last byte: a third 4-bit index 5 after one full byte is
  // written as 0x50.
  if (filled > 0) row.push_back(static_cast<char>(acc << (8 - filled)));
  PadRow(row);
  return row;
}

// Runs of one index, each as (count, index) with two 4-bit indices in a byte for RLE4.
std::string RunLengthRow(const std::vector<int>& indices, int bits) {
  std::string row;
  // Each run is capped at 255 pixels, because its count is a single byte.
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t n = 1;
    while (i + n < indices.size() && indices[i + n] == indices[i] && n < 255) ++n;
    row.push_back(static_cast<char>(n));
    // For 4 bits the index fills both nibbles, so every pixel of the run gets the same index.
    row.push_back(static_cast<char>(bits == 4 ? (indices[i] << 4) | indices[i] : indices[i]));
    i += n;
  }
  row.append("\0\0", 2);  // end of line
  return row;
}

// Pixels of 16, 24 or 32 bits.
std::string TrueColourRow(const plat::Image& image, int y, int bits) {
  std::string row;
  for (int x = 0; x < image.Width(); ++x) {
    const Pixel p = image.At(x, y);
    // 16 bits keeps the top 5 bits of each channel, red in bits 10 to 14: red 255 gives 31 << 10.
    if (bits == 16) {
      PutLittleEndian(
          row, (plat::RedOf(p) >> 3) << 10 | (plat::GreenOf(p) >> 3) << 5 | plat::BlueOf(p) >> 3,
          2);
    } else {
      // 24 and 32 bits are stored blue, green, red; 32 bits adds a zero fourth byte.
      row.push_back(static_cast<char>(plat::BlueOf(p)));
      row.push_back(static_cast<char>(plat::GreenOf(p)));
      row.push_back(static_cast<char>(plat::RedOf(p)));
      if (bits == 32) row.push_back(0);
    }
  }
  PadRow(row);
  return row;
}

}  // namespace

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  // Keeps the low byte of each 32-bit draw.
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void PutLittleEndian(std::string& out, std::uint32_t v, int bytes) {
  // Byte i holds bits 8i to 8i+7, so v = 0x1234 with bytes = 2 gives 0x34, 0x12; bits above
  // `bytes` are dropped.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

std::string EncodeBmp(const plat::Image& image, int bits, BmpEncoding encoding) {
  const int w = image.Width(), h = image.Height();
  const bool indexed = bits <= 8;
  const bool rle = encoding == BmpEncoding::kRunLength;
  const bool core = encoding == BmpEncoding::kCoreHeader;
  Indexed colours;
  // Only indexed pictures get a palette of 1 << bits entries; deeper ones leave it empty, so no
  // palette bytes are written.
  if (indexed) colours = ToPalette(image, 1 << bits);

  std::string pixels;
  for (int i = 0; i < h; ++i) {
    // Rows go bottom up by default (i = 0 writes row h - 1). Only kTopDown writes the top first,
    // which the negative height in the header announces.
    const int y = encoding == BmpEncoding::kTopDown ? i : h - 1 - i;
    if (!indexed) {
      pixels += TrueColourRow(image, y, bits);
    } else if (rle) {
      pixels += RunLengthRow(colours.rows[y], bits);
    } else {
      pixels += PackedRow(colours.rows[y], bits);
    }
  }
  // Marks the end of the run-length data after the last row's end-of-line.
  if (rle) pixels.append("\0\1", 2);  // end of the picture

  std::string palette;
  for (Pixel p : colours.palette) {
    palette.push_back(static_cast<char>(plat::BlueOf(p)));
    palette.push_back(static_cast<char>(plat::GreenOf(p)));
    palette.push_back(static_cast<char>(plat::RedOf(p)));
    // Core-header palette entries take 3 bytes, info-header ones 4.
    if (!core) palette.push_back(0);
  }
  const std::uint32_t info_size = core ? 12 : 40;
  // Pixel data starts after the 14-byte file header, the info header and the palette: 8 bits with
  // 40 + 256 * 4 gives 1078.
  const std::uint32_t offset = 14 + info_size + static_cast<std::uint32_t>(palette.size());
  std::string file = "BM";
  PutLittleEndian(file, offset + static_cast<std::uint32_t>(pixels.size()), 4);
  PutLittleEndian(file, 0, 4);
  PutLittleEndian(file, offset, 4);
  PutLittleEndian(file, info_size, 4);
  if (core) {
    PutLittleEndian(file, w, 2);
    PutLittleEndian(file, h, 2);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, bits, 2);
  } else {
    PutLittleEndian(file, w, 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(encoding == BmpEncoding::kTopDown ? -h : h),
                    4);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, bits, 2);
    // Compression field: 8-bit run-length writes 1, any other depth with kRunLength writes 2,
    // plain rows 0.
    PutLittleEndian(file, rle ? (bits == 8 ? 1 : 2) : 0, 4);
    PutLittleEndian(file, static_cast<std::uint32_t>(pixels.size()), 4);
    // The same resolution value goes in both the horizontal and vertical fields.
    PutLittleEndian(file, 2835, 4);
    PutLittleEndian(file, 2835, 4);
    // Colours used: the full palette size when indexed, 0 otherwise.
    PutLittleEndian(file, indexed ? 1u << bits : 0, 4);
    PutLittleEndian(file, 0, 4);
  }
  return file + palette + pixels;
}

std::string EncodeWave(int format, int channels, int rate, int bits, const std::string& data,
                       std::int64_t claimed_size) {
  // Bytes per sample frame: 2 channels of 16 bits give 4, so 44100 Hz gives a byte rate of 176400.
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  // A negative claimed_size writes the real size. Any other value is written as given, so a test
  // can make the data chunk lie, while the RIFF size below always uses the real data length.
  const auto size = static_cast<std::uint32_t>(claimed_size < 0 ? data.size() : claimed_size);
  std::string w = "RIFF";
  PutLittleEndian(w, static_cast<std::uint32_t>(36 + data.size()), 4);
  w += "WAVEfmt ";
  PutLittleEndian(w, 16, 4);
  PutLittleEndian(w, format, 2);
  PutLittleEndian(w, channels, 2);
  PutLittleEndian(w, rate, 4);
  PutLittleEndian(w, rate * block, 4);
  PutLittleEndian(w, block, 2);
  PutLittleEndian(w, bits, 2);
  w += "data";
  PutLittleEndian(w, size, 4);
  return w + data;
}

}  // namespace nomlet::testing
