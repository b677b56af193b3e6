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
#include "script.h"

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

// The script's bytes cannot be read at all; what() says which and why.
struct ReadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void CannotRead(const std::string& name) {
  const int error = errno;
  throw ReadFailure("cannot read the script " + name + ": " + std::strerror(error));
}

// Reads the whole script from `fd`, `name` in messages; throws ScriptError at a bad line.
replay::Script ReadFrom(int fd, const std::string& name) {
  replay::ScriptReader reader;
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n == 0) return reader.Finish();
    if (n < 0) {
      if (errno == EINTR) continue;
      CannotRead(name);
    }
    reader.Feed({block, static_cast<std::size_t>(n)});
  }
}

// The script named on the command line, or standard input.
replay::Script ReadScript(int argc, char** argv) {
  if (argc < 2) return ReadFrom(STDIN_FILENO, "from standard input");
  std::string name = "\"";
  name.append(argv[1]).append("\"");
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotRead(name);
  try {
    replay::Script script = ReadFrom(fd, name);
    ::close(fd);
    return script;
  } catch (...) {
    ::close(fd);
    throw;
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
    script = ReadScript(argc, argv);
  } catch (const replay::ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const ReadFailure& e) {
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
