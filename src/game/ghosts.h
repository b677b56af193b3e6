// One tick of the four ghosts.
#pragma once

namespace nomlet {

// Ghosts 1 to 4 in turn: the house's fixed moves until a ghost is let out, then straight
// runs along corridors with a new direction chosen at each junction.
void MoveGhosts();

}  // namespace nomlet
