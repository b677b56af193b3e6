// The game's sounds: wave files in the program's directory, played by cue name.
#pragma once

#include <cstdint>
#include <string>

namespace nomlet {

// flags 1: start the sound and return at once; 0: return when it has finished.
void PlayWave(const std::string& cue, std::int32_t flags);

}  // namespace nomlet
