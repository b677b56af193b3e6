/*
 * Checks the maze that a game start builds against a 28-column, 31-row text layout. The MazeBuild
 * fixture inserts a credit and starts a one-player game, and that start builds the maze. The tests
 * then compare each cell's content, its way flags and its junction flag with what the layout
 * implies, and check what a rebuild restores.
 */
#include "game/maze.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "support/game_fixture.h"

namespace nomlet::testing {
namespace {

// The maze as the game is meant to have it: 'W' wall, '.' pill, 'o' power pill, ' ' empty.
constexpr std::array<std::string_view, 31> kRows = {
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWW", "W............WW............W", "W.WWWW.WWWWW.WW.WWWWW.WWWW.W",
    "WoWWWW.WWWWW.WW.WWWWW.WWWWoW", "W.WWWW.WWWWW.WW.WWWWW.WWWW.W", "W..........................W",
    "W.WWWW.WW.WWWWWWWW.WW.WWWW.W", "W.WWWW.WW.WWWWWWWW.WW.WWWW.W", "W......WW....WW....WW......W",
    "WWWWWW.WWWWW WW WWWWW.WWWWWW", "     W.WWWWW WW WWWWW.W     ", "     W.WW          WW.W     ",
    "     W.WW WWWWWWWW WW.W     ", "WWWWWW.WW W      W WW.WWWWWW", "      .   W      W   .      ",
    "WWWWWW.WW W      W WW.WWWWWW", "     W.WW WWWWWWWW WW.W     ", "     W.WW          WW.W     ",
    "     W.WW WWWWWWWW WW.W     ", "WWWWWW.WW WWWWWWWW WW.WWWWWW", "W............WW............W",
    "W.WWWW.WWWWW.WW.WWWWW.WWWW.W", "W.WWWW.WWWWW.WW.WWWWW.WWWW.W", "Wo..WW.......  .......WW..oW",
    "WWW.WW.WW.WWWWWWWW.WW.WW.WWW", "WWW.WW.WW.WWWWWWWW.WW.WW.WWW", "W......WW....WW....WW......W",
    "W.WWWWWWWWWW.WW.WWWWWWWWWW.W", "W.WWWWWWWWWW.WW.WWWWWWWWWW.W", "W..........................W",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWW",
};

// kRows is indexed directly, so callers must keep row in 0..30 and col in 0..27.
bool Wall(int row, int col) {
  return kRows[row][col] == 'W';
}

class MazeBuild : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Key('I');
    Key('1');  // the game start builds the maze
  }
};

TEST_F(MazeBuild, HoldsTheLayoutsWallsPillsAndPowerPills) {
  int pills = 0, power = 0;
  for (int r = 0; r <= 30; ++r) {
    for (int c = 0; c <= 27; ++c) {
      const char ch = kRows[r][c];
      // The content codes are -1 for a wall, 1 for a pill, 2 for a power pill and 0 for empty.
      const int want = ch == 'W' ? -1 : ch == '.' ? 1 : ch == 'o' ? 2 : 0;
      EXPECT_EQ(Maze(r, c).Content, want) << "cell " << r << "," << c;
      pills += Maze(r, c).Content == 1;
      power += Maze(r, c).Content == 2;
    }
  }
  EXPECT_EQ(pills, 240);
  EXPECT_EQ(power, 4);
  // PillsLeft counts both kinds: 240 pills plus 4 power pills gives 244.
  EXPECT_EQ(Player.PillsLeft, 244);
  for (auto [r, c] : {std::pair{3, 1}, {3, 26}, {23, 1}, {23, 26}})
    EXPECT_EQ(Maze(r, c).Content, 2);
}

// Only rows 1..29 and columns 1..26 are checked, so every neighbour lookup stays inside the
// layout. A cell's way flags are true exactly where the neighbour is not a wall. In the test's own
// count, the layout holds 130 junctions.
TEST_F(MazeBuild, InnerOpenCellsKnowTheirWaysAndCornersAndForksAreJunctions) {
  int junctions = 0;
  for (int r = 1; r <= 29; ++r) {
    for (int c = 1; c <= 26; ++c) {
      if (Wall(r, c)) continue;
      const MazeCell& m = Maze(r, c);
      const bool up = !Wall(r - 1, c), down = !Wall(r + 1, c);
      const bool left = !Wall(r, c - 1), right = !Wall(r, c + 1);
      EXPECT_EQ(m.CanUp, up) << r << "," << c;
      EXPECT_EQ(m.CanDown, down) << r << "," << c;
      EXPECT_EQ(m.CanLeft, left) << r << "," << c;
      EXPECT_EQ(m.CanRight, right) << r << "," << c;
      // A junction has two or more ways out and is not a straight corridor.
      const int ways = up + down + left + right;
      const bool straight = (up && down && !left && !right) || (left && right && !up && !down);
      EXPECT_EQ(m.Junction, ways >= 2 && !straight) << r << "," << c;
      junctions += m.Junction;
    }
  }
  EXPECT_EQ(junctions, 130);
}

// Every border cell must have all flags false, even in row 14 where the tunnel leaves the ends
// open. The first inner tunnel cell (14, 1) still reads left and right as open, and (14, 6) is
// open on all four sides.
TEST_F(MazeBuild, OuterRingCellsCarryNoFlagsEvenWhereTheTunnelIsOpen) {
  for (int r = 0; r <= 30; ++r) {
    for (int c = 0; c <= 27; ++c) {
      if (r != 0 && r != 30 && c != 0 && c != 27) continue;
      const MazeCell& m = Maze(r, c);
      EXPECT_FALSE(m.Junction || m.CanUp || m.CanDown || m.CanLeft || m.CanRight) << r << "," << c;
    }
  }
  const MazeCell& mouth = Maze(14, 1);
  EXPECT_TRUE(mouth.CanLeft && mouth.CanRight);
  EXPECT_FALSE(mouth.CanUp || mouth.CanDown || mouth.Junction);
  const MazeCell& fork = Maze(14, 6);
  EXPECT_TRUE(fork.Junction && fork.CanUp && fork.CanDown && fork.CanLeft && fork.CanRight);
}

// Three pills are removed and PillsLeft is set to 241 to match, and a pill is put on (23, 13),
// which the layout leaves blank. A rebuild must bring back the original pills and a count of
// exactly 244. It must also leave the extra pill in place without counting it.
TEST_F(MazeBuild, RebuildRestoresEveryPillButLeavesBlankCellsAsTheyAre) {
  Maze(1, 1).Content = 0;
  Maze(3, 26).Content = 0;
  Maze(29, 26).Content = 0;
  Player.PillsLeft = 241;
  Maze(23, 13).Content = 1;  // a blank cell is not reset by a build and not counted
  BuildMaze();
  EXPECT_EQ(Player.PillsLeft, 244);
  EXPECT_EQ(Maze(1, 1).Content, 1);
  EXPECT_EQ(Maze(3, 26).Content, 2);
  EXPECT_EQ(Maze(29, 26).Content, 1);
  EXPECT_EQ(Maze(23, 13).Content, 1);
}

}  // namespace
}  // namespace nomlet::testing
