// Wave files: decoding through SDL, with nothing else of the audio system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "controls.h"

namespace plat {

// The playing time of a wave file, or nothing when it is missing or cannot be decoded.
std::optional<Micros> WaveDuration(const std::string& path);

}  // namespace plat
