// Files of the program's directory: found by name whatever the letter case, and read whole
// without ever waiting on something that is no file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// The real path of `path` when it names a file directly inside `dir`: the name itself when
// such a file exists, otherwise a file of the directory whose name differs only in letter
// case. Nothing for any other path. Never looks outside `dir`, and a directory that may be
// entered but not listed still gives its files under their exact names.
std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& path);

// The bytes of the regular file `path` when it holds at most max_bytes. Otherwise nothing,
// and `why` (when given) says what is in the way, as a player would put it: "no such file",
// "permission denied", "is a named pipe, not a file", "the file is too large", ... A named
// pipe or a device is never read, and opening the file never waits.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::size_t max_bytes,
                                                  std::string* why = nullptr);

// Which version of a file a path names: its device, inode, size and status-change time.
struct FileStamp {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, changed_sec = 0, changed_nsec = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file `path` when its status has not changed for a few seconds;
// nothing otherwise. Any later change to what the path names (the file written or touched,
// or another file in its place) then gives another stamp, although the system's file times
// are coarser than a millisecond: so a stamp found again means the same bytes.
std::optional<FileStamp> SettledStamp(const std::string& path);

// The directory of the running executable, without a trailing separator. Throws FatalError
// when the system cannot tell it, such as for a path longer than it reports.
std::string ExecutableDirectory();

}  // namespace plat
