// The files `shot` writes: only .bmp files under the current directory, each written to a
// new file beside it and renamed into place, so that a shot never writes into a link, a
// device, a pipe or a file somewhere else that happens to carry its name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

// Why a shot may not be written under this name, or an empty string when it may: the name
// must be a relative path of parts separated by single slashes, with no ".." part, no
// control character, and a last part ending in ".bmp" with something before it.
std::string ShotNameProblem(std::string_view name);

// Writes the bytes as the file `name` (one ShotNameProblem accepts) under the current
// directory, replacing whatever the last part names; no folder on the way may be a link.
// Throws plat::FatalError naming the file and what went wrong.
void WriteShotFile(std::string_view name, const std::vector<std::uint8_t>& bytes);

}  // namespace replay
