// nomlet-replay [SCRIPT]: plays a scripted game on the game's own code with no window and no
// sound, and writes its trace (one JSON line per game tick) to standard output.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/platform.h"
#include "runner.h"
#include "script.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: nomlet-replay [SCRIPT]\n");
    return 2;
  }
  std::vector<replay::Command> commands;
  try {
    if (argc == 2) {
      std::ifstream file(argv[1]);
      if (!file) {
        std::fprintf(stderr, "nomlet-replay: cannot read the script \"%s\"\n", argv[1]);
        return 2;
      }
      commands = replay::ParseScript(file);
    } else {
      commands = replay::ParseScript(std::cin);
    }
  } catch (const replay::ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }

  try {
    replay::RunScript(commands, stdout);
  } catch (const plat::FatalError& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "nomlet-replay: %s\n", e.what());
    return 1;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
