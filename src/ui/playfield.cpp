#include "ui/playfield.h"

#include "platform/platform.h"
#include "ui/form.h"

namespace nomlet {

using plat::SRCAND;
using plat::SRCCOPY;
using plat::SRCPAINT;

void DrawSprite(Int x, Int y, Int sx, Int sy, Int slot) {
  FrmNomlet& f = frmNomlet;
  plat::BitBlt(f.pctBack, 0, slot * 32, 32, 32, f.pctScreen, x, y, SRCCOPY);
  int mask_x = sx + 128;
  if (slot >= 1 && slot <= 4) mask_x = Ghosts[slot].Eaten ? 224 : 192;
  plat::BitBlt(f.pctScreen, x, y, 32, 32, f.pctTiles, mask_x, sy, SRCAND);
  plat::BitBlt(f.pctScreen, x, y, 32, 32, f.pctTiles, sx, sy, SRCPAINT);
}

void EraseSprite(Int x, Int y, Int slot) {
  FrmNomlet& f = frmNomlet;
  plat::BitBlt(f.pctScreen, x, y, 32, 32, f.pctBack, 0, slot * 32, SRCCOPY);
}

void EraseSprites() {
  // Wiped in the reverse of the drawing order, so overlapping sprites come off cleanly.
  for (int slot = 4; slot >= 0; --slot) EraseSprite(Sprites[slot].OldX, Sprites[slot].OldY, slot);
}

void DrawSprites() {
  Player.FlashCount = static_cast<Int>((Player.FlashCount + 1) % 16);
  DrawSprite(Sprites[0].X, Sprites[0].Y, Sprites[0].SrcX, Sprites[0].SrcY, 0);
  const int blink_from = 200 / Settings.Speed;
  for (int i = 1; i <= 4; ++i) {
    const GhostState& g = Ghosts[i];
    if (g.Fright > 0 &&
        ((g.Fright < blink_from && Player.FlashCount > 7) || g.Fright >= blink_from)) {
      Sprites[i].SrcX = 128;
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
  for (int row = 1; row <= 29; ++row) {
    for (int col = 1; col <= 26; ++col) {
      const Int content = Maze(row, col).Content;
      if (content != 1 && content != 2) continue;
      const int o = content == 2 ? 16 : 0;
      plat::BitBlt(f.pctScreen, 16 * col, 16 * row, 16, 16, f.pctTiles, o, 336, SRCAND);
      plat::BitBlt(f.pctScreen, 16 * col, 16 * row, 16, 16, f.pctTiles, o, 320, SRCPAINT);
    }
  }
}

void DrawStats() {
  FrmNomlet& f = frmNomlet;
  f.pctStats.Cls();
  for (int i = 1; i <= Player.Lives - 1; ++i) {
    plat::BitBlt(f.pctStats, 32 * (i - 1), 0, 32, 32, f.pctTiles, 96, 224, SRCCOPY);
  }
  for (int i = 0; i <= Player.Level - 1; ++i) {
    plat::BitBlt(f.pctStats, 416 - 32 * i, 0, 32, 32, f.pctTiles, (i % 4) * 32, (i / 4) * 32 + 256,
                 SRCCOPY);
  }
  f.pctStats.Refresh();
}

}  // namespace nomlet
