/*
 * Serialises a Canvas into a complete 24-bit uncompressed BMP. It writes a 14-byte file header and
 * a 40-byte info header, then the pixel rows from the bottom row up, each padded with zeros to a
 * multiple of four bytes.
 */
#include "bmp_file.h"

#include <cstdint>

#include "little_endian.h"

namespace nomlet::art {
std::string EncodeBmp(const Canvas& canvas) {
  const std::uint32_t w = canvas.Width(), h = canvas.Height();
  // Rounds 3 bytes a pixel up to a whole number of 4-byte words: a width of 5 gives 15 bytes,
  // padded to 16.
  const std::uint32_t row_bytes = (w * 3 + 3) / 4 * 4;
  const std::uint32_t header_bytes = 14 + 40;
  const std::uint32_t pixel_bytes = row_bytes * h;

  std::string out;
  out.reserve(header_bytes + pixel_bytes);
  out += "BM";
  Put32(out, header_bytes + pixel_bytes);
  Put32(out, 0);  // reserved
  Put32(out, header_bytes);
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, w);
  Put32(out, h);  // positive: bottom row first
  Put16(out, 1);  // planes
  Put16(out, 24);
  Put32(out, 0);  // no compression
  Put32(out, pixel_bytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);  // no palette
  Put32(out, 0);

  for (int y = canvas.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const std::uint32_t p = canvas.At(x, y);
      // The pixel is 0x00RRGGBB, so taking the low byte first writes blue, green, red, which is
      // the byte order a 24-bit BMP stores.
      out += static_cast<char>(p & 255);
      out += static_cast<char>((p >> 8) & 255);
      out += static_cast<char>((p >> 16) & 255);
    }
    // Adds the padding counted in row_bytes, so a width of 5 gets 1 zero byte per row.
    out.append(row_bytes - w * 3, '\0');
  }
  return out;
}

}  // namespace nomlet::art
