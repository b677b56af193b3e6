// Writes all of the game's picture and sound files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace nomlet::art {

// Creates `dir` if need be and writes every file into it, the same bytes on every run.
// Returns the names of the files written. Throws std::runtime_error when a file cannot
// be written.
std::vector<std::string> WriteAssets(const std::filesystem::path& dir);

}  // namespace nomlet::art
