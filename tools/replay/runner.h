// Plays a script on the game with the headless backend and writes the trace.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "script.h"

namespace replay {

// Runs the commands from a freshly started program; ends early when the game quits.
// Returns the number of game ticks run. Throws plat::FatalError when the program cannot go
// on (a picture file that cannot be read).
std::int64_t RunScript(const std::vector<Command>& commands, std::FILE* trace);

}  // namespace replay
