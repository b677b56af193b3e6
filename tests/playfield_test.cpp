#include "ui/playfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"
#include "support/game_helpers.h"
#include "support/golden.h"

namespace nomlet::testing {
namespace {

using Playfield = GameTest;

const plat::Image& Field() {
  return frmNomlet.pctScreen.Surface();
}

// Steers the player: at every cell centre he takes a random open way, never into a power
// pill (so no ghost is ever frightened) and back the way he came only when nothing else is
// open.
class Autopilot {
 public:
  void Steer() {
    if (Player.Phase != 0) return;
    const int row = (Player.Y - 8) / 16, col = (Player.X - 8) / 16;
    std::vector<int> ways;
    int back = -1;
    for (int d = 0; d < 4; ++d) {
      const MazeCell& next = Maze(row + DirY[d], col + DirX[d]);
      if (next.Content == -1 || next.Content == 2) continue;
      if (d == Reverse[Player.Dir]) {
        back = d;
      } else {
        ways.push_back(d);
      }
    }
    if (ways.empty()) ways.push_back(back);
    const int chosen = ways[rng_() % ways.size()];
    const int keys[] = {plat::VK_UP, plat::VK_DOWN, plat::VK_LEFT, plat::VK_RIGHT};
    for (int d = 0; d < 4; ++d) plat::headless::Hold(keys[d], d == chosen);
  }

 private:
  std::minstd_rand rng_{7};
};

TEST_F(Playfield, ShowsTheMazeItsPillsAndTheFruitUnderItsSpritesAfterEveryTickOfAGame) {
  struct Case {
    int speed;
    bool new_style;
  };
  for (const Case c : {Case{1, true}, Case{2, false}, Case{4, true}}) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + (c.new_style ? "" : ", old pictures"));
    SetUp();
    if (!c.new_style) Key('E');
    for (int i = 0; i < 3 && Settings.Speed != c.speed; ++i) Key('S');
    Key('I');
    Key('1');
    ASSERT_TRUE(SameImage(form().pctpicture.Surface(), Crop(MazeFile(), 0, 0, 448, 495)));
    const plat::Image fresh = FreshMaze();
    ASSERT_TRUE(ShowsRoundStart(fresh));
    UntilPlay();
    // Under the score line and above the status bar the window shows the playfield.
    EXPECT_TRUE(
        SameImage(Crop(plat::headless::Screen(), 0, 28, 448, 492), Crop(Field(), 0, 0, 448, 492)));
    Player.Lives = 4;                     // a longer game
    Player.Ticks = 4000 / c.speed - 500;  // and the fruit comes 500 ticks into it
    Autopilot pilot;
    int fruits_seen = 0, deaths = 0, pills_eaten = 0;
    for (int tick = 1; tick <= 8000 && Settings.Running; ++tick) {
      pilot.Steer();
      const Int pills = Player.PillsLeft;
      Ticks(1);
      if (!Settings.Running) break;
      pills_eaten += pills - Player.PillsLeft;
      if (!form().tmrKeyBoard.Enabled()) {  // caught: the round starts again
        ++deaths;
        ASSERT_TRUE(ShowsRoundStart(fresh)) << "after the death on tick " << tick;
        UntilPlay();
        continue;
      }
      if (Player.Ticks == 4000 / c.speed) {
        ++fruits_seen;
        EXPECT_TRUE(MatchesGoldenPicture(FruitSquare(), "fruit_level1_" + PictureSet()));
      }
      ASSERT_TRUE(ShowsMazeAsRecorded(fresh)) << "tick " << tick;
    }
    // The game went through what this test is meant to see.
    EXPECT_GT(deaths, 0);
    EXPECT_GT(pills_eaten, 50);
    EXPECT_EQ(fruits_seen, 1);
  }
}

TEST_F(Playfield, PillShowsAgainAfterAGhostHasPassedOverIt) {
  StartPlaying();
  // A copy on purpose: the field changes as the game plays.
  const plat::Image start = Field();  // NOLINT(performance-unnecessary-copy-initialization)
  // Follow ghost 1 until it stands on the centre of a cell holding a pill.
  int row = -1, col = -1;
  for (int n = 0; n < 2000 && row < 0; ++n) {
    Ticks(1);
    const GhostState& g = Ghosts[1];
    if (g.Phase == 0 && Maze(g.Y / 16, g.X / 16).Content == 1) row = g.Y / 16, col = g.X / 16;
  }
  ASSERT_GE(row, 0);
  // The cell as it showed at the start of play: a pill, nothing over it.
  const plat::Image pill = Crop(start, 16 * col, 16 * row, 16, 16);
  ASSERT_TRUE(MatchesGoldenPicture(pill, "pill_" + PictureSet()));
  EXPECT_FALSE(Crop(Field(), 16 * col, 16 * row, 16, 16) == pill);  // covered now
  // Then until no sprite covers any part of that cell.
  const auto covered = [&] {
    for (int i = 0; i <= 4; ++i) {
      const SpriteSlot& s = Sprites[i];
      if (s.X < 16 * col + 16 && s.X + 32 > 16 * col && s.Y < 16 * row + 16 && s.Y + 32 > 16 * row)
        return true;
    }
    return false;
  };
  for (int n = 0; n < 100 && covered(); ++n) Ticks(1);
  ASSERT_FALSE(covered());
  ASSERT_EQ(Maze(row, col).Content, 1);
  EXPECT_TRUE(SameImage(Crop(Field(), 16 * col, 16 * row, 16, 16), pill));
}

TEST_F(Playfield, EatenPillIsWipedBeforeTheSpritesAreDrawnAgain) {
  StartPlaying();
  const plat::Image fresh = FreshMaze();
  Ticks(9);  // the pill of row 23, column 15 is eaten on this tick
  ASSERT_EQ(Maze(23, 15).Content, 0);
  // Under the sprites its cell shows the bare maze: the player's saved background, taken
  // after the wipe, holds no pill.
  EXPECT_TRUE(ShowsMazeAsRecorded(fresh));
  // The player stands over the wiped cell, whole, with the next pill ahead of him.
  EXPECT_TRUE(MatchesGoldenPicture(Crop(Field(), 208, 360, 64, 32), "pill_eaten_under_player"));
  Ticks(20);
  EXPECT_TRUE(ShowsMazeAsRecorded(fresh));
}

TEST_F(Playfield, FrightenedGhostBlinksOnlyWhenLittleFrightIsLeft) {
  struct Case {
    int speed, fright, flash, ticks;
  };
  const Case cases[] = {
      {1, 316, 0, 16},  // 300 and more left: frightened all the time
      {1, 166, 0, 32},  // 150 left: 8 ticks frightened, 8 in its colours
      {1, 201, 0, 2},   // 200 left still looks frightened, 199 blinks
      {1, 3, 8, 4},     // a ghost whose fright has run out keeps its colours
      {2, 116, 0, 16}, {2, 99, 0, 16}, {4, 66, 0, 16}, {4, 40, 0, 16},
  };
  // Ghost 4's square after each tick: a row of squares for each case. In the old pictures,
  // whose flat colours keep the golden file small.
  plat::Image looks(32 * 32, 32 * std::size(cases));
  for (std::size_t row = 0; row < std::size(cases); ++row) {
    const Case& c = cases[row];
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", fright " + std::to_string(c.fright));
    SetUp();
    Key('E');
    for (int i = 0; i < 3 && Settings.Speed != c.speed; ++i) Key('S');
    StartPlaying();
    Player.FlashCount = static_cast<Int>(c.flash);
    Ghosts[4].Fright = static_cast<Int>(c.fright);  // ghost 4 is drawn last: nothing covers it
    for (int k = 1; k <= c.ticks; ++k) {
      Ticks(1);
      const int left = std::max(c.fright - k, 0);
      const int flash = (c.flash + k) % 16;
      const bool frightened = left > 0 && (left >= 200 / c.speed || flash > 7);
      EXPECT_EQ(Sprites[4].SrcX, frightened ? 128 : 96)
          << "tick " << k << ", " << left << " left, " << (frightened ? "frightened" : "own");
      plat::BitBlt(looks, 32 * (k - 1), 32 * static_cast<int>(row), 32, 32, Field(), Sprites[4].X,
                   Sprites[4].Y, plat::SRCCOPY);
    }
  }
  EXPECT_TRUE(MatchesGoldenPicture(looks, "frightened_ghost_blinks"));
}

TEST_F(Playfield, EyesAreDrawnWithTheirOwnMask) {
  StartPlaying();
  Ticks(5);
  ASSERT_TRUE(Ghosts[1].Released);
  Ghosts[1].Eaten = true;
  Ticks(1);
  EXPECT_EQ(Sprites[1].SrcX, 160);
  // The eyes' mask leaves the maze round the eyes (here the walls and the door of the ghost
  // house), where a ghost's mask would blacken the whole body.
  EXPECT_TRUE(MatchesGoldenPicture(Crop(Field(), Sprites[1].X, Sprites[1].Y, 32, 32),
                                   "eyes_above_the_door"));
}

TEST_F(Playfield, StatusBarShowsSpareLivesFromTheLeftAndLevelFruitsFromTheRight) {
  struct Case {
    int lives, level;
  };
  Key('E');  // the old pictures, whose flat colours keep the golden files small
  Key('I');
  Key('1');
  for (const Case c : {Case{1, 1}, Case{3, 1}, Case{2, 4}, Case{4, 5}, Case{6, 8}}) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, level " + std::to_string(c.level));
    Player.Lives = static_cast<Int>(c.lives);
    Player.Level = static_cast<Int>(c.level);
    DrawStats();
    const plat::Image& bar = form().pctStats.Surface();
    const plat::Image empty(32, 32, plat::Rgb(0, 0, 0));
    // Fourteen 32-pixel places: spare lives from place 0, level L's fruit in place 14 - L,
    // black in between.
    for (int place = 0; place < 14; ++place) {
      const bool filled = place < c.lives - 1 || 14 - place <= c.level;
      const bool black = Crop(bar, 32 * place, 0, 32, 32) == empty;
      EXPECT_NE(black, filled) << "place " << place;
    }
    EXPECT_TRUE(MatchesGoldenPicture(bar, "status_bar_" + std::to_string(c.lives) +
                                              "_lives_level_" + std::to_string(c.level) + "_old"));
    // The bar is shown at the bottom of the window.
    EXPECT_TRUE(SameImage(Crop(plat::headless::Screen(), 0, 520, 448, 32), bar));
  }
}

}  // namespace
}  // namespace nomlet::testing
