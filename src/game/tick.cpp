#include "game/tick.h"

#include "game/actors.h"
#include "game/ghosts.h"
#include "game/maze.h"
#include "game/player.h"
#include "game/rounds.h"
#include "game/scoring.h"
#include "game/state.h"
#include "ui/form.h"
#include "ui/playfield.h"
#include "ui/sheet_layout.h"

namespace nomlet {
namespace {

// The ticks of the level when the bonus fruit comes and goes.
Long FruitAppears() {
  return 4000 / Settings.Speed;
}
Long FruitLeaves() {
  return 5000 / Settings.Speed;
}

// Copies the eaten pill's cell back from the bare maze picture: the cell next to the one on
// whose centre the player stood at the start of the tick.
void WipeEatenPill() {
  const Int d = Player.Dir;
  // From a sprite's corner to the corner of the cell it is centred on.
  constexpr int kSpriteToCell = kSpriteHalf - kCellSize / 2;
  const int x = Sprites[0].OldX + kSpriteToCell + DirX[d] * kCellSize;
  const int y = Sprites[0].OldY + kSpriteToCell + DirY[d] * kCellSize;
  plat::BitBlt(frmNomlet.pctScreen, x, y, kCellSize, kCellSize, frmNomlet.pctpicture, x, y,
               plat::SRCCOPY);
}

void ClearLevel() {
  Player.Ticks = 0;
  ++Player.Level;
  Player.Fresh = true;
  if (Player.Level > 8) Player.Level = 8;
  AddScore(1000);
  DrawStats();
  BuildMaze();
  ResetPositions();
  PlayStartMusic();
  PlayIntro();
}

}  // namespace

void tmrKeyBoard_Timer() {
  MoveNomlet();
  MoveGhosts();
  CheckCollisions();
  EraseSprites();

  if (Player.Ticks == FruitLeaves() ||
      (Player.Ticks >= FruitAppears() && !Player.FruitShown && !Player.FruitGone)) {
    if (FruitOnScreen) {
      EraseSprite(SpriteCorner(kFruitX), SpriteCorner(kFruitY), 5);
      FruitOnScreen = false;
    }
    Player.FruitGone = true;
  }

  ++Player.Ticks;

  if (Player.Dying) {
    // A pill eaten as the player was caught leaves the picture with it.
    if (Player.AtePill) WipeEatenPill();
    NomletDied();
    return;
  }

  if (Player.PillsLeft > 0) {
    if (Player.AtePill) WipeEatenPill();
    if (Player.Ticks == FruitAppears()) {
      const SheetPoint fruit = FruitPicture(Player.Level);
      DrawSprite(SpriteCorner(kFruitX), SpriteCorner(kFruitY), static_cast<Int>(fruit.x),
                 static_cast<Int>(fruit.y), 5);
      FruitOnScreen = true;
      Player.FruitShown = true;
      Player.FruitGone = false;
    }
    DrawSprites();
    frmNomlet.pctScreen.Refresh();
  } else {
    ClearLevel();
  }
}

}  // namespace nomlet
