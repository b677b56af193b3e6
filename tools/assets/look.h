// The two looks of the pictures: the new one, smooth and shaded, and the old one,
// flat colours on a coarse grid of 2x2 blocks from a small fixed palette.
#pragma once

#include <array>
#include <vector>

#include "canvas.h"

namespace nomlet::art {

struct Look {
  bool smooth = true;
  Color player;
  std::array<Color, 4> ghosts;
  Color frightened, frightened_face;
  Color eye_white, pupil;
  Color pill;
  // Blocky pictures keep to these colours; empty means any colour.
  std::vector<Color> palette;
};

const Look& NewLook();
const Look& OldLook();

// The palette colour nearest to c, or c itself when the palette is empty.
Color Nearest(const std::vector<Color>& palette, Color c);

}  // namespace nomlet::art
