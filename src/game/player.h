// One tick of the player's character.
#pragma once

namespace nomlet {

// Reads the arrow keys, turns where the way is open, eats what lies ahead, moves, wraps
// through the side tunnel, animates the mouth and records where to draw the sprite.
void MoveNomlet();

}  // namespace nomlet
