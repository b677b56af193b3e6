#include "platform/compose.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/controls.h"
#include "support/no_window.h"

namespace {

using nomlet::testing::NoWindow;
using plat::Rect;

// A window with what a part of it may lie under: the window's own label, a big box with a
// label in it, a small box above it with a label of its own, a hidden box over everything,
// and a box moved off the window's left edge.
struct Layers : NoWindow {
  plat::PictureBox big, small, hidden, moved;
  plat::Label under, in_big, in_small;

  Layers() {
    big.Design(this, {0, 28, 448, 495}, plat::Rgb(128, 0, 128), true);
    small.Design(this, {100, 100, 64, 64}, plat::Rgb(0, 128, 0), true);
    hidden.Design(this, {0, 0, 448, 553}, plat::Rgb(255, 255, 255), false);
    moved.Design(this, {-40, 500, 100, 53}, plat::Rgb(0, 0, 200), true);
    plat::Label::Look text;
    text.fore = plat::Rgb(255, 255, 255);
    text.align = plat::Align::Center;
    under.Design(this, nullptr, {4, 248, 441, 29}, text, true, "经典啃珠珠游戏");
    text.transparent = true;
    text.fore = plat::Rgb(255, 255, 0);
    in_big.Design(this, &big, {140, 60, 169, 33}, text, true, "READY!");
    in_small.Design(this, &small, {0, 40, 64, 24}, text, true, "1UP");
    boxes = {&big, &small, &hidden, &moved};
    labels = {&under, &in_big, &in_small};
    // Something drawn into the boxes, so that their pictures differ from their colours.
    for (int i = 0; i < 64; ++i) {
      big.Surface().Set(i * 7, i * 5, plat::Rgb(i * 4, 255 - i * 4, 9));
      small.Surface().Set(i, 63 - i, plat::Rgb(1, 2, i * 4));
    }
  }
};

// A part of the window composed into a frame that holds anything has the pixels of the
// whole window composed at once, in the part and nowhere else.
TEST(ComposeWindow, APartHasThePixelsOfTheWholeWindowWhateverLiesUnderABox) {
  Layers form;
  const plat::Image whole = plat::ComposeWindow(form);
  const plat::Pixel junk = plat::Rgb(7, 77, 177);
  const Rect parts[] = {
      {0, 0, 448, 553},   {16, 32, 16, 16},   {0, 28, 448, 495}, {0, 16, 448, 32},
      {96, 96, 80, 80},   {112, 112, 32, 32}, {0, 240, 448, 48}, {-20, 490, 120, 80},
      {400, 500, 60, 60}, {150, 300, 0, 10},
  };
  for (const Rect& part : parts) {
    plat::Image frame(plat::Form::kWidth, plat::Form::kHeight, junk);
    plat::ComposeWindow(form, frame, part);
    const Rect in = plat::Intersect(part, {0, 0, plat::Form::kWidth, plat::Form::kHeight});
    int wrong = 0;
    for (int y = 0; y < plat::Form::kHeight; ++y) {
      for (int x = 0; x < plat::Form::kWidth; ++x) {
        const bool inside = x >= in.x && x < in.x + in.w && y >= in.y && y < in.y + in.h;
        wrong += frame.At(x, y) != (inside ? whole.At(x, y) : junk);
      }
    }
    EXPECT_EQ(wrong, 0) << "part " << part.x << "," << part.y << " " << part.w << "x" << part.h;
  }
}

// The changed region comes back as rectangles that cover exactly the 16 x 16 tiles it
// touched, each once, with a run of tiles joined to the same run on the rows below.
TEST(FormDirty, RectanglesCoverTheTouchedTilesOnceWithRunsJoinedDownwards) {
  struct Case {
    std::vector<Rect> marked;
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      {{{5, 30, 32, 32}}, {{0, 16, 48, 48}}},  // a sprite: one block
      {{{0, 0, 16, 16}, {16, 16, 16, 16}}, {{0, 0, 16, 16}, {16, 16, 16, 16}}},  // diagonal
      {{{0, 0, 32, 16}, {0, 16, 16, 16}}, {{0, 0, 32, 16}, {0, 16, 16, 16}}},    // narrower below
      {{{0, 0, 16, 32}, {32, 0, 16, 32}}, {{0, 0, 16, 32}, {32, 0, 16, 32}}},    // two columns
      {{{440, 540, 100, 100}}, {{432, 528, 16, 25}}},  // clipped to the window
      {{{-50, -50, 10, 10}}, {}},                      // outside it
      {{{0, 0, 448, 553}}, {{0, 0, 448, 553}}},        // the whole window
  };
  for (const Case& c : cases) {
    NoWindow form;
    for (const Rect& r : c.marked) form.MarkDirty(r);
    const std::vector<Rect> got = form.TakeDirty();
    EXPECT_EQ(got, c.expected) << "first marked at " << c.marked[0].x << "," << c.marked[0].y;
    EXPECT_FALSE(form.Dirty());
    EXPECT_TRUE(form.TakeDirty().empty());
  }
}

}  // namespace
