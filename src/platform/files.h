// Files of the program's directory, found by name whatever the letter case.
#pragma once

#include <optional>
#include <string>

namespace plat {

// The real path of `path` when it names a file directly inside `dir` (compared ignoring
// letter case); nothing for any other path. Never looks outside `dir`.
std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& path);

// The directory of the running executable, without a trailing separator.
std::string ExecutableDirectory();

}  // namespace plat
