// Wave files a player's copy of the game might hold in place of its own: other layouts and
// encodings, files cut short, absurd headers and plain garbage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nomlet::testing {

struct WaveCase {
  const char* what;
  std::string bytes;
  // The sound's real playing time in microseconds; 0 when the file is to be silence.
  std::int64_t length;
};

// Every case's sound, when it plays, is a loud square wave.
std::vector<WaveCase> UnusualWaves();

}  // namespace nomlet::testing
