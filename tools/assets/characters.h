// The player, the ghosts, their eyes and the pills, each centred in its square
// (32x32 for the characters, 16x16 for the pills).
#pragma once

#include "figure.h"
#include "look.h"

namespace nomlet::art {

// Directions: 0 up, 1 down, 2 left, 3 right.
Vec2 DirVector(int dir);

Figure Ghost(const Look& look, int ghost, int dir);  // ghost 0..3
Figure FrightenedGhost(const Look& look, int dir);
Figure Eyes(const Look& look, int dir);
Figure Player(const Look& look, int dir, int frame);  // frame 0 closed .. 3 widest
Figure Pill(const Look& look, bool power);

}  // namespace nomlet::art
