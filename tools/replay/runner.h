// Plays a script on the game with the headless backend and writes the trace.
#pragma once

#include <cstdint>
#include <cstdio>

#include "commands.h"

namespace replay {

// Runs the commands from a freshly started program; ends early when the game quits.
// Returns the number of game ticks run. Throws plat::FatalError when the program cannot go
// on (a picture file that cannot be read, a trace that cannot be written).
std::int64_t RunScript(const CommandList& commands, std::FILE* trace);

}  // namespace replay
