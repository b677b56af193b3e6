#include <gtest/gtest.h>

#include <random>

#include "game/state.h"
#include "platform/platform.h"
#include "platform/wave.h"
#include "support/game_fixture.h"
#include "support/game_helpers.h"
#include "support/golden.h"

namespace nomlet::testing {
namespace {

using plat::headless::Time;

using Rounds = GameTest;

// At the start of a round the player and the ghosts stand on their start points.
void ExpectStartPoints() {
  EXPECT_EQ(Player.X, 224);
  EXPECT_EQ(Player.Y, 376);
  EXPECT_EQ(Player.Dir, kRight);
  EXPECT_EQ(Player.Phase, 8);
  EXPECT_EQ(Player.Frame, 0);
  EXPECT_EQ(Player.FrameStep, 1);
  EXPECT_EQ(Player.FrameTicks, 0);
  struct Start {
    int x, y, phase;
  };
  const Start starts[] = {{224, 184, 8}, {192, 224, 8}, {224, 240, 8}, {256, 224, 0}};
  for (int i = 1; i <= 4; ++i) {
    const GhostState& g = Ghosts[i];
    EXPECT_EQ(g.X, starts[i - 1].x) << "ghost " << i;
    EXPECT_EQ(g.Y, starts[i - 1].y) << "ghost " << i;
    EXPECT_EQ(g.Phase, starts[i - 1].phase) << "ghost " << i;
    EXPECT_FALSE(g.Released) << "ghost " << i;
    EXPECT_FALSE(g.Eaten) << "ghost " << i;
    EXPECT_EQ(g.Fright, 0) << "ghost " << i;
    EXPECT_EQ(g.Speed, Settings.Speed) << "ghost " << i;
  }
  EXPECT_TRUE(Ghosts[1].Dir == kLeft || Ghosts[1].Dir == kRight);
  EXPECT_EQ(Ghosts[2].Dir, kUp);
  EXPECT_EQ(Ghosts[3].Dir, kDown);
  EXPECT_EQ(Ghosts[4].Dir, kUp);
  EXPECT_EQ(Player.Speed, Settings.Speed);
}

// The status bar's first two places: a spare-life icon, or black.
void ExpectSpareLives(int spare) {
  const plat::Image black(32, 32, plat::Rgb(0, 0, 0));
  for (int place = 0; place < 2; ++place) {
    const plat::Image square = Crop(frmNomlet.pctStats.Surface(), 32 * place, 0, 32, 32);
    if (place < spare) {
      EXPECT_TRUE(MatchesGoldenPicture(square, "spare_life_" + PictureSet())) << "place " << place;
    } else {
      EXPECT_TRUE(SameImage(square, black)) << "place " << place;
    }
  }
}

TEST_F(Rounds, GameStartShowsTheFullMazeWithEverybodyOnTheStartPoints) {
  Key('I');
  plat::headless::ClearSounds();
  Key('1');
  FrmNomlet& f = form();
  EXPECT_TRUE(f.pctScreen.Visible());
  EXPECT_EQ(f.pctScreen.Left(), 0);
  EXPECT_FALSE(f.lblKeys.Visible());
  EXPECT_FALSE(f.tmrFlash.Enabled());
  EXPECT_FALSE(f.tmrGlimmo.Enabled());
  EXPECT_FALSE(f.tmrKeyBoard.Enabled());
  EXPECT_TRUE(f.tmrReady.Enabled());
  EXPECT_EQ(f.lblHiscore.Caption(), "10000");
  EXPECT_EQ(f.lblScore.Caption(), "0");
  EXPECT_EQ(Player.Lives, 3);
  EXPECT_EQ(Player.Level, 1);
  EXPECT_EQ(Player.Score, 0);
  EXPECT_EQ(Player.Ticks, 0);
  EXPECT_TRUE(Player.Fresh);
  EXPECT_EQ(Player.PillsLeft, 244);
  ExpectStartPoints();
  // Nothing drew a random number before the key: ghost 1 faces round(2 + the first number).
  std::mt19937 gen;
  EXPECT_EQ(Ghosts[1].Dir, plat::RoundHalfEven(2 + gen() / 4294967296.0));
  EXPECT_TRUE(SameImage(f.pctTiles.Surface(), SheetFile()));
  EXPECT_TRUE(ShowsRoundStart(FreshMaze()));
  ASSERT_EQ(plat::headless::Sounds().size(), 1u);
  EXPECT_EQ(plat::headless::Sounds()[0].cue, "startMusic");
  EXPECT_EQ(plat::headless::Sounds()[0].flags, 1u);
}

TEST_F(Rounds, FreshGameCountsDownFourTextsAndPlaysAfterFourAndAHalfSeconds) {
  Key('I');
  Key('1');
  EXPECT_EQ(RunCountdown(), CountdownOf(9, ""));
  EXPECT_TRUE(form().tmrKeyBoard.Enabled());
  EXPECT_FALSE(form().tmrReady.Enabled());
  EXPECT_EQ(Player.Ticks, 0);  // the countdown is not play
  EXPECT_EQ(Ticks(5), 5);
  EXPECT_EQ(Player.Ticks, 5);
  EXPECT_FALSE(Player.Fresh);
}

TEST_F(Rounds, DeathCostsALifeAndRestartsTheRoundWhereTheLevelStands) {
  StartPlaying();
  const plat::Image fresh = FreshMaze();
  Ticks(30);  // the pills of columns 15 and 16 of row 23 are eaten on ticks 9 and 25
  ASSERT_EQ(Player.Score, 20);
  for (int i = 1; i <= 4; ++i) Ghosts[i].MoveToggle = 0;
  Ghosts[1].HousePasses = 5;
  CatchPlayer();
  plat::headless::ClearSounds();
  const plat::Micros before = Time();
  Ticks(1);

  // "killed" holds up the whole program for its length.
  ASSERT_EQ(plat::headless::Sounds().size(), 1u);
  EXPECT_EQ(plat::headless::Sounds()[0].cue, "killed");
  EXPECT_EQ(plat::headless::Sounds()[0].flags, 0u);
  const auto length = plat::WaveDuration(plat::AppPath() + "/killed.wav");
  ASSERT_TRUE(length.has_value());
  EXPECT_EQ(Time(), before + 10000 + *length);

  EXPECT_FALSE(Player.Dying);
  EXPECT_EQ(Player.Lives, 2);
  ExpectSpareLives(1);
  EXPECT_EQ(Player.Score, 20);
  EXPECT_EQ(form().lblScore.Caption(), "20");
  EXPECT_EQ(Player.PillsLeft, 242);
  EXPECT_EQ(Maze(23, 15).Content, 0);
  EXPECT_EQ(Player.Ticks, 31);  // the level's ticks run on through a death
  EXPECT_EQ(Player.Level, 1);
  EXPECT_EQ(SavedPlayers[0].Lives, 2);
  ExpectStartPoints();
  EXPECT_EQ(Ghosts[1].HousePasses, 5);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(Ghosts[i].HousePasses, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Ghosts[i].MoveToggle, 1) << "ghost " << i;
  EXPECT_TRUE(ShowsRoundStart(fresh));
  EXPECT_EQ(RunCountdown(), CountdownOf(6, ""));
}

TEST_F(Rounds, LastLifeLostReturnsTheAttractScreenAndKeepsTheCredits) {
  for (int i = 0; i < 3; ++i) Key('I');
  Key('1');
  UntilPlay();
  Player.Lives = 1;
  CatchPlayer();
  Ticks(1);
  FrmNomlet& f = form();
  EXPECT_FALSE(Settings.Running);
  EXPECT_FALSE(f.pctScreen.Visible());
  EXPECT_TRUE(f.lblKeys.Visible());
  EXPECT_FALSE(f.tmrKeyBoard.Enabled());
  EXPECT_FALSE(f.tmrReady.Enabled());
  EXPECT_TRUE(f.tmrFlash.Enabled());
  EXPECT_TRUE(f.tmrGlimmo.Enabled());
  EXPECT_TRUE(SameImage(f.pctStats.Surface(), plat::Image(448, 32, plat::Rgb(0, 0, 0))));
  EXPECT_EQ(Settings.Credits, 2);
  EXPECT_EQ(f.lblCoins.Caption(), "2 币");
  EXPECT_EQ(f.lblPlayers.Caption(), "2个玩家");

  const plat::Pixel insert = f.lblInsert.ForeColor();
  Wait(500);
  EXPECT_NE(f.lblInsert.ForeColor(), insert);  // the insert-coin line blinks again

  Key('1');
  EXPECT_TRUE(Settings.Running);
  EXPECT_EQ(Player.Lives, 3);
  EXPECT_EQ(Settings.Credits, 1);
}

TEST_F(Rounds, TwoPlayersTakeTurnsEachWithTheirOwnGame) {
  Key('I');
  Key('I');
  Key('2');
  const plat::Image fresh = FreshMaze();
  EXPECT_EQ(RunCountdown(), CountdownOf(9, "PLAYER 1"));

  // Player 1 runs right along row 23 and eats its seven pills (columns 15 to 21).
  Ticks(110);
  ASSERT_EQ(Player.Lives, 3);
  ASSERT_EQ(Player.Score, 70);
  CatchPlayer();
  Ticks(1);

  // Player 2's first game: a fresh maze, 3 lives, his number beside the countdown.
  EXPECT_EQ(Settings.CurrentPlayer, 1);
  EXPECT_EQ(Player.Lives, 3);
  EXPECT_EQ(Player.Level, 1);
  EXPECT_EQ(Player.Score, 0);
  EXPECT_EQ(Player.Ticks, 0);
  EXPECT_EQ(Player.PillsLeft, 244);
  EXPECT_EQ(form().lblScore.Caption(), "0");
  ExpectSpareLives(2);
  EXPECT_EQ(SavedPlayers[0].Lives, 2);
  EXPECT_EQ(SavedPlayers[0].Score, 70);
  for (int col = 15; col <= 21; ++col) {
    EXPECT_EQ(Maze(23, col).Content, 1) << col;
    EXPECT_EQ(Maze(23, col).OtherContent, 0) << col;
  }
  EXPECT_TRUE(ShowsRoundStart(fresh));
  EXPECT_EQ(RunCountdown(), CountdownOf(9, "PLAYER 2"));

  Ticks(30);  // player 2 eats columns 15 and 16
  ASSERT_EQ(Player.Score, 20);
  CatchPlayer();
  Ticks(1);

  // Player 1 comes back with his own pills, score, level and ticks.
  EXPECT_EQ(Settings.CurrentPlayer, 0);
  EXPECT_EQ(Player.Lives, 2);
  EXPECT_EQ(Player.Score, 70);
  EXPECT_EQ(Player.Level, 1);
  EXPECT_EQ(Player.Ticks, 111);
  EXPECT_EQ(Player.PillsLeft, 237);
  EXPECT_EQ(form().lblScore.Caption(), "70");
  ExpectSpareLives(1);
  EXPECT_EQ(SavedPlayers[1].Lives, 2);
  EXPECT_EQ(SavedPlayers[1].Score, 20);
  for (int col = 15; col <= 21; ++col) {
    EXPECT_EQ(Maze(23, col).Content, 0) << col;
    EXPECT_EQ(Maze(23, col).OtherContent, col <= 16 ? 0 : 1) << col;
  }
  ExpectStartPoints();
  EXPECT_TRUE(ShowsRoundStart(fresh));
  EXPECT_EQ(RunCountdown(), CountdownOf(6, "PLAYER 1"));
}

TEST_F(Rounds, PlayerWithoutLivesIsPassedOverAndTheGameEndsWhenBothHaveNone) {
  Key('I');
  Key('I');
  Key('2');
  UntilPlay();
  CatchPlayer();
  Ticks(1);  // player 1 dies: player 2's first game
  UntilPlay();
  Player.Lives = 1;
  CatchPlayer();
  Ticks(1);  // player 2 loses his last life: back to player 1
  ASSERT_EQ(Settings.CurrentPlayer, 0);
  ASSERT_EQ(SavedPlayers[1].Lives, 0);
  UntilPlay();
  Ticks(20);  // player 1 eats column 15

  CatchPlayer();
  Ticks(1);  // nobody to hand over to: player 1 plays on
  EXPECT_TRUE(Settings.Running);
  EXPECT_EQ(Settings.CurrentPlayer, 0);
  EXPECT_EQ(Player.Lives, 1);
  EXPECT_EQ(Maze(23, 15).Content, 0);  // his own maze, not swapped
  EXPECT_EQ(Maze(23, 15).OtherContent, 1);
  EXPECT_EQ(RunCountdown(), CountdownOf(6, "PLAYER 1"));

  CatchPlayer();
  Ticks(1);
  EXPECT_FALSE(Settings.Running);
  EXPECT_FALSE(form().pctScreen.Visible());
  EXPECT_EQ(SavedPlayers[0].Lives, 0);
}

TEST_F(Rounds, OnePlayerGameAfterPlayerTwoEndedAGameStillSavesIntoPlayerTwosRecord) {
  Settings.CurrentPlayer = 1;  // as after a two-player game that ended on player 2's turn
  Key('I');
  Key('1');
  EXPECT_EQ(RunCountdown(), CountdownOf(9, ""));  // no player label in a one-player game
  CatchPlayer();
  Ticks(1);
  EXPECT_EQ(Settings.CurrentPlayer, 1);
  EXPECT_EQ(SavedPlayers[1].Lives, 2);
  EXPECT_EQ(SavedPlayers[0].Lives, 0);
  EXPECT_EQ(Player.Lives, 2);
}

}  // namespace
}  // namespace nomlet::testing
