/*
 * Runs the replay tool through the shell. Each call writes the script into a fresh TempDir and
 * points the tool's standard output and error at files there. Run executes the command with
 * std::system and reads both files back into a ReplayResult. The directory is removed once the
 * function returns. Trace splits out into lines and parses each one as JSON.
 */
#include "support/replay_process.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace nomlet::testing {

std::vector<nlohmann::json> ReplayResult::Trace() const {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  // A line that is not JSON, an empty one included, makes parse throw.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// Runs a shell command line with `files` holding the script; standard error goes to its
// "err", and standard output to its "out" unless the command line sends it elsewhere.
ReplayResult Run(const std::string& cmd, const TempDir& files) {
  const int raw = std::system(cmd.c_str());
  ReplayResult r;
  // A tool killed by a signal has no exit status, so it is recorded as -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(files.File("out"));
  r.err = Slurp(files.File("err"));
  return r;
}

}  // namespace

ReplayResult RunReplay(const std::string& script, bool from_stdin, const std::string& tool) {
  TempDir dir;
  dir.Write("script", script);
  std::string cmd = tool;
  cmd += from_stdin ? " < " : " ";
  cmd += dir.File("script");
  cmd += " > " + dir.File("out");
  cmd += " 2> " + dir.File("err");
  return Run(cmd, dir);
}

ReplayResult RunReplayIn(const std::string& dir, const std::string& script,
                         const std::string& output, const std::string& tool) {
  TempDir files;
  files.Write("script", script);
  // A non-empty `output` takes the place of the redirection to "out", so out reads back empty;
  // timeout exits with 124 when it stops the tool.
  const std::string cmd = "cd " + dir + " && timeout 60 " + tool + " " + files.File("script") +
                          " " + (output.empty() ? "> " + files.File("out") : output) + " 2> " +
                          files.File("err");
  return Run(cmd, files);
}

ReplayResult RunReplayWith(const std::string& arguments) {
  TempDir files;
  return Run(std::string(NOMLET_REPLAY) + " " + arguments + " > " + files.File("out") + " 2> " +
                 files.File("err"),
             files);
}

}  // namespace nomlet::testing
