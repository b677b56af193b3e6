// Replay scripts: one command per line, '#' starts a comment, blank lines are skipped.
//   key N       a key-down event with key code N
//   hold KEYS   from now on hold the arrow keys in KEYS (any of U D L R, or - for none)
//   wait MS     let MS milliseconds pass
//   ticks N     let time pass until N more game ticks have run
//   shot FILE   write the window as it shows now to FILE as a 24-bit BMP
#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace replay {

struct Command {
  enum Kind { Key, Hold, Wait, Ticks, Shot } kind;
  std::int64_t number = 0;                                     // key code, milliseconds or ticks
  bool up = false, down = false, left = false, right = false;  // hold
  std::string file;                                            // shot
  int line = 0;
};

// A script line that cannot be read; what() is "line N: ...".
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<Command> ParseScript(std::istream& in);

}  // namespace replay
