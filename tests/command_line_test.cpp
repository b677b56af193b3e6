// The game's command line: what it refuses, and the files it cannot use, are said at once,
// before any window opens (so these run with no display).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/replay_process.h"
#include "support/temp_dir.h"

namespace {

using nomlet::testing::Slurp;
using nomlet::testing::TempDir;

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the game inside dir with DISPLAY and WAYLAND_DISPLAY removed from its environment, and
// reads back stdout and stderr from files there. The shell splits the arguments, so '' reaches the
// game as one empty argument.
Outcome RunGame(const TempDir& dir, const std::string& arguments) {
  const std::string cmd = "cd " + dir.path() + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          NOMLET_GAME + " " + arguments + " >out.txt 2>err.txt";
  // std::system returns a wait status; a run that did not exit normally, such as one killed by a
  // signal, is reported as -1.
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir.File("out.txt")),
          Slurp(dir.File("err.txt"))};
}

TEST(CommandLine, RefusesWhatItCannotUseAndSaysWhy) {
  TempDir dir;
  dir.Write("bad.script", "nomlet-script 1\nfire 3\nfier 2\n");
  const std::string usage =
      "usage: nomlet [--record FILE] [--trace FILE]\n       nomlet --play FILE\n";
  // Refused command lines and unusable scripts give status 2; output files that cannot be opened
  // give status 1.
  const struct {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"--bogus", 2, usage},
      {"extra", 2, usage},
      {"--record", 2, usage},
      {"--record ''", 2, usage},
      {"--record a --record b", 2, usage},
      {"--play bad.script --record a", 2, usage},
      {"--trace t --play bad.script", 2, usage},
      {"--play bad.script", 2,
       "nomlet: the recording \"bad.script\", line 3: unknown command \"fier\"\n"},
      {"--play missing.script", 2,
       "nomlet: cannot read the script \"missing.script\": No such file or directory\n"},
      {"--record no/such/folder.script", 1,
       "nomlet: cannot write the recording \"no/such/folder.script\": No such file or "
       "directory\n"},
      {"--record a.script --trace /dev/full/t", 1,
       "nomlet: cannot write the trace \"/dev/full/t\": Not a directory\n"},
  };
  for (const auto& c : cases) {
    const Outcome o = RunGame(dir, c.arguments);
    EXPECT_EQ(o.status, c.status) << c.arguments;
    EXPECT_EQ(o.err, c.err) << c.arguments;
    EXPECT_EQ(o.out, "") << c.arguments;
  }
  // Unlike a refusal, --help prints the usage to stdout and exits with 0.
  const Outcome help = RunGame(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, usage);
}

}  // namespace
