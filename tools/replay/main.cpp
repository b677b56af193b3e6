// nomlet-replay [SCRIPT]: plays a scripted game on the game's own code with no window and no
// sound, and writes its trace (one JSON line per game tick) to standard output.
// Exit status: 0 when all went well, 2 when the script cannot be read (nothing has run then),
// 1 when the run cannot go on (a picture that cannot be read, a trace or shot that cannot be
// written).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "runner.h"
#include "script/script_file.h"

namespace {

// A standard stream the caller closed gets /dev/null opened the other way round in its
// place: nothing the program opens later takes its number, and using it still fails.
void HoldClosedStandardStreams() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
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
  replay::Script script;
  try {
    script = replay::ReadScriptFile(argc < 2 ? "" : argv[1]);
  } catch (const replay::ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const replay::ReadFailure& e) {
    std::fprintf(stderr, "nomlet-replay: %s\n", e.what());
    return 2;
  }

  try {
    replay::RunScript(script.commands, stdout);
  } catch (const plat::FatalError& e) {
    std::fprintf(stderr, "nomlet-replay: %s\n", e.what());
    return 1;
  }
  return 0;
}
