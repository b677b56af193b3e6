#include "game/player.h"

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

// The cell next to the player's in direction d; the player stands on a cell centre.
const MazeCell& Neighbour(Int d) {
  const double row = (Player.Y - 8) / 16.0 + DirY[d];
  const double col = (Player.X - 8) / 16.0 + DirX[d];
  return Maze(RoundHalfEven(row), RoundHalfEven(col));
}

void EatPowerPill(MazeCell& cell) {
  Player.GhostChain = 0;
  --Player.PillsLeft;
  cell.Content = 0;
  PlayWave("fruiteat", 1);
  Player.AtePill = true;
  AddScore(10);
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
  Sprites[0].OldX = static_cast<Int>(Player.X - 16);
  Sprites[0].OldY = static_cast<Int>(Player.Y - 16);

  // Every key is polled on every tick; later keys win.
  for (const ArrowKey& key : kArrows) {
    const bool pressed = plat::GetAsyncKeyState(key.vk) != 0;
    if (pressed && Player.Phase == 0 && Neighbour(key.dir).Content != -1) Player.Dir = key.dir;
  }

  const Int d = Player.Dir;
  bool blocked = false;
  if (Player.Phase == 0) {
    const int col = RoundHalfEven((Player.X + DirX[d] * 16 - 8) / 16.0);
    const int row = RoundHalfEven((Player.Y + DirY[d] * 16 - 8) / 16.0);
    MazeCell& ahead = Maze(row, col);
    switch (ahead.Content) {
      case -1:
        blocked = true;
        break;
      case 1:
        --Player.PillsLeft;
        ahead.Content = 0;
        PlayWave("eatpill", 1);
        Player.AtePill = true;
        AddScore(10);
        break;
      case 2:
        EatPowerPill(ahead);
        break;
      default:
        break;
    }
  }

  if (!blocked) {
    Player.X = static_cast<Int>(Player.X + DirX[d] * Player.Speed);
    Player.Y = static_cast<Int>(Player.Y + DirY[d] * Player.Speed);
    Player.Phase = static_cast<Int>((Player.Phase + DirSign[d] * Player.Speed + 16) % 16);
    if (Player.X > 416) Player.X = static_cast<Int>(Player.X - 416);
    if (Player.X < 16) Player.X = static_cast<Int>(Player.X + 416);
  }

  Animate();

  Sprites[0].X = static_cast<Int>(Player.X - 16);
  Sprites[0].Y = static_cast<Int>(Player.Y - 16);
  const SheetPoint picture = PlayerPicture(Player.Dir, Player.Frame);
  Sprites[0].SrcX = static_cast<Int>(picture.x);
  Sprites[0].SrcY = static_cast<Int>(picture.y);
}

}  // namespace nomlet
