// Whole games and whole windows against their golden files in tests/golden: the traces of
// the replay scripts there, and pictures of the window at fixed moments.
#include "support/golden.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/game_fixture.h"
#include "support/replay_process.h"

namespace nomlet::testing {
namespace {

using nlohmann::json;

// A script, and what its game must go through: the values one field of the trace takes,
// in order, without repeats (a JSON pointer into a trace line).
struct ScriptCase {
  const char* name;
  const char* field;
  std::vector<json> values;
};

void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.name;
}

class GoldenTrace : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(GoldenTrace, ScriptPlaysAsRecorded) {
  const ScriptCase& c = GetParam();
  const std::string script = Slurp(GoldenFile(std::string(c.name) + ".script"));
  ASSERT_FALSE(script.empty()) << GoldenFile(std::string(c.name) + ".script");
  const ReplayResult r = RunReplay(script);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The game still goes through what the script was made to show.
  std::vector<json> values;
  for (const json& line : r.Trace()) {
    const json& v = line.at(json::json_pointer(c.field));
    if (values.empty() || values.back() != v) values.push_back(v);
  }
  EXPECT_EQ(values, c.values) << c.field;
  EXPECT_TRUE(MatchesGoldenTrace(r.out, c.name));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, GoldenTrace,
    ::testing::Values(ScriptCase{"one_player", "/Ghosts/0/Eaten", {false, true}},
                      ScriptCase{"two_players", "/Settings/CurrentPlayer", {0, 1, 0}},
                      ScriptCase{"level_clear", "/Player/Level", {1, 2}}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

using GoldenWindow = GameTest;

TEST_F(GoldenWindow, AttractScreenInBothPictureSetsAndAGameInPlay) {
  // The attract screen is taken 1.25 s after start-up: the insert-coin line has blinked
  // twice and shows again, and the banner has taken its 12th colour.
  struct Case {
    const char* name;
    const char* keys;  // on the attract screen
    int play_ticks;    // -1: stay on the attract screen
  };
  const Case cases[] = {
      {"attract_new", "", -1},
      {"attract_old", "ESII", -1},  // old pictures, super-fast, two credits
      {"game_in_play", "I1", 150},  // the player runs left along his row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (const char* k = c.keys; *k; ++k) Key(*k);
    if (c.play_ticks < 0) {
      Wait(1250);
    } else {
      UntilPlay();
      plat::headless::Hold(plat::VK_LEFT, true);
      ASSERT_EQ(Ticks(c.play_ticks), c.play_ticks);
      plat::headless::Hold(plat::VK_LEFT, false);
    }
    EXPECT_TRUE(MatchesGoldenPicture(plat::headless::Screen(), c.name));
  }
}

}  // namespace
}  // namespace nomlet::testing
