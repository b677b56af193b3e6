#include "game/player.h"

#include "game/actors.h"
#include "game/scoring.h"
#include "game/state.h"
#include "platform/platform.h"
#include "sound/cues.h"
#include "ui/sheet_layout.h"

namespace nomlet {
namespace {

using plat::RoundHalfEven;

// The arrow keys in the order they are polled, with the direction each one asks for.
struct ArrowKey {
  int vk;
  Int dir;
};
constexpr ArrowKey kArrows[] = {
    {plat::VK_UP, kUp}, {plat::VK_DOWN, kDown}, {plat::VK_LEFT, kLeft}, {plat::VK_RIGHT, kRight}};

// The cell row of a y, or the cell column of an x; a whole number only on a cell centre.
double CellAt(int centre) {
  const int from_first_centre = centre - kCellSize / 2;
  return from_first_centre / static_cast<double>(kCellSize);
}

// The cell next to the player's in direction d; the player stands on a cell centre.
MazeCell& Neighbour(Int d) {
  return Maze(RoundHalfEven(CellAt(Player.Y) + DirY[d]), RoundHalfEven(CellAt(Player.X) + DirX[d]));
}

// Empties the cell of a pill or power pill and counts it; cue is its sound.
void EatPill(MazeCell& cell, const char* cue) {
  --Player.PillsLeft;
  cell.Content = 0;
  PlayWave(cue, 1);
  Player.AtePill = true;
  AddScore(10);
}

void EatPowerPill(MazeCell& cell) {
  Player.GhostChain = 0;
  EatPill(cell, "fruiteat");
  const Int fright =
      static_cast<Int>(RoundHalfEven((1000.0 - 100 * Player.Level) / Settings.Speed));
  for (int i = 1; i <= 4; ++i) {
    GhostState& g = Ghosts[i];
    if (g.Released && !g.Eaten) {
      g.Fright = fright;
      g.Dir = Reverse[g.Dir];
    }
  }
}

void Animate() {
  ++Player.FrameTicks;
  if (Player.FrameTicks > 4) {
    Player.Frame = static_cast<Int>(Player.Frame + Player.FrameStep);
    Player.FrameTicks = 0;
  }
  if (Player.Frame > 2 || Player.Frame <= 0) Player.FrameStep = static_cast<Int>(-Player.FrameStep);
}

}  // namespace

void MoveNomlet() {
  Player.AtePill = false;
  Player.Fresh = false;
  Sprites[0].OldX = SpriteCorner(Player.X);
  Sprites[0].OldY = SpriteCorner(Player.Y);

  // Every key is polled on every tick; later keys win.
  for (const ArrowKey& key : kArrows) {
    const bool pressed = plat::GetAsyncKeyState(key.vk) != 0;
    if (pressed && Player.Phase == 0 && Neighbour(key.dir).Content != -1) Player.Dir = key.dir;
  }

  bool blocked = false;
  if (Player.Phase == 0) {
    MazeCell& ahead = Neighbour(Player.Dir);
    switch (ahead.Content) {
      case -1:
        blocked = true;
        break;
      case 1:
        EatPill(ahead, "eatpill");
        break;
      case 2:
        EatPowerPill(ahead);
        break;
      default:
        break;
    }
  }

  if (!blocked) MoveAlong(Player);  // a blocked player stays, facing the wall

  Animate();

  Sprites[0].X = SpriteCorner(Player.X);
  Sprites[0].Y = SpriteCorner(Player.Y);
  const SheetPoint picture = PlayerPicture(Player.Dir, Player.Frame);
  Sprites[0].SrcX = static_cast<Int>(picture.x);
  Sprites[0].SrcY = static_cast<Int>(picture.y);
}

}  // namespace nomlet
