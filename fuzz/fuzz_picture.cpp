// The picture path on any bytes: a file decoded as the sprite sheet, with every square the
// game draws from it copied the ways the game copies it, and as the maze picture, put into
// its fixed-size box. A picture that is refused must say so naming its file; one that is
// accepted, of whatever size, must be drawn from without a read or write outside an image.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "check.h"
#include "outcome.h"
#include "platform/controls.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "ui/sheet_layout.h"

namespace {

using plat::Image;
using plat::Pixel;
using plat::Rect;

constexpr int kScreenW = 448, kScreenH = 495;
constexpr int kMaxSide = 4096;
const std::string kName = "fuzzed.bmp";

// Copies and checks that what was written lies inside the destination and, for a plain
// copy, holds the source's pixels.
void Copy(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy,
          plat::RasterOp op) {
  const Rect done = plat::BitBlt(dst, dx, dy, w, h, src, sx, sy, op);
  if (done.Empty()) return;
  FUZZ_CHECK(done.x >= 0 && done.y >= 0 && done.x + done.w <= dst.Width() &&
             done.y + done.h <= dst.Height());
  FUZZ_CHECK(done.x >= dx && done.y >= dy && done.w <= w && done.h <= h);
  if (op == plat::SRCCOPY) {
    const int last_x = done.x + done.w - 1, last_y = done.y + done.h - 1;
    FUZZ_CHECK(dst.At(done.x, done.y) == src.At(sx + done.x - dx, sy + done.y - dy));
    FUZZ_CHECK(dst.At(last_x, last_y) == src.At(sx + last_x - dx, sy + last_y - dy));
  }
}

// Every sprite square the game takes from the sheet, with its masks, at places in the
// middle and across the edges of the playfield; then the status bar's copies and the pills.
void DrawFromSheet(const Image& sheet) {
  Image screen(kScreenW, kScreenH, plat::Rgb(0, 0, 64));
  Image back(32, 5 * 32);
  static constexpr int kPlaces[][2] = {{208, 232}, {0, 0}, {-20, -9}, {432, 480}, {-31, 470}};
  int place = 0;
  for (int sy = 0; sy <= 320; sy += 32) {
    for (int sx = 0; sx <= 224; sx += 32) {
      const auto [x, y] = kPlaces[place++ % std::size(kPlaces)];
      const int slot = place % 5;
      Copy(back, 0, slot * 32, 32, 32, screen, x, y, plat::SRCCOPY);
      for (int mask_x :
           {sx + nomlet::kMaskOffset, nomlet::kGhostMaskColumn, nomlet::kEyesMaskColumn}) {
        Copy(screen, x, y, 32, 32, sheet, mask_x, sy, plat::SRCAND);
      }
      Copy(screen, x, y, 32, 32, sheet, sx, sy, plat::SRCPAINT);
      Copy(screen, x, y, 32, 32, back, 0, slot * 32, plat::SRCCOPY);
      Copy(screen, x, y, 32, 32, sheet, sx, sy, plat::SRCCOPY);
    }
  }
  for (bool power : {false, true}) {
    const nomlet::SheetPoint pill = nomlet::PillPicture(power), mask = nomlet::PillMask(power);
    Copy(screen, 16, 16, 16, 16, sheet, mask.x, mask.y, plat::SRCAND);
    Copy(screen, 16, 16, 16, 16, sheet, pill.x, pill.y, plat::SRCPAINT);
    Copy(screen, 432, 464, 16, 16, sheet, mask.x, mask.y, plat::SRCAND);
    Copy(screen, 432, 464, 16, 16, sheet, pill.x, pill.y, plat::SRCPAINT);
  }
}

// The sheet in its self-sizing box and the maze in its fixed one, as the window holds them.
void PutInBoxes(const Image& picture) {
  plat::PictureBox tiles;
  tiles.Design(nullptr, {480, 24, 0, 0}, 0, false, /*auto_size=*/true);
  tiles.SetPicture(picture);
  FUZZ_CHECK(tiles.Surface().Width() == picture.Width());
  FUZZ_CHECK(tiles.Surface().Height() == picture.Height());
  plat::PictureBox maze;
  maze.Design(nullptr, {16, 32, kScreenW, kScreenH}, plat::Rgb(0, 0, 0), true);
  maze.SetPicture(picture);
  const Image& shown = maze.Surface();
  FUZZ_CHECK(shown.Width() == kScreenW && shown.Height() == kScreenH);
  FUZZ_CHECK(shown.At(0, 0) == picture.At(0, 0));
  const int x = std::min(picture.Width(), kScreenW) - 1;
  const int y = std::min(picture.Height(), kScreenH) - 1;
  FUZZ_CHECK(shown.At(x, y) == picture.At(x, y));
  DrawFromSheet(tiles.Surface());
}

// Sorts a decoded picture by the magnitude of its sides and of its number of colours.
void NotePicture(const Image& picture) {
  Pixel seen[64];
  int colours = 0;
  for (int i = 0; i < 256; ++i) {
    const Pixel p =
        picture.At(i * 7 % std::max(picture.Width(), 1), i * 13 % std::max(picture.Height(), 1));
    if (colours < 64 && std::find(seen, seen + colours, p) == seen + colours) seen[colours++] = p;
  }
  fuzz::NoteOutcome(fuzz::Mix(
      fuzz::Mix(fuzz::Mix(2, fuzz::Magnitude(picture.Width())), fuzz::Magnitude(picture.Height())),
      fuzz::Magnitude(colours)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Image picture;
  try {
    picture = plat::DecodePicture(data, size, kName);
  } catch (const plat::FatalError& e) {
    // Refused: the message must name the file and fit on one line.
    const std::string message = e.what();
    FUZZ_CHECK(message.find(kName) != std::string::npos);
    FUZZ_CHECK(message.find('\n') == std::string::npos);
    fuzz::NoteOutcome(fuzz::Mix(1, fuzz::HashText(message)));
    return 0;
  }
  FUZZ_CHECK(picture.Width() <= kMaxSide && picture.Height() <= kMaxSide);
  NotePicture(picture);
  PutInBoxes(picture);
  return 0;
}
