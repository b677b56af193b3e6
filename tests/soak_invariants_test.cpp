// The soak's rule checker: it passes a game in play and names each kind of broken record.
#include <gtest/gtest.h>

#include <functional>

#include "invariants.h"
#include "support/game_fixture.h"

namespace nomlet::testing {
namespace {

class SoakInvariants : public GameTest {};

// The checker returns an empty string when every rule holds, and otherwise a message that names
// the broken field.
TEST_F(SoakInvariants, HoldThroughPlayAndNameEachBrokenRule) {
  StartPlaying();
  Ticks(150);
  soak::InvariantChecker healthy;
  ASSERT_EQ(healthy.Check(), "");

  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* expected;  // part of the message
  };
  // Each case breaks exactly one rule on a healthy game and gives a substring its message must
  // contain. For example, X = 440 must be reported under "X".
  const Case cases[] = {
      {"pill count", [] { Player.PillsLeft += 1; }, "PillsLeft"},
      {"eaten pill still counted", [] { Maze(1, 1).Content = 0; }, "PillsLeft"},
      {"phase off the position", [] { Player.Phase = (Player.Phase + 1) % 16; }, "Phase"},
      {"off the centre line", [] { Player.Dir < kLeft ? Player.X += 2 : Player.Y += 2; }, "Phase"},
      {"outside the tunnel's range", [] { Player.X = 440; }, "X"},
      {"level", [] { Player.Level = 9; }, "Level"},
      {"lives", [] { Player.Lives = -1; }, "Lives"},
      {"ghost chain", [] { Player.GhostChain = 5; }, "GhostChain"},
      {"fright", [] { Ghosts[2].Fright = -1; }, "Fright"},
      {"credits", [] { Settings.Credits = 100; }, "Credits"},
      {"ghost off its line", [] { Ghosts[1].Released = true, Ghosts[1].Y += 3; }, "ghost 1"},
      {"ghost out of the house", [] { Ghosts[4].Released = false, Ghosts[4].X = 100; }, "ghost 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything a damage step can touch is saved here and restored after the check, so each case
    // starts from the same healthy game.
    const PlayerState player = Player;
    const auto ghosts = Ghosts;
    const GameSettings settings = Settings;
    const MazeCell cell = Maze(1, 1);
    // A fresh checker for each case, since a checker remembers what it saw at its last Check.
    soak::InvariantChecker checker;
    ASSERT_EQ(checker.Check(), "");
    c.damage();
    EXPECT_NE(checker.Check().find(c.expected), std::string::npos) << checker.Check();
    Player = player;
    Ghosts = ghosts;
    Settings = settings;
    Maze(1, 1) = cell;
  }
}

// The checker reports a score below the one it saw at its last Check during a game. While Running
// is false it accepts the state, so the next game may start again from 0.
TEST_F(SoakInvariants, TheScoreMayOnlyGrowWithinAGame) {
  StartPlaying();
  soak::InvariantChecker checker;
  Player.Score = 500;
  ASSERT_EQ(checker.Check(), "");
  Player.Score = 490;
  EXPECT_NE(checker.Check().find("score fell from 500 to 490"), std::string::npos);
  // A new game starts from nothing again.
  Settings.Running = false;
  ASSERT_EQ(checker.Check(), "");
  Settings.Running = true;
  Player.Score = 0;
  EXPECT_EQ(checker.Check(), "");
}

}  // namespace
}  // namespace nomlet::testing
