// nomlet-replay [SCRIPT]: plays a scripted game on the game's own code with no window and no
// sound, and writes its trace (one JSON line per game tick) to standard output.
// Exit status: 0 when all went well, 2 when the script cannot be read (nothing has run then),
// 1 when the run cannot go on (a picture that cannot be read, a trace that cannot be
// written).
#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/platform.h"
#include "runner.h"
#include "script.h"

namespace {

// A standard stream the caller closed gets /dev/null opened the other way round in its
// place: nothing the program opens later takes its number, and using it still fails.
void HoldClosedStandardStreams() {
  for (const int fd : {0, 1, 2}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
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
    std::fprintf(stderr, "nomlet-replay: %s\n", e.what());
    return 1;
  }
  return 0;
}
