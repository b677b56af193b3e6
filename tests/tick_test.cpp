#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"
#include "support/game_helpers.h"
#include "support/golden.h"

namespace nomlet::testing {
namespace {

class Tick : public GameTest {
 protected:
  // Sets the speed with S on the attract screen, then starts a one-player game.
  static void PlayAtSpeed(int speed) {
    for (int i = 0; i < 3 && Settings.Speed != speed; ++i) Key('S');
    ASSERT_EQ(Settings.Speed, speed);
    StartPlaying();
  }
};

const plat::Image& Field() {
  return frmNomlet.pctScreen.Surface();
}

// The cues started since the last ClearSounds, with their flags.
std::vector<std::pair<std::string, unsigned>> CuesAndFlags() {
  std::vector<std::pair<std::string, unsigned>> out;
  for (const auto& s : plat::headless::Sounds()) out.emplace_back(s.cue, s.flags);
  plat::headless::ClearSounds();
  return out;
}

TEST_F(Tick, FruitComesAtItsMomentShowsTheLevelsFruitAndGoesAThousandTicksLater) {
  struct Case {
    int speed, level;
  };
  for (const Case c : {Case{1, 1}, Case{2, 5}, Case{4, 8}, Case{1, 4}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", level " + std::to_string(c.level));
    SetUp();
    PlayAtSpeed(c.speed);
    const plat::Image fresh = FreshMaze();
    Player.Level = static_cast<Int>(c.level);
    const std::string fruit = "fruit_level" + std::to_string(c.level) + "_new";
    const int appears = 4000 / c.speed, leaves = 5000 / c.speed;

    Player.Ticks = appears - 2;
    Ticks(1);
    EXPECT_FALSE(Player.FruitShown);
    EXPECT_TRUE(ShowsMazeAsRecorded(fresh));  // nothing at the fruit's place
    Ticks(1);
    EXPECT_EQ(Player.Ticks, appears);
    EXPECT_TRUE(Player.FruitShown);
    EXPECT_FALSE(Player.FruitGone);
    EXPECT_TRUE(MatchesGoldenPicture(FruitSquare(), fruit));
    EXPECT_TRUE(ShowsMazeAsRecorded(fresh));  // under the fruit too

    Player.Ticks = leaves - 1;
    Ticks(1);
    EXPECT_FALSE(Player.FruitGone);
    EXPECT_TRUE(MatchesGoldenPicture(FruitSquare(), fruit));
    Ticks(1);  // starts with Ticks at the moment of removal
    EXPECT_TRUE(Player.FruitGone);
    EXPECT_TRUE(Player.FruitShown);  // the removal changes only FruitGone
    EXPECT_TRUE(ShowsMazeAsRecorded(fresh));
  }
}

TEST_F(Tick, EatenFruitScoresFiveHundredPerLevelAndIsWipedOnThatSameTick) {
  StartPlaying();
  const plat::Image fresh = FreshMaze();
  Player.Level = 3;
  Player.Ticks = 3999;
  Ticks(1);
  ASSERT_TRUE(Player.FruitShown);
  PlacePlayer(216, 280, kRight);  // one pixel on, his centre is 15 pixels from the fruit's
  plat::headless::ClearSounds();
  Ticks(1);
  EXPECT_FALSE(Player.FruitShown);
  EXPECT_TRUE(Player.FruitGone);  // the removal step of the same tick took it off
  EXPECT_EQ(Player.Score, 1500);
  EXPECT_EQ(CuesAndFlags(), (std::vector<std::pair<std::string, unsigned>>{{"Fruiteat", 1}}));
  EXPECT_TRUE(ShowsMazeAsRecorded(fresh));
  Ticks(1);
  EXPECT_EQ(Player.Score, 1500);
  EXPECT_TRUE(ShowsMazeAsRecorded(fresh));
}

TEST_F(Tick, FruitLeftUpByALevelClearCannotBeEatenInTheNextLevel) {
  StartPlaying();
  Player.Ticks = 3999;
  Player.PillsLeft = 1;  // the pill of column 15 is the last: eaten on tick 9
  Ticks(9);
  ASSERT_EQ(Player.Level, 2);
  ASSERT_TRUE(Player.FruitShown);  // a level change leaves the fruit flags alone
  ASSERT_FALSE(Player.FruitGone);
  const plat::Image fresh = FreshMaze();  // level 2's maze
  UntilPlay();

  PlacePlayer(216, 280, kRight);  // where the fruit was; the new maze does not show it
  const Long score = Player.Score;
  plat::headless::ClearSounds();
  Ticks(1);
  EXPECT_EQ(Player.Score, score);
  EXPECT_TRUE(Player.FruitShown);
  EXPECT_EQ(CuesAndFlags(), (std::vector<std::pair<std::string, unsigned>>{}));
  EXPECT_TRUE(ShowsMazeAsRecorded(fresh));

  // This level's own fruit comes on schedule and can be eaten.
  PlacePlayer(216, 280, kRight);
  Player.Ticks = 3999;
  Ticks(1);
  EXPECT_TRUE(MatchesGoldenPicture(FruitSquare(), "fruit_level2_new"));
  EXPECT_TRUE(ShowsMazeAsRecorded(fresh));
  EXPECT_EQ(Player.Score, score);  // drawn after this tick's collisions
  Ticks(1);
  EXPECT_EQ(Player.Score, score + 1000);
  EXPECT_FALSE(Player.FruitShown);
}

TEST_F(Tick, FruitStaysUpAndEdibleThroughADeathInAOnePlayerGame) {
  StartPlaying();
  const plat::Image fresh = FreshMaze();
  Player.Ticks = 3999;
  Ticks(1);
  CatchPlayer();
  Ticks(1);
  ASSERT_EQ(Player.Lives, 2);
  EXPECT_TRUE(ShowsRoundStart(fresh));
  EXPECT_TRUE(MatchesGoldenPicture(FruitSquare(), "fruit_level1_new"));
  UntilPlay();
  PlacePlayer(216, 280, kRight);
  Ticks(1);
  EXPECT_EQ(Player.Score, 500);
  EXPECT_FALSE(Player.FruitShown);
}

TEST_F(Tick, FruitMissedThroughADeathLeavesNothingAtItsPlace) {
  StartPlaying();
  const plat::Image fresh = FreshMaze();
  Player.Ticks = 3999;
  CatchPlayer();
  Ticks(1);  // caught on the tick the fruit was due: no fruit this level
  ASSERT_EQ(Player.Lives, 2);
  EXPECT_EQ(Player.Ticks, 4000);
  EXPECT_FALSE(Player.FruitShown);
  EXPECT_TRUE(ShowsRoundStart(fresh));  // the fruit's place shows the maze
  UntilPlay();
  Ticks(1);  // the removal still runs once
  EXPECT_TRUE(Player.FruitGone);
  EXPECT_FALSE(Player.FruitShown);
  EXPECT_TRUE(ShowsMazeAsRecorded(fresh));
}

TEST_F(Tick, LevelClearGivesAThousandPointsTheNextLevelUpToEightAndANewMaze) {
  struct Case {
    int before, after;
  };
  for (const Case c : {Case{1, 2}, Case{7, 8}, Case{8, 8}}) {
    SCOPED_TRACE("level " + std::to_string(c.before));
    SetUp();
    StartPlaying();
    Player.Level = static_cast<Int>(c.before);
    Player.PillsLeft = 1;
    Player.FruitGone = true;
    SavedPlayers[1].Score = 1234;
    Ticks(8);
    ASSERT_EQ(Player.Level, c.before);
    plat::headless::ClearSounds();
    Ticks(1);  // eats the pill of column 15, the last one left to eat
    EXPECT_EQ(Player.Level, c.after);
    EXPECT_EQ(Player.Score, 1010);
    EXPECT_EQ(form().lblScore.Caption(), "1010");
    EXPECT_EQ(Player.Ticks, 0);
    EXPECT_TRUE(Player.Fresh);
    EXPECT_EQ(Player.PillsLeft, 244);
    EXPECT_EQ(Maze(23, 15).Content, 1);
    EXPECT_TRUE(Player.FruitGone);
    EXPECT_FALSE(Player.FruitShown);
    EXPECT_EQ(SavedPlayers[1].Score, 1234);
    EXPECT_EQ(Player.Lives, 3);
    EXPECT_EQ(CuesAndFlags(),
              (std::vector<std::pair<std::string, unsigned>>{{"eatpill", 1}, {"startMusic", 1}}));
    // A new maze, with everybody on the start points.
    EXPECT_TRUE(ShowsRoundStart(FreshMaze()));
    // The status bar gained the new level's fruit at the left end of the row of fruits.
    EXPECT_TRUE(MatchesGoldenPicture(
        form().pctStats.Surface(), "status_bar_3_lives_level_" + std::to_string(c.after) + "_new"));
    EXPECT_EQ(RunCountdown(), CountdownOf(9, ""));
  }
}

TEST_F(Tick, LastPillEatenAsThePlayerIsCaughtIsWipedAndClearsTheLevelOnHisNextTick) {
  StartPlaying();
  const plat::Image fresh = FreshMaze();
  Player.PillsLeft = 1;
  Ticks(8);
  CatchPlayer();
  Ticks(1);  // eats the pill of column 15 and is caught
  EXPECT_EQ(Player.Lives, 2);
  EXPECT_EQ(Player.Level, 1);
  EXPECT_EQ(Player.Score, 10);
  EXPECT_EQ(Player.PillsLeft, 0);
  EXPECT_EQ(Maze(23, 15).Content, 0);
  // The eaten pill's picture went with it: its cell shows the bare maze.
  EXPECT_TRUE(SameImage(Crop(Field(), 240, 368, 16, 16),
                        Crop(form().pctpicture.Surface(), 240, 368, 16, 16)));
  EXPECT_TRUE(ShowsRoundStart(fresh));
  EXPECT_EQ(RunCountdown(), CountdownOf(6, ""));

  Ticks(1);
  EXPECT_EQ(Player.Level, 2);
  EXPECT_EQ(Player.Score, 1010);
  EXPECT_EQ(Player.PillsLeft, 244);
  EXPECT_EQ(RunCountdown(), CountdownOf(9, ""));
}

TEST_F(Tick, EachSoundOfPlayIsStartedWithoutWaitingExceptKilled) {
  using Cues = std::vector<std::pair<std::string, unsigned>>;
  StartPlaying();
  plat::headless::ClearSounds();
  Ticks(9);
  EXPECT_EQ(CuesAndFlags(), (Cues{{"eatpill", 1}}));

  // A power pill that also crosses 10000 points.
  PlacePlayer(40, 376, kLeft);  // row 23, column 2: the power pill of column 1 is ahead
  Player.Score = 9990;
  Ticks(1);
  EXPECT_EQ(CuesAndFlags(), (Cues{{"fruiteat", 1}, {"extralife", 1}}));

  Ghosts[4].Fright = 50;
  PlaceGhost(4, Player.X, Player.Y);
  Ticks(1);
  EXPECT_EQ(CuesAndFlags(), (Cues{{"ghosteat", 1}}));

  Key('I');
  EXPECT_EQ(CuesAndFlags(), (Cues{{"fruiteat", 1}}));

  CatchPlayer();
  Ticks(1);
  EXPECT_EQ(CuesAndFlags(), (Cues{{"killed", 0}}));
}

}  // namespace
}  // namespace nomlet::testing
