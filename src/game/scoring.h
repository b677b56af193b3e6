// Points, extra lives and what happens when the player meets a ghost or the fruit.
#pragma once

#include "game/state.h"

namespace nomlet {

void AddScore(Long points);
void ExtraLife();
void CheckCollisions();

}  // namespace nomlet
