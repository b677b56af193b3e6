// Drawing the playfield and the status bar: sprites over saved backgrounds, the maze with
// its pills, spare lives and level fruits.
#pragma once

#include "game/state.h"

namespace nomlet {

void DrawSprite(Int x, Int y, Int sx, Int sy, Int slot);
void EraseSprite(Int x, Int y, Int slot);
void EraseSprites();
void DrawSprites();
void DrawLevel();
void DrawStats();

}  // namespace nomlet
