// The program's directory as a player's copy of the game may have it: one that may be entered
// but not listed, and one whose path is longer than the system can report.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/wave.h"
#include "support/game_copy.h"
#include "support/game_fixture.h"
#include "support/game_helpers.h"
#include "support/permissions.h"
#include "support/replay_process.h"
#include "support/temp_dir.h"

namespace nomlet::testing {
namespace {

namespace fs = std::filesystem;
using plat::headless::Time;

using ProgramDirectory = GameTest;

// Its files are found by their exact names without a listing, so the death's wait for
// "killed" still holds the game for the sound's length.
TEST_F(ProgramDirectory, ADeathHoldsTheGameForItsSoundWhenTheDirectoryCannotBeListed) {
  GameCopy copy;
  fs::permissions(copy.path(),
                  fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  const FilePermissionsBind permissions;
  if (!permissions.ok()) {
    GTEST_SKIP() << "this process cannot give up its powers over file permissions for "
                    "itself and the programs it starts";
  }
  std::error_code ec;
  const fs::directory_iterator listing(copy.path(), ec);
  ASSERT_TRUE(ec) << "the directory can be listed";

  plat::headless::SetAppPath(copy.path());
  StartPlaying();
  CatchPlayer();
  plat::headless::ClearSounds();
  const plat::Micros before = Time();
  Ticks(1);
  ASSERT_EQ(Cues(), std::vector<std::string>{"killed"});
  const auto length = plat::WaveDuration(copy.File("killed.wav"));
  ASSERT_TRUE(length.has_value());
  ASSERT_GT(*length, 0);
  EXPECT_EQ(Time(), before + 10000 + *length);
}

// A directory whose path is over 4096 bytes long, made, entered and removed one step at a
// time by relative names, as no longer path can be given to the system.
class DeepDirectory {
 public:
  DeepDirectory() {
    levels_.push_back(open(top_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (std::size_t length = top_.path().size(); length <= 4096; length += 1 + kStep.size()) {
      mkdirat(levels_.back(), kStep.c_str(), 0755);
      levels_.push_back(openat(levels_.back(), kStep.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
  }
  ~DeepDirectory() {
    for (const std::string& name : files_) unlinkat(levels_.back(), name.c_str(), 0);
    for (std::size_t i = levels_.size() - 1; i > 0; --i) {
      close(levels_[i]);
      unlinkat(levels_[i - 1], kStep.c_str(), AT_REMOVEDIR);
    }
    close(levels_[0]);
  }
  DeepDirectory(const DeepDirectory&) = delete;
  DeepDirectory& operator=(const DeepDirectory&) = delete;

  // Copies a program into it; false when that fails.
  bool Copy(const std::string& from, const std::string& name) {
    if (levels_.back() < 0) return false;
    const std::string bytes = Slurp(from);
    const int fd =
        openat(levels_.back(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (fd < 0) return false;
    files_.push_back(name);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
    return !bytes.empty() && done == bytes.size();
  }

  // Runs a command given relative to the directory, from inside it, as RunReplay does.
  ReplayResult Run(const std::string& command, const std::string& script) const {
    const int here = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ReplayResult r;
    if (fchdir(levels_.back()) == 0) {
      r = RunReplay(script, false, command);
      if (fchdir(here) != 0) ADD_FAILURE() << "cannot go back to the first directory";
    }
    close(here);
    return r;
  }

 private:
  static inline const std::string kStep = std::string(200, 'd');
  TempDir top_;
  std::vector<int> levels_;
  std::vector<std::string> files_;
};

// Standard error without the line in which the sanitizers' runtime (in the debug build) says
// that it cannot read the program's name either.
std::string WithoutSanitizerNote(std::string err) {
  const auto at = err.find("==WARNING: reading executable name failed");
  if (at == std::string::npos) return err;
  const auto before = err.rfind('\n', at);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  const auto end = err.find('\n', at);
  err.erase(start, end == std::string::npos ? std::string::npos : end + 1 - start);
  return err;
}

// Such a program cannot tell where its pictures and sounds are, and says so rather than
// read those of the current directory.
TEST(ProgramDirectoryPath, TooLongToBeReportedEndsTheProgramWithOneLine) {
  struct Program {
    const char* built;
    const char* name;
    const char* command;
  };
  const Program programs[] = {
      {NOMLET_REPLAY, "nomlet-replay", "./nomlet-replay"},
      // Without a display the game would end later, for that reason. It shows the script.
      {NOMLET_GAME, "nomlet", "env -u DISPLAY -u WAYLAND_DISPLAY ./nomlet --play"},
  };
  for (const Program& p : programs) {
    SCOPED_TRACE(p.name);
    DeepDirectory deep;
    ASSERT_TRUE(deep.Copy(p.built, p.name));
    const ReplayResult r = deep.Run(p.command, "key 73\nkey 49\nticks 10\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WithoutSanitizerNote(r.err),
              std::string(p.name) +
                  ": cannot find the program's directory, which holds its pictures and "
                  "sounds: its path is too long for the system to report\n");
  }
}

}  // namespace
}  // namespace nomlet::testing
