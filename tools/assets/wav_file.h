// Writing 16-bit mono PCM samples as a RIFF WAVE file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nomlet::art {

// The whole file's bytes.
std::string EncodeWav(const std::vector<std::int16_t>& samples, int sample_rate);

}  // namespace nomlet::art
