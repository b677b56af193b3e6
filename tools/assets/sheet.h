// The 256x352 sprite sheet: every picture next to the mask the game draws it with, at the
// places the game's ui/sheet_layout.h gives.
//
// Masks are white where the background shows and black under the figure; pictures are
// black outside their figure. A mask shared by several pictures covers all of them.
#pragma once

#include "canvas.h"
#include "look.h"

namespace nomlet::art {

Canvas PaintSheet(const Look& look);

}  // namespace nomlet::art
