// Steps the player and the ghosts share: where an actor's sprite goes, and one move along its
// direction with the side tunnel's wrap.
#pragma once

#include "game/state.h"

namespace nomlet {

// An actor's position is the centre of its 32 x 32 sprite, drawn this far up and left of it.
inline constexpr int kSpriteHalf = 16;

// The sprite's left edge for an actor's X, or its top edge for its Y.
constexpr Int SpriteCorner(int centre) {
  return static_cast<Int>(centre - kSpriteHalf);
}

// The side tunnel: past x = 416 an actor comes back 416 pixels to the left, and below x = 16
// 416 pixels to the right, so that X stays within 16 to 431.
inline void WrapTunnel(Int& x) {
  if (x > 416) x = static_cast<Int>(x - 416);
  if (x < 16) x = static_cast<Int>(x + 416);
}

// Moves the player or a ghost Speed pixels in its direction, keeps its Phase in step and
// takes it through the side tunnel.
template <typename Actor>
void MoveAlong(Actor& a) {
  a.X = static_cast<Int>(a.X + DirX[a.Dir] * a.Speed);
  a.Y = static_cast<Int>(a.Y + DirY[a.Dir] * a.Speed);
  a.Phase = static_cast<Int>((a.Phase + DirSign[a.Dir] * a.Speed + kCellSize) % kCellSize);
  WrapTunnel(a.X);
}

}  // namespace nomlet
