// Figures built from layers of shapes, and their rendering into a picture plus the
// set of pixels the figure touches (which becomes its mask).
#pragma once

#include <functional>
#include <vector>

#include "canvas.h"
#include "look.h"
#include "shapes.h"

namespace nomlet::art {

using Shape = std::function<float(Vec2)>;
using Paint = std::function<Color(Vec2)>;

// A later layer covers an earlier one wherever its shape is.
struct Layer {
  Shape shape;
  Paint paint;
};
using Figure = std::vector<Layer>;

Paint Flat(Color c);

// Lit from the upper left around a ball of the given centre and radius; flat in a
// blocky look.
Paint Lit(const Look& look, Color base, Vec2 centre, float radius);

// Fades `inner` towards `rim` over the last `width` pixels inside `shape`; unchanged
// in a blocky look.
Paint Rimmed(const Look& look, Paint inner, const Shape& shape, Color rim, float width);

struct Sprite {
  Canvas picture;
  std::vector<bool> covered;  // row by row, true where any layer touches the pixel

  explicit Sprite(int size) : picture(size, size), covered(size * size, false) {}
};

// Renders a size x size figure: a smooth look averages 4x4 samples per pixel, so edges
// fade to black; a blocky look takes one sample per 2x2 block in its palette's colours.
Sprite Render(const Figure& figure, int size, const Look& look);

}  // namespace nomlet::art
