// The bonus fruits, one for each of the levels 1 to 8, centred in 32x32.
#pragma once

#include "figure.h"
#include "look.h"

namespace nomlet::art {

inline constexpr int kFruitCount = 8;

// level 1..8: cherries, strawberry, orange, apple, melon, grapes, banana, pear.
Figure Fruit(const Look& look, int level);

}  // namespace nomlet::art
