/*
 * Reads a script from a named file or from standard input in 64 KiB blocks and feeds each block to
 * a ScriptReader as it arrives. Memory stays bounded by one block plus the reader's current line.
 * Read errors become a ReadFailure carrying the system message. A ScriptError from the reader
 * passes through unchanged once the file is closed.
 */
#include "script/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace replay {
namespace {

[[noreturn]] void CannotRead(const std::string& name) {
  // errno is saved before the message is built, because building it could change errno.
  const int error = errno;
  throw ReadFailure("cannot read the script " + name + ": " + std::strerror(error));
}

// Reads the whole script from `fd`, `name` in messages.
Script ReadFrom(int fd, const std::string& name, const Limits& limits) {
  ScriptReader reader(limits);
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n == 0) return reader.Finish();
    if (n < 0) {
      // A read interrupted by a signal is simply retried.
      if (errno == EINTR) continue;
      CannotRead(name);
    }
    reader.Feed({block, static_cast<std::size_t>(n)});
  }
}

}  // namespace

Script ReadScriptFile(const std::string& path, const Limits& limits) {
  if (path.empty()) return ReadFrom(STDIN_FILENO, "from standard input", limits);
  const std::string name = "\"" + path + "\"";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotRead(name);
  // The descriptor is closed on both the return path and the throw path.
  try {
    Script script = ReadFrom(fd, name, limits);
    ::close(fd);
    return script;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

}  // namespace replay
