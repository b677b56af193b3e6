// Picture and wave files in the forms a player's copy of the game might hold: every bit
// depth and encoding a BMP can have, and wave files of any layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image.h"

namespace nomlet::testing {

enum class BmpEncoding { kPlain, kRunLength, kTopDown, kCoreHeader };

// The picture as a BMP file with 1, 4, 8, 16, 24 or 32 bits a pixel. Up to 8 bits the
// palette holds the picture's first colours and later ones take the nearest of them.
// kRunLength needs 4 or 8 bits; kCoreHeader writes the oldest, 12-byte header (24 bits).
std::string EncodeBmp(const plat::Image& image, int bits,
                      BmpEncoding encoding = BmpEncoding::kPlain);

// A wave file: the format tag (1 PCM, 3 float, 6 A-law, 7 mu-law, ...) and layout as given,
// `data` as the samples, and the data chunk's size field as `claimed_size` (by default the
// real one).
std::string EncodeWave(int format, int channels, int rate, int bits, const std::string& data,
                       std::int64_t claimed_size = -1);

// n bytes of std::mt19937 output from the given seed: the same garbage on every run.
std::string RandomBytes(std::size_t n, unsigned seed);

// Appends v as `bytes` little-endian bytes.
void PutLittleEndian(std::string& out, std::uint32_t v, int bytes);

}  // namespace nomlet::testing
