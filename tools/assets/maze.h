// The 448x496 maze pictures: 16x16 pixels per layout cell, walls only on wall cells,
// open cells left black (the game draws the pills itself), and the ghost house door
// as a pink bar across the middle of its top wall (row 12, columns 13 and 14).
#pragma once

#include "canvas.h"

namespace nomlet::art {

// Rounded double blue outlines tracing the walls' edges.
Canvas PaintMazeNew();
// Filled green blocks with a light edge.
Canvas PaintMazeOld();

}  // namespace nomlet::art
