// Reading a script from a file or from standard input.
#pragma once

#include <stdexcept>
#include <string>

#include "script/script.h"

namespace replay {

// The script's bytes cannot be read at all; what() says which and why.
struct ReadFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the script in the file `path`, or standard input when path is empty. Throws
// ReadFailure when it cannot be read, ScriptError at a line that cannot be.
Script ReadScriptFile(const std::string& path, const Limits& limits = Limits());

}  // namespace replay
