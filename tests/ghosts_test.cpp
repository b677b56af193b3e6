#include "game/ghosts.h"

#include <gtest/gtest.h>

#include <array>

#include "game/scoring.h"
#include "support/game_fixture.h"

namespace nomlet::testing {
namespace {

// A game started at a speed and waiting in its countdown; the ghosts are moved by hand.
class GhostTest : public GameTest {
 protected:
  // A fresh run with a game started at `speed`.
  void Restart(int speed) {
    GameTest::SetUp();
    while (Settings.Speed != speed) Key('S');
    Key('I');
    Key('1');
  }
  void SetUp() override { Restart(1); }
  static void PutGhost(int i, int row, int col, Int dir) {
    Ghosts[i] = {.Released = true,
                 .X = Int(16 * col + 8),
                 .Y = Int(16 * row + 8),
                 .Dir = dir,
                 .Speed = Settings.Speed};
  }
  static void PutPlayer(int row, int col, Int dir) {
    Player.X = Int(16 * col + 8);
    Player.Y = Int(16 * row + 8);
    Player.Dir = dir;
  }
};

using GhostHouse = GhostTest;
using GhostSteering = GhostTest;

TEST_F(GhostHouse, GhostsLeaveInTheOrder1_3_2_4OnFixedTicksAtEachSpeed) {
  struct Case {
    int speed;
    std::array<int, 5> tick;  // release tick of ghosts 1 to 4
  };
  const Case cases[] = {
      {1, {0, 1, 201, 89, 313}}, {2, {0, 1, 101, 45, 157}}, {4, {0, 1, 51, 23, 79}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed);
    Restart(c.speed);
    std::array<int, 5> released{};
    for (int t = 1; t <= 400; ++t) {
      MoveGhosts();
      for (int i = 1; i <= 4; ++i) {
        const GhostState& g = Ghosts[i];
        if (!g.Released) {
          // Inside the house until let out.
          EXPECT_TRUE(g.X >= 192 && g.X <= 256 && g.Y >= 184 && g.Y <= 240)
              << "ghost " << i << " tick " << t << " at " << g.X << "," << g.Y;
        } else if (!released[i]) {
          released[i] = t;
          // Let out on the door point, then one step sideways.
          EXPECT_EQ(g.Y, 184) << "ghost " << i;
          EXPECT_TRUE(g.Dir == kLeft || g.Dir == kRight) << "ghost " << i;
          EXPECT_EQ(g.X, 224 + DirX[g.Dir] * c.speed) << "ghost " << i;
          EXPECT_EQ(g.Phase, (8 + DirSign[g.Dir] * c.speed + 16) % 16) << "ghost " << i;
        }
      }
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(released[i], c.tick[i]) << "ghost " << i;
  }
}

TEST_F(GhostHouse, EyesEnterAtTheDoorAtNormalSpeedTurnUpAtTheCentreAndComeOutAgain) {
  // Eyes of ghost 1 heading left along row 11, one step from the door point.
  Ghosts[1] = {
      .Released = true, .Eaten = true, .X = 226, .Y = 184, .Dir = kLeft, .Phase = 10, .Speed = 2};
  MoveGhosts();
  EXPECT_EQ(Ghosts[1].X, 224);
  EXPECT_TRUE(Ghosts[1].Released);
  MoveGhosts();  // on the door point: in, at speed 1, heading down
  EXPECT_FALSE(Ghosts[1].Released);
  EXPECT_EQ(Ghosts[1].Speed, 1);
  EXPECT_EQ(Ghosts[1].Dir, kDown);
  EXPECT_EQ(Ghosts[1].Y, 185);
  for (int t = 0; t < 39; ++t) MoveGhosts();
  EXPECT_EQ(Ghosts[1].Y, 224);
  EXPECT_TRUE(Ghosts[1].Eaten);
  MoveGhosts();  // on the house centre: up, and a ghost again
  EXPECT_FALSE(Ghosts[1].Eaten);
  EXPECT_EQ(Ghosts[1].Dir, kUp);
  EXPECT_EQ(Ghosts[1].Y, 223);
  for (int t = 0; t < 39; ++t) MoveGhosts();
  EXPECT_EQ(Ghosts[1].Y, 184);
  EXPECT_FALSE(Ghosts[1].Released);
  MoveGhosts();
  EXPECT_TRUE(Ghosts[1].Released);
  EXPECT_EQ(Ghosts[1].Speed, 1);
}

TEST_F(GhostHouse, EyesOfAGhostEatenInTheMazeFindTheHouseAndComeOutAtEachSpeed) {
  // Eaten between cells on row 5, heading right; the snap puts it on its doubled grid.
  for (int speed : {1, 2, 4}) {
    SCOPED_TRACE(::testing::Message() << "speed " << speed);
    Restart(speed);
    PutGhost(1, 5, 9, kRight);
    Ghosts[1].X = Int(Ghosts[1].X + speed);
    Ghosts[1].Phase = Int(speed);
    Ghosts[1].Fright = 100;
    PutPlayer(5, 9, kLeft);
    CheckCollisions();
    ASSERT_TRUE(Ghosts[1].Eaten);
    PutPlayer(29, 1, kLeft);  // out of the way
    bool wentIn = false, cameOut = false;
    for (int t = 0; t < 2000 && !cameOut; ++t) {
      const GhostState before = Ghosts[1];
      MoveGhosts();
      const GhostState& g = Ghosts[1];
      if (before.Released && !g.Released) {
        wentIn = true;
        EXPECT_EQ(before.X, 224);
        EXPECT_EQ(before.Y, 184);
        EXPECT_TRUE(before.Eaten);
      }
      if (wentIn && g.Released) cameOut = true;
    }
    EXPECT_TRUE(wentIn);
    ASSERT_TRUE(cameOut);
    EXPECT_FALSE(Ghosts[1].Eaten);
    EXPECT_EQ(Ghosts[1].Speed, speed);
    EXPECT_EQ(Ghosts[1].Y, 184);
  }
}

TEST_F(GhostSteering, ChoosesAtAJunctionTowardsItsTargetWithoutTurningBack) {
  struct Case {
    const char* what;
    int ghost;
    Int ghostDir;
    int playerRow, playerCol;
    Int playerDir;
    Int fright;
    bool eaten;
    Int want;
  };
  // The ghost stands on the crossing (5, 6); the player is placed around it.
  const Case cases[] = {
      {"sideways beats vertical", 1, kRight, 1, 20, kLeft, 0, false, kRight},
      {"up when the sideways step is back", 1, kRight, 1, 1, kLeft, 0, false, kUp},
      {"down when the sideways step is back", 1, kRight, 8, 1, kLeft, 0, false, kDown},
      {"target straight back: last of up and down", 1, kRight, 5, 1, kLeft, 0, false, kDown},
      {"on its own target going right", 1, kRight, 5, 6, kLeft, 0, false, kRight},
      {"on its own target going left", 1, kLeft, 5, 6, kLeft, 0, false, kLeft},
      {"fleeing away from the player", 1, kUp, 8, 10, kLeft, 50, false, kLeft},
      {"fleeing, straight on is the way away", 1, kRight, 5, 1, kLeft, 50, false, kRight},
      {"eyes aim at the door, not the player", 1, kRight, 1, 1, kLeft, 0, true, kRight},
      {"ghost 1 never aims ahead", 1, kRight, 8, 6, kUp, 0, false, kDown},
      {"ghost 2 aims 4 above a player going up", 2, kRight, 8, 6, kUp, 0, false, kUp},
      {"ghost 2 aims 4 beside a player going right", 2, kRight, 8, 6, kRight, 0, false, kRight},
      {"ghost 2 within 2 cells aims at the player", 2, kRight, 7, 6, kUp, 0, false, kDown},
      {"ghost 3 within 3 cells aims at the player", 3, kRight, 8, 6, kUp, 0, false, kDown},
      {"ghost 3 aims 8 above from 4 cells", 3, kRight, 9, 6, kUp, 0, false, kUp},
      {"ghost 4 within 4 cells aims at the player", 4, kRight, 9, 6, kUp, 0, false, kDown},
      {"ghost 4 aims 12 above from 5 cells", 4, kRight, 10, 6, kUp, 0, false, kUp},
      {"ghost 3 aims 8 below a player going down", 3, kRight, 1, 6, kDown, 0, false, kDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutGhost(c.ghost, 5, 6, c.ghostDir);
    Ghosts[c.ghost].Fright = c.fright;
    Ghosts[c.ghost].Eaten = c.eaten;
    Ghosts[c.ghost].MoveToggle = 0;  // moves this tick even when frightened
    PutPlayer(c.playerRow, c.playerCol, c.playerDir);
    MoveGhosts();
    const GhostState& g = Ghosts[c.ghost];
    EXPECT_EQ(g.Dir, c.want);
    EXPECT_EQ(g.X, 104 + DirX[c.want]);
    EXPECT_EQ(g.Y, 88 + DirY[c.want]);
    EXPECT_EQ(Sprites[c.ghost].SrcY, c.want * 32);
    EXPECT_EQ(Sprites[c.ghost].SrcX, (c.ghost - 1) * 32);
  }
}

TEST_F(GhostSteering, TakesTheOnlyWayLeftWhenBothWaysTowardsTheTargetAreClosed) {
  // (1, 1) is a corner open down and right; arriving leftwards, only down is allowed.
  PutGhost(1, 1, 1, kLeft);
  Ghosts[1].Fright = 50;  // fleeing from the player below and to the right: up and left
  Ghosts[1].MoveToggle = 0;
  PutPlayer(5, 5, kLeft);
  MoveGhosts();
  EXPECT_EQ(Ghosts[1].Dir, kDown);
  EXPECT_EQ(Ghosts[1].Y, 25);
}

TEST_F(GhostSteering, AFrightenedGhostMovesEveryOtherTickWhileItsFrightFallsEveryTick) {
  PutGhost(1, 1, 3, kRight);  // (1, 3) is a straight corridor
  Ghosts[1].Fright = 10;
  Ghosts[1].MoveToggle = 0;
  const int xs[] = {57, 57, 58, 58, 59};
  for (int t = 0; t < 5; ++t) {
    MoveGhosts();
    EXPECT_EQ(Ghosts[1].X, xs[t]) << "tick " << t + 1;
    EXPECT_EQ(Ghosts[1].Fright, 9 - t);
  }
}

TEST_F(GhostSteering, RunsThroughTheSideTunnelLikeThePlayer) {
  struct Case {
    Int dir, x, want;
  };
  const Case cases[] = {{kRight, 431, 16}, {kRight, 416, 417}, {kLeft, 16, 431}};
  for (const Case& c : cases) {
    PutGhost(1, 14, 1, c.dir);
    Ghosts[1].X = c.x;
    Ghosts[1].Phase = Int((c.x - 8) % 16);
    MoveGhosts();
    EXPECT_EQ(Ghosts[1].X, c.want) << "from " << c.x;
    EXPECT_EQ(Ghosts[1].Y, 232);
  }
}

TEST_F(GhostSteering, AGhostHaltedOnAJunctionMayLeaveTheWayItCame) {
  // A frightened ghost arrives at the crossing (5, 6) heading right, chooses up and stands.
  PutGhost(1, 5, 6, kRight);
  Ghosts[1].Fright = 50;
  Ghosts[1].MoveToggle = 1;
  PutPlayer(8, 6, kLeft);  // fleeing: up
  MoveGhosts();
  EXPECT_EQ(Ghosts[1].Dir, kUp);
  EXPECT_EQ(Ghosts[1].X, 104);
  EXPECT_EQ(Ghosts[1].Y, 88);
  PutPlayer(5, 20, kLeft);  // now fleeing left, the way it came
  MoveGhosts();
  EXPECT_EQ(Ghosts[1].Dir, kLeft);
  EXPECT_EQ(Ghosts[1].X, 103);
}

}  // namespace
}  // namespace nomlet::testing
