#include "wave_chunks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plat {
namespace {

constexpr std::uint16_t kMsAdpcm = 2;

struct Span {
  std::size_t pos = 0, length = 0;
  bool found = false;
};

std::uint32_t Le16(const std::uint8_t* p) {
  return p[0] | (p[1] << 8);
}

std::uint32_t Le32(const std::uint8_t* p) {
  return Le16(p) | (Le16(p + 2) << 16);
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Every block header of an MS ADPCM stream names, for each channel, a coefficient pair of
// the format's table; SDL reads the table's first 256 pairs at most.
bool AdpcmIndexesValid(const std::vector<std::uint8_t>& bytes, const Span& fmt, const Span& data) {
  if (fmt.length < 22 || Le16(&bytes[fmt.pos]) != kMsAdpcm) return true;
  const std::size_t channels = Le16(&bytes[fmt.pos + 2]);
  const std::size_t block = Le16(&bytes[fmt.pos + 12]);
  const std::size_t pairs = std::min<std::size_t>(Le16(&bytes[fmt.pos + 20]), 256);
  if (channels == 0 || block < 7 * channels) return true;  // SDL refuses these itself
  for (std::size_t at = 0; at < data.length && data.length - at >= 7 * channels; at += block) {
    for (std::size_t c = 0; c < channels; ++c) {
      if (bytes[data.pos + at + c] >= pairs) return false;
    }
  }
  return true;
}

}  // namespace

bool PrepareWaveChunks(std::vector<std::uint8_t>& bytes) {
  const std::size_t size = bytes.size();
  // The walk is SDL's: the chunks follow the 12-byte RIFF header (or a bare "WAVE"), each
  // padded to an even length; the first fmt chunk before the first data chunk counts.
  std::size_t pos = 0;
  if (size >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    pos = 12;
  } else if (size >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0) {
    pos = 4;
  } else {
    return true;  // no wave: SDL turns it down
  }
  Span fmt, data;
  while (pos + 8 <= size) {
    const std::size_t available = size - (pos + 8);
    std::size_t length = Le32(&bytes[pos + 4]);
    if (length > available) {
      length = available;
      PutLe32(&bytes[pos + 4], static_cast<std::uint32_t>(length));
    }
    Span* seen = nullptr;
    if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && !data.found) seen = &fmt;
    if (std::memcmp(&bytes[pos], "data", 4) == 0) seen = &data;
    if (seen != nullptr && !seen->found) *seen = {pos + 8, length, true};
    pos += 8 + length + (length & 1);
  }
  return !fmt.found || !data.found || AdpcmIndexesValid(bytes, fmt, data);
}

}  // namespace plat
