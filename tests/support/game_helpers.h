// Helpers for tests that play the game: the picture files, image crops and comparisons, the
// playfield under its sprites, and the READY countdown as it runs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/image.h"

namespace nomlet::testing {

// The picture files of the set chosen now (Settings.NewStyle), read from the program's
// directory once and kept.
const plat::Image& SheetFile();
const plat::Image& MazeFile();

// The w x h rectangle of an image at (x, y); parts outside the image read 0.
plat::Image Crop(const plat::Image& from, int x, int y, int w, int h);

// Whether two images are equal; on failure says how many pixels differ, where, and where the
// pictures of the difference were written (ComparePictures).
::testing::AssertionResult SameImage(const plat::Image& actual, const plat::Image& expected);

// The picture set chosen now (Settings.NewStyle): "new" or "old", as golden file names end.
std::string PictureSet();

// The playfield with its sprites taken off: the squares saved under them put back where the
// records place them (the player, then ghosts 1 to 4, drawn in that order, taken off in the
// reverse one), and the fruit's square too when `fruit_too` and the fruit is up.
plat::Image FieldUnderSprites(bool fruit_too = true);

// The playfield of a game or level that has just begun, under its sprites: the maze with
// all its pills. Checked against the golden fresh_maze_<set>.
plat::Image FreshMaze();

// Whether the playfield, under its sprites and the fruit, shows the maze as its records say:
// each cell holding a pill or a power pill as in `fresh` (FreshMaze of this game), every other
// cell as the bare maze picture.
::testing::AssertionResult ShowsMazeAsRecorded(const plat::Image& fresh);

// Whether the playfield shows a round start: the maze as its records say, and everybody on
// their start points (the ghost house and the player's start square against the golden
// round_start_<set>_ghost1_<left|right>: ghost 1 faces a random way).
::testing::AssertionResult ShowsRoundStart(const plat::Image& fresh);

// The fruit's square, with the moving sprites taken off.
plat::Image FruitSquare();

// One half second of the READY countdown: when it ended (microseconds after the countdown
// began) and the captions it left.
struct CountdownStep {
  plat::Micros at;
  std::string ready, player;
  friend bool operator==(const CountdownStep&, const CountdownStep&) = default;
};
// Runs the countdown that has just begun until the game tick is enabled again.
std::vector<CountdownStep> RunCountdown();
// The steps a countdown of `halves` half seconds shows, with "PLAYER n" beside the text
// when player_text is not empty.
std::vector<CountdownStep> CountdownOf(int halves, const std::string& player_text);

void PrintTo(const CountdownStep& step, std::ostream* os);

// Moves an actor by hand as if it had been drawn there: wipes its picture where it is, puts
// it on its new centre and draws it there, so that the next tick wipes it cleanly. No sprite
// drawn after it may overlap either place.
void PlacePlayer(int x, int y, int dir);
void PlaceGhost(int i, int x, int y);
// Puts ghost 4 (drawn last), neither frightened nor eaten, on the player: the next game
// tick ends in a death.
void CatchPlayer();

}  // namespace nomlet::testing
