/*
 * Draws sprites, the maze and the status bar onto frmNomlet's picture boxes from the pctTiles
 * sheet. Each sprite slot, 0 the player and 1 to 4 the ghosts, owns a 32-pixel row of pctBack:
 * drawing saves the background there and erasing copies it back at OldX, OldY. DrawLevel repaints
 * the maze and pills, DrawStats the lives and fruits.
 */
#include "ui/playfield.h"

#include "platform/platform.h"
#include "ui/form.h"
#include "ui/sheet_layout.h"

namespace nomlet {

using plat::SRCAND;
using plat::SRCCOPY;
using plat::SRCPAINT;

void DrawSprite(Int x, Int y, Int sx, Int sy, Int slot) {
  FrmNomlet& f = frmNomlet;
  int mask_x = sx + kMaskOffset;
  // Ghosts use their direction row's shared mask, or the eyes mask once eaten; other slots use the
  // mask 128 pixels right of their picture.
  if (slot >= 1 && slot <= 4) mask_x = Ghosts[slot].Eaten ? kEyesMaskColumn : kGhostMaskColumn;
  // What the sprite covers goes to the slot's row of pctBack (SRCCOPY), then the mask
  // punches its shape (SRCAND) and the picture fills it (SRCPAINT): one pass over the pixels.
  plat::SaveAndDrawMasked(f.pctBack, 0, slot * kSpriteSize, f.pctScreen, x, y, kSpriteSize,
                          kSpriteSize, f.pctTiles, mask_x, sy, sx, sy);
}

void EraseSprite(Int x, Int y, Int slot) {
  FrmNomlet& f = frmNomlet;
  plat::BitBlt(f.pctScreen, x, y, kSpriteSize, kSpriteSize, f.pctBack, 0, slot * kSpriteSize,
               SRCCOPY);
}

void EraseSprites() {
  // Wiped in the reverse of the drawing order, so overlapping sprites come off cleanly.
  for (int slot = 4; slot >= 0; --slot) EraseSprite(Sprites[slot].OldX, Sprites[slot].OldY, slot);
}

void DrawSprites() {
  Player.FlashCount = static_cast<Int>((Player.FlashCount + 1) % 16);
  DrawSprite(Sprites[0].X, Sprites[0].Y, Sprites[0].SrcX, Sprites[0].SrcY, 0);
  // Speed 1 gives 200: at Fright 200 or more the frightened picture always shows, below it only
  // while FlashCount is 8 to 15, a blink every 8 frames.
  const int blink_from = 200 / Settings.Speed;
  for (int i = 1; i <= 4; ++i) {
    const GhostState& g = Ghosts[i];
    if (g.Fright > 0 &&
        ((g.Fright < blink_from && Player.FlashCount > 7) || g.Fright >= blink_from)) {
      Sprites[i].SrcX = kFrightenedColumn;
    }
    DrawSprite(Sprites[i].X, Sprites[i].Y, Sprites[i].SrcX, Sprites[i].SrcY, static_cast<Int>(i));
  }
}

void DrawLevel() {
  FrmNomlet& f = frmNomlet;
  const char* name = Settings.NewStyle ? "/level1.bmp" : "/levelold.bmp";
  f.pctScreen.SetPicture(plat::LoadPicture(plat::AppPath() + name));
  f.pctpicture.SetPicture(f.pctScreen.Picture());
  FruitOnScreen = false;
  // Border cells are skipped; content 2 is a power pill and 1 a plain one.
  for (int row = 1; row <= kMazeRows - 2; ++row) {
    for (int col = 1; col <= kMazeCols - 2; ++col) {
      const Int content = Maze(row, col).Content;
      if (content != 1 && content != 2) continue;
      const SheetPoint mask = PillMask(content == 2), pill = PillPicture(content == 2);
      const int x = kCellSize * col, y = kCellSize * row;
      plat::BitBlt(f.pctScreen, x, y, kPillSize, kPillSize, f.pctTiles, mask.x, mask.y, SRCAND);
      plat::BitBlt(f.pctScreen, x, y, kPillSize, kPillSize, f.pctTiles, pill.x, pill.y, SRCPAINT);
    }
  }
}

void DrawStats() {
  FrmNomlet& f = frmNomlet;
  f.pctStats.Cls();
  // Spare lives only: 3 lives draw icons at x 0 and 32.
  for (int i = 1; i <= Player.Lives - 1; ++i) {
    plat::BitBlt(f.pctStats, kSpriteSize * (i - 1), 0, kSpriteSize, kSpriteSize, f.pctTiles,
                 kLifeIcon.x, kLifeIcon.y, SRCCOPY);
  }
  // Level 3 puts fruits 1, 2 and 3 at x 416, 384 and 352.
  for (int i = 0; i <= Player.Level - 1; ++i) {
    const SheetPoint fruit = FruitPicture(i + 1);
    plat::BitBlt(f.pctStats, 416 - kSpriteSize * i, 0, kSpriteSize, kSpriteSize, f.pctTiles,
                 fruit.x, fruit.y, SRCCOPY);
  }
  f.pctStats.Refresh();
}

}  // namespace nomlet
