// The program's directory as a player's copy of the game may have it: one that may be entered
// but not listed.
#include <gtest/gtest.h>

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
  fs::directory_iterator(copy.path(), ec);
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

}  // namespace
}  // namespace nomlet::testing
