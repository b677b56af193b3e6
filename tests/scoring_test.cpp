/*
 * Tests the scoring rules: points and extra lives from AddScore, the high score, and what
 * CheckCollisions does when the player meets ghosts or the fruit. Each test works on the shared
 * game state (Player, Ghosts, Settings, Sprites, FruitOnScreen) set up by a fixture that starts a
 * game and leaves it in its countdown. The test then calls the scoring function directly and reads
 * the sounds it made through Cues. Collisions builds on Scoring by moving the player to (120, 88)
 * and parking every released ghost at x 424, so only the ghosts a test places can meet him.
 */
#include "game/scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/game_fixture.h"
#include "ui/sheet_layout.h"

namespace nomlet::testing {
namespace {

using Cue = std::vector<std::string>;

// A game started and waiting in its countdown, the sound log empty.
class Scoring : public GameTest {
 protected:
  // The base set-up runs first so that the game state exists before StartInCountdown starts the
  // game.
  void SetUp() override {
    GameTest::SetUp();
    StartInCountdown();
  }
};

TEST_F(Scoring, EachThresholdCrossedGivesOneLife) {
  struct Case {
    Long start, points;
    int lives;
  };
  // A life comes as the score reaches 10000, 50000 and 100000: 9990 + 10 gives one, 9000 + 41000
  // reaches 10000 and 50000 for two, 5000 + 100000 passes all three, and starting at 10000 or
  // 100000 gives none for that mark.
  const Case cases[] = {
      {9990, 10, 1},    {9995, 1000, 1},   {9980, 10, 0},   {10000, 0, 0},
      {10010, 10, 0},   {0, 0, 0},         {49800, 200, 1}, {99500, 500, 1},
      {9000, 41000, 2}, {5000, 100000, 3}, {100000, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.start << " + " << c.points);
    Player.Score = c.start;
    Player.Lives = 3;
    // Cleared for each case so that Cues holds only the extralife cues of this AddScore.
    plat::headless::ClearSounds();
    AddScore(c.points);
    EXPECT_EQ(Player.Score, c.start + c.points);
    EXPECT_EQ(Player.Lives, 3 + c.lives);
    EXPECT_EQ(Cues(), Cue(c.lives, "extralife"));
    // Extra-life sounds play asynchronously, unlike the killed cue below.
    for (const auto& s : plat::headless::Sounds()) EXPECT_EQ(s.flags, plat::SND_ASYNC);
    EXPECT_EQ(form().lblScore.Caption(), std::to_string(c.start + c.points));
  }
}

TEST_F(Scoring, HighScoreFollowsAHigherScoreAndLastsForLaterGamesOfTheRun) {
  Player.Score = 9990;
  // 9990 + 10 only equals the standing 10000, which does not raise the high score; the next 20
  // does.
  AddScore(10);  // equal is not higher
  EXPECT_EQ(Settings.HiScore, 10000);
  AddScore(20);
  EXPECT_EQ(Settings.HiScore, 10020);
  EXPECT_EQ(form().lblHiscore.Caption(), "10020");
  Player.Score = 500;
  // Adding nothing to a lower score refreshes the score label without lowering the high score.
  AddScore(0);
  EXPECT_EQ(Settings.HiScore, 10020);
  EXPECT_EQ(form().lblHiscore.Caption(), "10020");
  EXPECT_EQ(form().lblScore.Caption(), "500");

  // Lose the last life, then start a new game.
  UntilPlay();
  // Ghost 1 on the player with one life left ends the game on the next tick.
  Player.Lives = 1;
  Ghosts[1].X = Player.X;
  Ghosts[1].Y = Player.Y;
  Ticks(1);
  ASSERT_FALSE(Settings.Running);
  Key('I');
  Key('1');
  // A new game keeps the run's high score and starts from 0.
  EXPECT_EQ(form().lblHiscore.Caption(), "10020");
  EXPECT_EQ(Player.Score, 0);
}

// CheckCollisions with the player at (120, 88) and every ghost far away unless placed.
class Collisions : public Scoring {
 protected:
  void SetUp() override {
    Scoring::SetUp();
    Player.X = 120;
    Player.Y = 88;
    // Each ghost is released and far from the player at x 424, rows 100 to 400, so none meets him
    // unless moved.
    for (int i = 1; i <= 4; ++i)
      Ghosts[i] = {.Released = true, .X = 424, .Y = Int(100 * i), .Speed = 1};
  }
  // Puts ghost i at the player's position plus dx, dy; a non-zero fright makes it frightened.
  static void OnPlayer(int i, Int fright, int dx = 0, int dy = 0) {
    Ghosts[i].X = Int(Player.X + dx);
    Ghosts[i].Y = Int(Player.Y + dy);
    Ghosts[i].Fright = fright;
  }
};

TEST_F(Collisions, GhostsWithin15PixelsOnBothAxesMeetThePlayer) {
  enum Kind { kFrightened, kNormal, kEyes };
  enum Outcome { kEatsGhost, kDies, kNothing };
  struct Case {
    int dx, dy;
    Kind kind;
    Outcome want;
  };
  // The range is inclusive: 15 pixels on both axes still meets, 16 on either does not. The eyes of
  // an eaten ghost meet nobody, even on the player.
  const Case cases[] = {
      {15, 0, kFrightened, kEatsGhost}, {-15, 15, kFrightened, kEatsGhost},
      {16, 0, kFrightened, kNothing},   {0, -16, kFrightened, kNothing},
      {15, -15, kNormal, kDies},        {-16, 0, kNormal, kNothing},
      {0, 16, kNormal, kNothing},       {0, 0, kEyes, kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.dx << "," << c.dy << " kind " << c.kind);
    // State that the previous case may have changed is reset each time.
    Player.Dying = false;
    Player.Score = 0;
    Player.GhostChain = 0;
    Ghosts[1] = {.Released = true, .Eaten = c.kind == kEyes, .Speed = 1};
    Sprites[1].SrcX = 0;
    OnPlayer(1, c.kind == kFrightened ? 50 : 0, c.dx, c.dy);
    plat::headless::ClearSounds();
    CheckCollisions();
    EXPECT_EQ(Player.Dying, c.want == kDies);
    EXPECT_EQ(Ghosts[1].Eaten, c.want == kEatsGhost || c.kind == kEyes);
    EXPECT_EQ(Sprites[1].SrcX, Ghosts[1].Eaten ? kEyesColumn : 0);
    if (c.want == kEatsGhost) {
      EXPECT_EQ(Player.Score, 200);
      EXPECT_EQ(Ghosts[1].Fright, 0);
      // An eaten ghost's speed doubles, from 1 to 2, and its fright ends.
      EXPECT_EQ(Ghosts[1].Speed, 2);
      EXPECT_EQ(Cues(), Cue{"ghosteat"});
    } else if (c.want == kDies) {
      ASSERT_EQ(Cues(), Cue{"killed"});
      // The killed sound plays synchronously.
      EXPECT_EQ(plat::headless::Sounds()[0].flags, plat::SND_SYNC);
    } else {
      EXPECT_EQ(Player.Score, 0);
      EXPECT_TRUE(Cues().empty());
    }
  }
}

TEST_F(Collisions, GhostsEatenInOneRunOfTheChainPay200_400_800_1600) {
  struct Case {
    Int chainBefore;
    int ghosts;
    Long points;
  };
  // Each ghost of a chain pays 200 doubled once per earlier ghost: from 0, two give 200 + 400 =
  // 600 and four give 200 + 400 + 800 + 1600 = 3000; after 2, one gives 800; after 3, 1600.
  const Case cases[] = {{0, 2, 600}, {0, 4, 3000}, {2, 1, 800}, {3, 1, 1600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ghosts << " ghosts after " << c.chainBefore);
    Player.Score = 0;
    Player.GhostChain = c.chainBefore;
    for (int i = 1; i <= 4; ++i) {
      Ghosts[i] = {.Released = true, .X = 424, .Y = Int(100 * i), .Speed = 1};
      if (i <= c.ghosts) OnPlayer(i, 100);
    }
    plat::headless::ClearSounds();
    CheckCollisions();
    EXPECT_EQ(Player.Score, c.points);
    EXPECT_EQ(Player.GhostChain, c.chainBefore + c.ghosts);
    EXPECT_EQ(Cues(), Cue(c.ghosts, "ghosteat"));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Ghosts[i].Eaten, i <= c.ghosts) << "ghost " << i;
  }
}

TEST_F(Collisions, AFrightenedGhostIsEatenBesideNormalOnesThatKillOnce) {
  // Ghosts 1 and 3 are normal and touching, ghost 2 frightened and touching between them.
  OnPlayer(1, 0, 3, 0);
  OnPlayer(2, 40, 0, 3);
  OnPlayer(3, 0, -3, -3);
  CheckCollisions();
  EXPECT_TRUE(Player.Dying);
  EXPECT_TRUE(Ghosts[2].Eaten);
  EXPECT_FALSE(Ghosts[1].Eaten || Ghosts[3].Eaten);
  EXPECT_EQ(Player.Score, 200);
  // Only one killed cue although two normal ghosts touch, and the frightened ghost is still eaten
  // for 200.
  EXPECT_EQ(Cues(), (Cue{"killed", "ghosteat"}));
}

TEST_F(Collisions, EatenGhostIsSnappedToTheGridOfItsDoubledSpeed) {
  struct Case {
    Int speed, x, y, phase;
  };
  // From X 231, Y 183, Phase 7 (low three bits all set).
  const Case cases[] = {{1, 230, 182, 6}, {2, 228, 180, 4}, {4, 224, 176, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed);
    Settings.Speed = c.speed;
    Ghosts[1] = {.Released = true, .X = 231, .Y = 183, .Phase = 7, .Speed = c.speed, .Fright = 9};
    Player.X = 231;
    Player.Y = 183;
    Player.GhostChain = 0;
    CheckCollisions();
    EXPECT_EQ(Ghosts[1].X, c.x);
    EXPECT_EQ(Ghosts[1].Y, c.y);
    EXPECT_EQ(Ghosts[1].Phase, c.phase);
    EXPECT_EQ(Ghosts[1].Speed, 2 * c.speed);
  }
}

TEST_F(Collisions, FruitIsEatenOnlyOnItsRowWithin15PixelsWhileShown) {
  struct Case {
    const char* what;
    Int x, y;
    bool shown, gone, onScreen, eaten;
  };
  // The fruit stands at (232, 280): the row must match exactly, x may be off by up to 15, and the
  // fruit must be shown, not taken off, and on the playfield.
  const Case cases[] = {
      {"on the fruit", 232, 280, true, false, true, true},
      {"15 left", 217, 280, true, false, true, true},
      {"15 right", 247, 280, true, false, true, true},
      {"16 left", 216, 280, true, false, true, false},
      {"16 right", 248, 280, true, false, true, false},
      {"a pixel above", 232, 279, true, false, true, false},
      {"a pixel below", 232, 281, true, false, true, false},
      {"taken off already", 232, 280, true, true, true, false},
      {"not shown", 232, 280, false, false, true, false},
      {"picture not on the playfield", 232, 280, true, false, false, false},
  };
  // At level 3 the fruit is worth 1500.
  Player.Level = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player.X = c.x;
    Player.Y = c.y;
    Player.Score = 0;
    Player.FruitShown = c.shown;
    Player.FruitGone = c.gone;
    FruitOnScreen = c.onScreen;
    plat::headless::ClearSounds();
    CheckCollisions();
    EXPECT_EQ(Player.Score, c.eaten ? 1500 : 0);
    // Eating takes the fruit off, so FruitShown turns false.
    EXPECT_EQ(Player.FruitShown, c.shown && !c.eaten);
    EXPECT_EQ(Cues(), c.eaten ? Cue{"Fruiteat"} : Cue{});
  }
}

}  // namespace
}  // namespace nomlet::testing
