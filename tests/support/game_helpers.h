// Helpers for tests that play the game: the picture files, image crops and comparisons, the
// playfield as the drawing rules make it, and the READY countdown as it runs.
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

// Whether two images are equal; on failure says how many pixels differ and where the first is.
::testing::AssertionResult SameImage(const plat::Image& actual, const plat::Image& expected);

// A 32 x 32 picture of the sprite sheet drawn at (x, y) through its mask (AND, then OR).
struct SheetSprite {
  int x, y;    // top left on the playfield
  int sx, sy;  // the picture on the sheet
  int mask_x;  // the column of its mask, on the same sheet row
};
void Punch(plat::Image& onto, const SheetSprite& s);

// The sprites as the game tick draws them now: the player, then ghosts 1 to 4.
std::vector<SheetSprite> DrawnSprites();
// The sprites as a round start draws them, with ghost 1 facing ghost1_dir.
std::vector<SheetSprite> StartSprites(int ghost1_dir);

// The playfield (448 x 495) made from the rules: the bare maze picture, every pill and power
// pill still in the maze, the fruit of fruit_level when it is up (0: no fruit), then the
// sprites in the order given.
plat::Image ExpectedPlayfield(const std::vector<SheetSprite>& sprites, int fruit_level);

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
