/*
 * Turns a Figure, a stack of layers that each pair a signed-distance shape with a paint function,
 * into a Sprite. Sample walks the layers from the top down and takes the paint of the first one
 * whose shape is negative at the point. Render calls Sample once per 2x2 block in a blocky look,
 * or sixteen times per pixel in a smooth one. Lit and Rimmed build paint closures that shade by
 * distance from a light point or from a shape's edge; in a blocky look they return plain paint.
 */
#include "figure.h"

#include <optional>

namespace nomlet::art {
namespace {

// The paint of the topmost layer at p, if any layer is there.
std::optional<Color> Sample(const Figure& figure, Vec2 p) {
  // Walking from the back of the vector means a later layer wins where layers overlap.
  for (auto layer = figure.rbegin(); layer != figure.rend(); ++layer)
    if (layer->shape(p) < 0) return layer->paint(p);
  return std::nullopt;
}

}  // namespace

Paint Flat(Color c) {
  return [c](Vec2) { return c; };
}

Paint Lit(const Look& look, Color base, Vec2 centre, float radius) {
  if (!look.smooth) return Flat(base);
  const Vec2 light = centre + Vec2{-0.38f, -0.45f} * radius;
  return [=](Vec2 p) {
    const float d = Length(p - light) / radius;
    // Brightness is 1.12 at the light point and drops by 0.32 per radius of distance: one radius
    // away it is 0.8. It never falls below 0.6.
    const float shade = std::clamp(1.12f - 0.32f * d, 0.6f, 1.12f);
    // The white highlight is only within radius / 2.6 of the light point, strongest at its centre.
    const float gloss = std::max(0.0f, 1 - d * 2.6f);
    return Mix(base * shade, kWhite, 0.55f * gloss * gloss);
  };
}

Paint Rimmed(const Look& look, Paint inner, const Shape& shape, Color rim, float width) {
  if (!look.smooth) return inner;
  return [=](Vec2 p) {
    // Inside a shape, shape(p) is negative: t is 1 on the edge, 0 at `width` inside, and squaring
    // it keeps most of the fade near the edge.
    const float t = std::clamp(1 + shape(p) / width, 0.0f, 1.0f);
    return Mix(inner(p), rim, t * t);
  };
}

Sprite Render(const Figure& figure, int size, const Look& look) {
  Sprite sprite(size);
  if (look.smooth) {
    constexpr int kSub = 4;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        Color sum;
        bool hit = false;
        for (int j = 0; j < kSub; ++j) {
          for (int i = 0; i < kSub; ++i) {
            // Sample points at 1/8, 3/8, 5/8 and 7/8 of the pixel in each direction.
            const Vec2 p{x + (i + 0.5f) / kSub, y + (j + 0.5f) / kSub};
            if (auto c = Sample(figure, p)) sum = sum + *c, hit = true;
          }
        }
        // Misses add nothing but still count in the division by 16, so a pixel half covered gets
        // half the brightness.
        sprite.picture.Set(x, y, sum * (1.0f / (kSub * kSub)));
        sprite.covered[y * size + x] = hit;
      }
    }
    return sprite;
  }
  for (int y = 0; y < size; y += 2) {
    for (int x = 0; x < size; x += 2) {
      // One sample at the block's centre decides the whole 2x2 block, snapped to the nearest
      // palette colour.
      const auto c = Sample(figure, {x + 1.0f, y + 1.0f});
      if (!c) continue;
      const Color block = Nearest(look.palette, *c);
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          sprite.picture.Set(x + i, y + j, block);
          sprite.covered[(y + j) * size + x + i] = true;
        }
      }
    }
  }
  return sprite;
}

}  // namespace nomlet::art
