#include "game/player.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/platform.h"
#include "support/game_fixture.h"
#include "ui/sheet_layout.h"

namespace nomlet::testing {
namespace {

using plat::headless::Hold;

// A game started and waiting in its countdown: the maze is built and nothing moves on its own.
class PlayerMove : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartInCountdown();
  }
  // The player on the centre of a cell, heading `dir`.
  static void PlaceAt(int row, int col, Int dir) {
    // Phase 0 marks the player exactly on a centre, which is the only place turns are taken.
    Player.X = static_cast<Int>(16 * col + 8);
    Player.Y = static_cast<Int>(16 * row + 8);
    Player.Phase = 0;
    Player.Dir = dir;
  }
};

// A non-zero phase is added to X, putting the player that many pixels right of the centre. want is
// the direction expected after one move.
struct TurnCase {
  const char* what;
  int row, col;
  Int dir, phase;
  std::vector<int> keys;
  Int want;
};

// Among the held keys, taken in the order up, down, left, right, the last one whose way is open
// wins. So left with right gives right, and up with down gives down. At (5, 1), right beats left
// because left is a wall. Turns, reversals included, happen only at phase 0.
TEST_F(PlayerMove, TurnsToTheLastOpenKeyInTheOrderUpDownLeftRightAndOnlyOnACentre) {
  using namespace plat;
  // (5, 6) is a crossing; at (5, 1) the way left is a wall.
  const TurnCase cases[] = {
      {"left and right held turn right", 5, 6, kUp, 0, {VK_LEFT, VK_RIGHT}, kRight},
      {"up and left held turn left", 5, 6, kRight, 0, {VK_UP, VK_LEFT}, kLeft},
      {"up and down held turn down", 5, 6, kLeft, 0, {VK_DOWN, VK_UP}, kDown},
      {"reversing on a centre", 5, 6, kRight, 0, {VK_LEFT}, kLeft},
      {"a turn into a wall is ignored", 5, 1, kUp, 0, {VK_LEFT}, kUp},
      {"the open key wins over a later walled one", 5, 1, kUp, 0, {VK_RIGHT, VK_LEFT}, kRight},
      {"no turn between centres", 5, 6, kRight, 3, {VK_UP}, kRight},
      {"no reversing between centres", 5, 6, kRight, 3, {VK_LEFT}, kRight},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.what);
    PlaceAt(c.row, c.col, c.dir);
    Player.X = static_cast<Int>(Player.X + c.phase);  // heading right along the row
    Player.Phase = c.phase;
    for (int vk : c.keys) Hold(vk, true);
    MoveNomlet();
    for (int vk : c.keys) Hold(vk, false);
    EXPECT_EQ(Player.Dir, c.want);
    // One pixel along the new way.
    EXPECT_EQ(Player.X, 16 * c.col + 8 + c.phase + DirX[c.want]);
    EXPECT_EQ(Player.Y, 16 * c.row + 8 + DirY[c.want]);
  }
}

// At X 103 and phase 15 the player is one pixel short of the centre at 104. This move takes the up
// tap and lands on the centre with phase 0. At the centre no key is seen any more, so the player
// carries on right to 105, although up is open there.
TEST_F(PlayerMove, AKeyTappedBetweenCentresIsForgottenByTheNextCentre) {
  PlaceAt(5, 6, kRight);  // one pixel short of the crossing (5, 6)
  Player.X = 103;
  Player.Phase = 15;
  plat::headless::KeyDown(plat::VK_UP);
  Hold(plat::VK_UP, false);
  MoveNomlet();  // the tap is read here, away from the centre
  EXPECT_EQ(Player.X, 104);
  EXPECT_EQ(Player.Phase, 0);
  MoveNomlet();
  EXPECT_EQ(Player.Dir, kRight);
  EXPECT_EQ(Player.X, 105);
}

// From (1, 1) both left and up are walls, so five moves leave the player at X 24, Y 24 and phase
// 0. The pill under him stays uneaten, with no score or sound. The mouth still advances to frame
// 1.
TEST_F(PlayerMove, StopsOnTheCentreFacingAWallWithTheMouthStillMoving) {
  PlaceAt(1, 1, kLeft);     // (1, 0) is a wall; the pill under the player is not ahead of him
  Hold(plat::VK_UP, true);  // (0, 1) is a wall too
  for (int i = 0; i < 5; ++i) MoveNomlet();
  EXPECT_EQ(Player.X, 24);
  EXPECT_EQ(Player.Y, 24);
  EXPECT_EQ(Player.Phase, 0);
  EXPECT_EQ(Player.Dir, kLeft);
  EXPECT_EQ(Maze(1, 1).Content, 1);
  EXPECT_EQ(Player.Frame, 1);
  EXPECT_EQ(Player.PillsLeft, 244);
  EXPECT_EQ(Player.Score, 0);
  EXPECT_TRUE(Cues().empty());
}

// A pill is taken from the cell ahead when the player leaves a centre. The move from (23, 14),
// where X is 232, eats (23, 15), adds 10, clears Fresh and plays eatpill asynchronously. Fifteen
// more moves reach the centre of (23, 15) at X 248 without eating, and only the move after that
// takes (23, 16).
TEST_F(PlayerMove, EatsAPillFromTheCentreOfTheCellBeforeIt) {
  PlaceAt(23, 14, kRight);  // (23, 15) and (23, 16) hold pills
  Player.Fresh = true;
  MoveNomlet();
  EXPECT_EQ(Maze(23, 15).Content, 0);
  EXPECT_EQ(Player.PillsLeft, 243);
  EXPECT_EQ(Player.Score, 10);
  EXPECT_TRUE(Player.AtePill);
  EXPECT_FALSE(Player.Fresh);
  ASSERT_EQ(plat::headless::Sounds().size(), 1u);
  EXPECT_EQ(plat::headless::Sounds()[0].cue, "eatpill");
  EXPECT_EQ(plat::headless::Sounds()[0].flags, plat::SND_ASYNC);
  EXPECT_EQ(Player.X, 233);
  EXPECT_EQ(Player.Phase, 1);
  // Nothing more until the centre of (23, 15), 15 ticks on; the next tick takes (23, 16).
  for (int i = 0; i < 15; ++i) MoveNomlet();
  EXPECT_EQ(Player.X, 248);
  EXPECT_EQ(Player.Phase, 0);
  EXPECT_FALSE(Player.AtePill);
  EXPECT_EQ(Maze(23, 16).Content, 1);
  MoveNomlet();
  EXPECT_EQ(Maze(23, 16).Content, 0);
  EXPECT_EQ(Player.PillsLeft, 242);
  EXPECT_EQ(Player.Score, 20);
}

// The power pill at (23, 1) is eaten by the first move left from (23, 2). It resets GhostChain and
// plays fruiteat. Each released, uneaten ghost gets the case's fright time and reverses direction.
// An eaten ghost, or one not released, keeps a Fright of 0 and its direction. At level 8 the
// speed-4 time of 50 is a quarter of the speed-1 time of 200.
TEST_F(PlayerMove, PowerPillFrightensOnlyReleasedLiveGhostsAndTurnsThemRound) {
  struct Case {
    int level, speed;
    Int fright;
  };
  const Case cases[] = {{1, 1, 900}, {8, 1, 200}, {3, 2, 350}, {5, 4, 125}, {8, 4, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " speed " << c.speed);
    Player.Level = static_cast<Int>(c.level);
    Settings.Speed = static_cast<Int>(c.speed);
    Player.GhostChain = 3;
    PlaceAt(23, 2, kLeft);
    Maze(23, 1).Content = 2;
    // Designated initialisers reset every other ghost field to its default before each case.
    Ghosts[1] = {.Released = true, .Dir = kRight};
    Ghosts[2] = {.Released = true, .Eaten = true, .Dir = kRight};
    Ghosts[3] = {.Released = false, .Dir = kUp};
    Ghosts[4] = {.Released = true, .Dir = kUp};
    plat::headless::ClearSounds();
    MoveNomlet();
    EXPECT_EQ(Player.GhostChain, 0);
    EXPECT_EQ(Maze(23, 1).Content, 0);
    EXPECT_TRUE(Player.AtePill);
    EXPECT_EQ(Cues(), std::vector<std::string>{"fruiteat"});
    EXPECT_EQ(Ghosts[1].Fright, c.fright);
    EXPECT_EQ(Ghosts[1].Dir, kLeft);
    EXPECT_EQ(Ghosts[4].Fright, c.fright);
    EXPECT_EQ(Ghosts[4].Dir, kDown);
    EXPECT_EQ(Ghosts[2].Fright, 0);  // eyes
    EXPECT_EQ(Ghosts[2].Dir, kRight);
    EXPECT_EQ(Ghosts[3].Fright, 0);  // still in the house
    EXPECT_EQ(Ghosts[3].Dir, kUp);
  }
}

// Row 14 is the tunnel, and X wraps by 416. A step that reaches 432 or more drops by 416, and a
// step below 16 gains 416. At speed 1, 431 is followed by 16, and at speed 2, 430 + 2 = 432
// becomes 16. Since 416 is 26 cells, the phase is the same on both sides of the wrap.
TEST_F(PlayerMove, WrapsThroughTheTunnelAtEachSpeed) {
  struct Case {
    Int speed, dir, startX;
    std::vector<int> xs;  // X after each tick
  };
  const Case cases[] = {
      {1,
       kRight,
       416,
       {417, 418, 419, 420, 421, 422, 423, 424, 425, 426, 427, 428, 429, 430, 431, 16, 17}},
      {1, kLeft, 24, {23, 22, 21, 20, 19, 18, 17, 16, 431, 430}},
      {2, kRight, 424, {426, 428, 430, 16, 18}},
      {2, kLeft, 24, {22, 20, 18, 16, 430, 428}},
      {4, kRight, 424, {428, 16, 20, 24}},
      {4, kLeft, 24, {20, 16, 428, 424}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " dir " << c.dir);
    PlaceAt(14, 1, c.dir);
    Player.X = c.startX;
    // For example, a start X of 416 gives (416 - 8) % 16 = 8.
    Player.Phase = static_cast<Int>((c.startX - 8) % 16);
    Player.Speed = c.speed;
    for (int x : c.xs) {
      MoveNomlet();
      EXPECT_EQ(Player.X, x);
      EXPECT_EQ(Player.Y, 232);
      EXPECT_EQ(Player.Phase, (x - 8) % 16);
    }
  }
}

TEST_F(PlayerMove, MouthShowsFrameZeroFourTicksThenRunsUpAndDownFiveTicksEach) {
  // From the round start: 0 x4, then 1, 2, 3, 2, 1, 0, 1, ... for 5 ticks each.
  std::vector<int> want(4, 0);
  // The expected frames are four zeros and then eight frames held five ticks each, 44 ticks in
  // all.
  for (int f : {1, 2, 3, 2, 1, 0, 1, 2}) want.insert(want.end(), 5, f);
  for (std::size_t t = 0; t < want.size(); ++t) {
    const Int oldX = Player.X, oldY = Player.Y;
    MoveNomlet();
    ASSERT_EQ(Player.Frame, want[t]) << "tick " << t + 1;
    // Each move records the sprite's previous and new top-left corner, 16 pixels up and left of
    // the player's centre. It also records the sheet position PlayerPicture gives for the
    // direction and frame.
    EXPECT_EQ(Sprites[0].OldX, oldX - 16);
    EXPECT_EQ(Sprites[0].OldY, oldY - 16);
    EXPECT_EQ(Sprites[0].X, Player.X - 16);
    EXPECT_EQ(Sprites[0].Y, Player.Y - 16);
    EXPECT_EQ(Sprites[0].SrcX, PlayerPicture(Player.Dir, want[t]).x);
    EXPECT_EQ(Sprites[0].SrcY, PlayerPicture(Player.Dir, want[t]).y);
  }
}

// In play, eating the last pill ends the level in the same tick. The level goes to 2 and the score
// reaches 1010, which is 10 for the pill plus 1000. The maze and the pill count are restored, the
// player returns to X 224, and tmrKeyBoard is disabled for the next countdown.
TEST_F(PlayerMove, EatingTheLastPillClearsTheLevelInTheSameTick) {
  UntilPlay();
  PlaceAt(23, 14, kRight);
  Player.PillsLeft = 1;
  Ticks(1);
  EXPECT_EQ(Player.Level, 2);
  EXPECT_EQ(Player.Score, 1010);
  EXPECT_EQ(Player.PillsLeft, 244);
  EXPECT_EQ(Maze(23, 15).Content, 1);
  EXPECT_EQ(Player.X, 224);  // back on the start point for the countdown
  EXPECT_FALSE(form().tmrKeyBoard.Enabled());
}

}  // namespace
}  // namespace nomlet::testing
