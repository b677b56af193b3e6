/*
 * Draws the bonus fruit for each level as a 32x32 figure of layered signed-distance shapes. Fruit
 * maps a level to one builder. Most builders put the body first with the stem and leaf over it;
 * Cherries and Grapes put the stem and leaf first so the fruit covers their ends. The shared Leaf,
 * Stem and Ball helpers give the fruits the same green leaf, brown stem and lit, rimmed balls.
 * Orange pits and pear blush appear only in a smooth look, while melon stripes are drawn in both.
 */
#include "fruits.h"

#include <array>
#include <numbers>

namespace nomlet::art {
namespace {

constexpr Color kStem{125, 75, 30};
constexpr Color kLeaf{70, 180, 55};
constexpr float kPi = std::numbers::pi_v<float>;

Layer Leaf(const Look& look, Vec2 centre, float length, float width, float radians) {
  Shape shape = [=](Vec2 p) { return TiltedEllipse(p, centre, length, width, radians); };
  // The leaf is lit around its own centre with its length as the radius, and rimmed dark green.
  return {shape, Rimmed(look, Lit(look, kLeaf, centre, length), shape, {30, 100, 30}, 1.2f)};
}

Layer Stem(Vec2 a, Vec2 b, Vec2 c, float radius) {
  return {[=](Vec2 p) { return Curve(p, a, b, c, radius); }, Flat(kStem)};
}

// A round fruit part, lit, with a darker rim.
Layer Ball(const Look& look, Vec2 centre, float radius, Color color) {
  Shape shape = [=](Vec2 p) { return Circle(p, centre, radius); };
  return {shape, Rimmed(look, Lit(look, color, centre, radius), shape, color * 0.55f, 1.6f)};
}

Figure Cherries(const Look& look) {
  const Color red{215, 20, 45};
  // Both stems end at (20, 4.5), where the leaf sits. The balls come last, so they hide where the
  // stems start.
  return {Stem({11, 16}, {12, 9}, {20, 4.5f}, 0.9f),
          Stem({21.5f, 17.5f}, {20, 10}, {20, 4.5f}, 0.9f),
          Leaf(look, {24.5f, 6}, 4.5f, 1.9f, -0.45f), Ball(look, {10, 21.5f}, 5.9f, red),
          Ball(look, {22, 23}, 5.9f, red)};
}

Figure Strawberry(const Look& look) {
  constexpr float kTop = 6.5f, kBottom = 29.5f;
  const Shape body = [](Vec2 p) {
    // t runs from 0 at the top (y 6.5) to 1 at the bottom (y 29.5).
    const float t = std::clamp((p.y - kTop) / (kBottom - kTop), 0.0f, 1.0f);
    // The cosine narrows the body to a point at the bottom, and the square-root factor rounds the
    // shoulders until t reaches 0.16. At t = 0.5 the half width is 12.5 × 0.707^0.8 ≈ 9.5 px.
    const float half =
        12.5f * std::pow(std::cos(t * kPi / 2), 0.8f) * std::min(1.0f, 2.5f * std::sqrt(t));
    // Like a box: negative only within the half width and between kTop and kBottom.
    return std::max({std::abs(p.x - 16) - half, kTop - p.y, p.y - kBottom});
  };
  const Color red{230, 30, 55};
  static constexpr std::array<Vec2, 12> kSeeds = {{{9.5f, 13},
                                                   {14, 12.5f},
                                                   {18.5f, 12.5f},
                                                   {23, 13},
                                                   {11.5f, 17.5f},
                                                   {16, 17.5f},
                                                   {20.5f, 17.5f},
                                                   {13.5f, 22},
                                                   {18.5f, 22},
                                                   {16, 26},
                                                   {8, 17},
                                                   {24, 17}}};
  const Shape seeds = [body](Vec2 p) {
    float d = 1e9f;
    for (Vec2 s : kSeeds) d = std::min(d, Ellipse(p, s, 0.8f, 1.1f));
    // body(p) + 1.5 is negative only 1.5 px inside the body, so seeds near the outline are cut
    // away.
    return Intersect(d, body(p) + 1.5f);
  };
  return {{body, Rimmed(look, Lit(look, red, {16, 14}, 13), body, red * 0.55f, 1.6f)},
          {seeds, Flat({255, 235, 130})},
          Leaf(look, {11, 8}, 4.6f, 1.7f, 0.3f),
          Leaf(look, {21, 8}, 4.6f, 1.7f, -0.3f),
          Leaf(look, {14, 9.5f}, 3.8f, 1.5f, 1.0f),
          Leaf(look, {18, 9.5f}, 3.8f, 1.5f, -1.0f),
          Stem({16, 8}, {16, 5}, {17, 2.5f}, 1.1f)};
}

Figure Orange(const Look& look) {
  const Color orange{255, 150, 20};
  const Vec2 centre{16, 17.5f};
  const Shape peel = [=](Vec2 p) { return Circle(p, centre, 11.5f); };
  const Paint lit = Lit(look, orange, centre, 11.5f);
  const bool smooth = look.smooth;
  // Pitted peel: small dimples in a skewed grid.
  const Paint pitted = [=](Vec2 p) {
    const Color c = lit(p);
    if (!smooth) return c;
    // Two crossed sine waves make the grid. Only positive products darken the peel, by at most 6%.
    const float pits = std::sin(p.x * 2.3f + p.y * 0.7f) * std::sin(p.y * 2.3f - p.x * 0.6f);
    return c * (1 - 0.06f * std::max(pits, 0.0f));
  };
  return {{peel, Rimmed(look, pitted, peel, orange * 0.6f, 1.6f)},
          Stem({16, 7}, {16, 6}, {16.5f, 4.5f}, 1.2f),
          Leaf(look, {21.5f, 5}, 4.8f, 2.0f, -0.35f)};
}

Figure Apple(const Look& look) {
  const Color red{220, 35, 35};
  const Shape body = [](Vec2 p) {
    // The two lobes are blended by SmoothUnion. Then a circle notch is cut at the top for the stem
    // and a small dimple at the bottom.
    const float lobes = SmoothUnion(Circle(p, {11.5f, 18.5f}, 9), Circle(p, {20.5f, 18.5f}, 9), 3);
    return Subtract(Subtract(lobes, Circle(p, {16, 8.5f}, 2.4f)), Circle(p, {16, 28.6f}, 1.4f));
  };
  return {{body, Rimmed(look, Lit(look, red, {16, 18}, 11.5f), body, red * 0.55f, 1.6f)},
          Stem({16, 10.5f}, {15.5f, 6}, {18, 2.5f}, 1.0f),
          Leaf(look, {22, 6}, 4.5f, 1.9f, -0.4f)};
}

Figure Melon(const Look& look) {
  const Vec2 centre{16, 17};
  constexpr float kRx = 12.5f, kRy = 11.5f;
  const Color light{150, 220, 80}, dark{30, 150, 50};
  const Shape rind = [=](Vec2 p) { return Ellipse(p, centre, kRx, kRy); };
  const Paint base_light = Lit(look, light, centre, kRx);
  const Paint base_dark = Lit(look, dark, centre, kRx);
  // Dark stripes along the meridians.
  const Paint striped = [=](Vec2 p) {
    // Turns the row into its half width inside the ellipse. The 1e-4 floor keeps the division
    // finite at the very top and bottom.
    const float dy = (p.y - centre.y) / kRy;
    const float across = kRx * std::sqrt(std::max(1e-4f, 1 - dy * dy));
    const float u = std::clamp((p.x - centre.x) / across, -1.0f, 1.0f);
    // asin makes u an angle from -π/2 to π/2, so the stripes curve like meridians. sin(3.5 ×
    // angle) is near zero every π/3.5, including at the centre line, and those bands are dark.
    const float stripe = std::abs(std::sin(std::asin(u) * 3.5f));
    return stripe < 0.35f ? base_dark(p) : base_light(p);
  };
  return {{rind, Rimmed(look, striped, rind, dark * 0.6f, 1.4f)},
          Stem({16, 6.5f}, {15, 3.5f}, {18.5f, 3}, 1.0f)};
}

Figure Grapes(const Look& look) {
  const Color purple{125, 55, 180};
  Figure figure = {Stem({16, 6}, {16, 3}, {14, 1.5f}, 1.0f),
                   Leaf(look, {21, 4}, 4.2f, 1.8f, -0.3f)};
  // Rows of 4, 3, 2 and 1 grapes.
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 4 - row; ++i) {
      // Each row is centred on x 16: row 0 has offsets -1.5..1.5 grape widths, and row 3 has a
      // single grape at (16, 28.1).
      const Vec2 c{16 + (i - (3 - row) / 2.0f) * 6.8f, 9.5f + row * 6.2f};
      if (look.smooth) {
        figure.push_back(Ball(look, c, 3.7f, purple));
      } else {
        // Small square grapes on the block grid.
        const Vec2 snapped{std::round(c.x / 2) * 2, std::round(c.y / 2) * 2};
        figure.push_back(Ball(look, snapped, 2.9f, purple));
      }
    }
  }
  return figure;
}

// Distance to a stroke along a quadratic Bezier whose radius swells from `tip` at the
// ends to `belly` at the middle, and how far along (0..1) its nearest point lies.
struct PodHit {
  float distance, along;
};

PodHit Pod(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float tip, float belly) {
  constexpr int kSteps = 40;
  PodHit hit{1e9f, 0};
  // Checks 41 evenly spaced points on the curve, so the result is an approximation. The radius is
  // `tip` at t = 0 and t = 1 and `belly` at t = 0.5.
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const Vec2 q = a * ((1 - t) * (1 - t)) + b * (2 * (1 - t) * t) + c * (t * t);
    const float d = Length(p - q) - (tip + (belly - tip) * std::sin(kPi * t));
    // A strict comparison keeps the first point of a tie.
    if (d < hit.distance) hit = {d, t};
  }
  return hit;
}

Figure Banana(const Look& look) {
  const Vec2 a{6, 5}, b{7, 28}, c{28, 24};
  const Color yellow{255, 222, 60};
  const Shape body = [=](Vec2 p) { return Pod(p, a, b, c, 1.3f, 5.8f).distance; };
  const Paint lit = Rimmed(look, Lit(look, yellow, {13, 17}, 13), body, {200, 140, 20}, 1.8f);
  const Paint tipped = [=](Vec2 p) {
    const float t = Pod(p, a, b, c, 1.3f, 5.8f).along;
    // The first 7% and last 5% of the curve are painted stem brown, forming the banana's ends.
    return (t < 0.07f || t > 0.95f) ? kStem : lit(p);
  };
  return {{body, tipped}};
}

Figure Pear(const Look& look) {
  const Color green{200, 215, 70}, blush{235, 125, 60};
  const Shape body = [](Vec2 p) {
    // Two circles, a wide bottom and a narrow top, are blended over 4.5 px to make the pear's
    // neck.
    return SmoothUnion(Circle(p, {16, 21}, 8.8f), Circle(p, {16, 11}, 5.2f), 4.5f);
  };
  const Paint lit = Lit(look, green, {16, 19}, 12);
  const bool smooth = look.smooth;
  const Paint blushed = [=](Vec2 p) {
    const Color c = lit(p);
    if (!smooth) return c;
    // The blush is strongest at (21, 22) and fades to nothing 6.5 px away, blending in at up to
    // 60%.
    const float k = std::max(0.0f, 1 - Length(p - Vec2{21, 22}) / 6.5f);
    return Mix(c, blush, 0.6f * k);
  };
  return {{body, Rimmed(look, blushed, body, {120, 130, 30}, 1.6f)},
          Stem({16, 6.5f}, {16, 4}, {18, 2}, 1.0f),
          Leaf(look, {21, 4.5f}, 4.0f, 1.7f, -0.35f)};
}

}  // namespace

Figure Fruit(const Look& look, int level) {
  switch (level) {
    case 1:
      return Cherries(look);
    case 2:
      return Strawberry(look);
    case 3:
      return Orange(look);
    case 4:
      return Apple(look);
    case 5:
      return Melon(look);
    case 6:
      return Grapes(look);
    case 7:
      return Banana(look);
    // Level 8, and any level outside 1..7, gives the pear.
    default:
      return Pear(look);
  }
}

}  // namespace nomlet::art
