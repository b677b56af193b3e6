// Plays a script on the game with the headless backend and writes the trace.
#pragma once

#include <cstdio>
#include <vector>

#include "script.h"

namespace replay {

// Runs the commands from a freshly started program; ends early when the game quits.
// Throws plat::FatalError when the program cannot go on (a picture file that cannot be read).
void RunScript(const std::vector<Command>& commands, std::FILE* trace);

}  // namespace replay
