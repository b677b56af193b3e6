// A wave file's chunks, checked and cut before SDL's decoder sees them.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

// Cuts each chunk's claimed length to the bytes the file really holds (SDL allocates the
// data chunk at its claimed length before reading it, so a file of a few bytes could ask
// for 4 GB). False when the file holds what SDL's decoder mishandles: an MS ADPCM block whose
// coefficient index is one past the file's table (SDL checks it with > instead of >= and
// reads a pair of coefficients that were never written).
bool PrepareWaveChunks(std::vector<std::uint8_t>& bytes);

}  // namespace plat
