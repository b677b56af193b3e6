// The replay tool run as its own process, as a player's copy of the game would run.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nomlet::testing {

struct ReplayResult {
  int status = -1;  // the exit status, or -1 when it did not exit by itself (a crash)
  std::string out, err;
  std::vector<nlohmann::json> Trace() const;
};

// Runs the tool on a script given as a file (or on standard input).
ReplayResult RunReplay(const std::string& script, bool from_stdin = false,
                       const std::string& tool = NOMLET_REPLAY);

// Runs the tool in the directory `dir` on a script given as a file elsewhere, its standard
// output sent where the shell redirection `output` says (">/dev/full", ">&-"), or kept in
// out when it is empty. A run longer than a minute is stopped (status 124).
ReplayResult RunReplayIn(const std::string& dir, const std::string& script,
                         const std::string& output = "", const std::string& tool = NOMLET_REPLAY);

// Runs the tool with `arguments`, a piece of shell command line (arguments and
// redirections other than of standard output and error).
ReplayResult RunReplayWith(const std::string& arguments);

std::string Slurp(const std::string& path);

}  // namespace nomlet::testing
