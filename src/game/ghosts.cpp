#include "game/ghosts.h"

#include <cstdlib>

#include "game/actors.h"
#include "game/state.h"
#include "platform/platform.h"
#include "ui/sheet_layout.h"

namespace nomlet {
namespace {

int Sign(int v) {
  return (v > 0) - (v < 0);
}

// Inside the house a ghost bounces between two rows until it may leave through the door.
void HouseRules(GhostState& g) {
  if ((g.Y == kHouseHighY || g.Y == kHouseLowY) && g.Dir < 2) {
    g.Dir = static_cast<Int>(1 - g.Dir);
    g.Eaten = false;
  }
  if (g.X == kHouseMiddleX && g.Y == kHouseHighY) {
    ++g.HousePasses;
    if (g.HousePasses > 1) g.Dir = kUp;
  }
  if (g.X == kHouseLeftX && Ghosts[3].Released) g.Dir = kRight;
  if (g.X == kHouseRightX && Ghosts[2].Released) g.Dir = kLeft;
  if (g.X == kHouseMiddleX && g.Dir > 1) g.Dir = kUp;
  if (g.Y == kHouseDoorY) {
    g.Phase = 8;
    g.Dir = static_cast<Int>(plat::RoundHalfEven(2 + plat::Rnd()));
    g.Released = true;
  }
}

// How far ahead of the player ghosts 2, 3 and 4 aim, and from how far away they do so.
struct Aim {
  int beyond;  // aim ahead only while the ghost is farther away than this (in cells)
  int ahead;   // cells ahead of the player
};
constexpr Aim kAim[5] = {{0, 0}, {0, 0}, {2, 4}, {3, 8}, {4, 12}};

// Chooses a direction at a junction; returns true when no way is allowed.
bool ChooseDirection(int i, GhostState& g) {
  const int gc = g.X / kCellSize, gr = g.Y / kCellSize;
  const int pc = Player.X / kCellSize, pr = Player.Y / kCellSize;
  int tc = pc, tr = pr;
  if (i > 1 && std::abs(pc - gc) + std::abs(pr - gr) > kAim[i].beyond) {
    tc = pc + kAim[i].ahead * DirX[Player.Dir];
    tr = pr + kAim[i].ahead * DirY[Player.Dir];
  }
  if (g.Eaten) tc = 14, tr = 11;

  int u = Sign(tc - gc), v = Sign(tr - gr);
  if (g.Fright > 0) u = -u, v = -v;  // flee

  const MazeCell& cell = Maze(gr, gc);
  const Int back = Reverse[g.Dir];
  const bool can[4] = {cell.CanUp && back != kUp, cell.CanDown && back != kDown,
                       cell.CanLeft && back != kLeft, cell.CanRight && back != kRight};

  bool halted = true;
  const auto take = [&](bool ok, Int d) {
    if (ok) g.Dir = d, halted = false;
  };
  // Towards the target: a sideways step beats a vertical one.
  take(v < 0 && can[kUp], kUp);
  take(v > 0 && can[kDown], kDown);
  take(u < 0 && can[kLeft], kLeft);
  take(u > 0 && can[kRight], kRight);
  if (halted) {
    if (v == 0) {
      take(can[kUp], kUp);
      take(can[kDown], kDown);
    }
    if (u == 0) {
      take(can[kLeft], kLeft);
      take(can[kRight], kRight);
    }
  }
  if (halted) {
    take(can[kUp], kUp);
    take(can[kDown], kDown);
    take(can[kLeft], kLeft);
    take(can[kRight], kRight);
  }
  return halted;
}

}  // namespace

void MoveGhosts() {
  for (int i = 1; i <= 4; ++i) {
    GhostState& g = Ghosts[i];
    Sprites[i].OldX = SpriteCorner(g.X);
    Sprites[i].OldY = SpriteCorner(g.Y);

    if (!g.Released) HouseRules(g);

    bool halted = false;
    if (g.Released) {
      if (g.X == kHouseDoorX && g.Y == kHouseDoorY && g.Eaten) {  // eyes at the door go in
        g.Speed = static_cast<Int>(plat::RoundHalfEven(g.Speed / 2.0));
        g.Released = false;
        g.Dir = kDown;
      }
      if (g.Phase == 0 && Maze(g.Y / kCellSize, g.X / kCellSize).Junction)
        halted = ChooseDirection(i, g);
    }

    g.MoveToggle = static_cast<Int>(1 - g.MoveToggle);
    if (g.Fright > 0 && g.MoveToggle == 0) halted = true;

    if (!halted) MoveAlong(g);

    if (g.Fright > 0) --g.Fright;

    Sprites[i].X = SpriteCorner(g.X);
    Sprites[i].Y = SpriteCorner(g.Y);
    const SheetPoint picture = GhostPicture(i, g.Dir);
    Sprites[i].SrcX = static_cast<Int>(picture.x);
    Sprites[i].SrcY = static_cast<Int>(picture.y);
  }
}

}  // namespace nomlet
