// Plays a script on the game with the headless backend and writes the trace.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

#include "platform/image.h"
#include "script/commands.h"

namespace replay {

// What becomes of a shot of the window: the tool writes it to its file (WriteShot).
using ShotWriter = std::function<void(std::string_view file, const plat::Image& window)>;

// Writes the window as a 24-bit BMP file with WriteShotFile.
void WriteShot(std::string_view file, const plat::Image& window);

// Runs the commands from a freshly started program; ends early when the game quits.
// Returns the number of game ticks run. Throws plat::FatalError when the program cannot go
// on: a picture file that cannot be read, a trace or shot that cannot be written.
std::int64_t RunScript(const CommandList& commands, std::FILE* trace,
                       const ShotWriter& shot = WriteShot);

}  // namespace replay
