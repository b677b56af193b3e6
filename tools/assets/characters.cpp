/*
 * Builds the character and pill figures as layers of signed-distance shapes, in 32x32 squares for
 * the characters and 16x16 for the pills. Each figure starts with a body layer painted by Lit,
 * usually wrapped in Rimmed, and eyes or a mouth are pushed after it so Render draws them on top.
 * Look.smooth chooses the style: smooth makes round, shaded shapes, and blocky makes square eyes
 * aligned to 2x2 blocks with flat paint. DirVector turns a direction 0..3 into a unit step that
 * shifts the eyes, the mouth and the player's open wedge.
 */
#include "characters.h"

#include <numbers>

namespace nomlet::art {
namespace {

constexpr Vec2 kCentre{16, 16};
constexpr float kPi = std::numbers::pi_v<float>;

// Body of a ghost: a dome over a skirt whose hem is a row of rounded feet (smooth
// look) or of pointed ones (blocky look).
float GhostBody(Vec2 p, bool smooth) {
  constexpr float kLeft = 2.5f, kRight = 29.5f, kShoulder = 15.5f;
  const float dome = Circle(p, {16, kShoulder}, 13.5f);
  constexpr float kFeet = 4, kFoot = (kRight - kLeft) / kFeet;
  // Maps the position across each foot (27 / 4 = 6.75 px wide) to -1..1. Points left of kLeft are
  // clamped to the first foot's left edge.
  const float u = std::fmod(std::max(p.x - kLeft, 0.0f), kFoot) / kFoot * 2 - 1;  // -1..1
  // A smooth hem bulges down to 29.8 at each foot's centre. A blocky hem is a zigzag from 26 at a
  // foot's edges to 30 at its middle.
  const float hem = smooth ? 25.0f + 4.8f * std::sqrt(std::max(0.0f, 1 - 1.45f * u * u))
                           : 30.0f - 4.0f * std::abs(u);
  // The largest of the four edge distances is negative only inside the box from kLeft to kRight,
  // between the shoulder and the hem.
  const float skirt = std::max({kLeft - p.x, p.x - kRight, kShoulder - p.y, p.y - hem});
  return Union(dome, skirt);
}

Shape BodyShape(const Look& look) {
  const bool smooth = look.smooth;
  return [smooth](Vec2 p) { return GhostBody(p, smooth); };
}

// A rectangle of whole 2x2 blocks: left, top, width and height in pixels, all even.
Shape BlockRect(int x, int y, int w, int h) {
  const Vec2 centre{x + w / 2.0f, y + h / 2.0f}, half{w / 2.0f, h / 2.0f};
  return [=](Vec2 p) { return Box(p, centre, half); };
}

// Whites and pupils, both looking towards dir.
void AddEyes(Figure& figure, const Look& look, int dir) {
  const Vec2 v = DirVector(dir);
  if (!look.smooth) {
    // Square eyes on the block grid: 8x10 whites with 4x4 pupils at the side looking.
    const int dx = static_cast<int>(v.x) * 2, dy = static_cast<int>(v.y) * 2;
    // Places the 4x4 pupil within the 8x10 white: x is 0 when looking left, 4 when looking right,
    // 2 otherwise; y is 0 up, 6 down, 4 sideways.
    const int px = dir == 2 ? 0 : dir == 3 ? 4 : 2, py = dir == 0 ? 0 : dir == 1 ? 6 : 4;
    for (int x : {6, 18}) {
      figure.push_back({BlockRect(x + dx, 8 + dy, 8, 10), Flat(look.eye_white)});
      figure.push_back({BlockRect(x + dx + px, 8 + dy + py, 4, 4), Flat(look.pupil)});
    }
    return;
  }
  for (float side : {-1.0f, 1.0f}) {
    // The smooth whites sit at x 10.5 and 21.5, pushed 1.5 px towards dir, and the pupils go
    // further in the same direction.
    const Vec2 white = Vec2{16 + side * 5.5f, 13} + v * 1.5f;
    const Vec2 pupil = white + Vec2{v.x * 2.2f, v.y * 2.6f};
    const Shape white_shape = [=](Vec2 p) { return Ellipse(p, white, 4.2f, 5.2f); };
    figure.push_back(
        {white_shape, Rimmed(look, Flat(look.eye_white), white_shape, {190, 200, 230}, 1.5f)});
    // Intersecting with the white keeps the pupil from showing outside the eye.
    figure.push_back({[=](Vec2 p) { return Intersect(Circle(p, pupil, 2.5f), white_shape(p)); },
                      Lit(look, look.pupil, pupil, 2.5f)});
  }
}

}  // namespace

Vec2 DirVector(int dir) {
  switch (dir) {
    case 0:
      return {0, -1};
    case 1:
      return {0, 1};
    case 2:
      return {-1, 0};
    // Every value other than 0, 1 and 2 gives right.
    default:
      return {1, 0};
  }
}

Figure Ghost(const Look& look, int ghost, int dir) {
  const Color base = look.ghosts[ghost];
  const Shape body = BodyShape(look);
  // The body is the first layer, so the eyes added after it cover it. The rim is the base colour
  // darkened to 55%.
  Figure figure = {{body, Rimmed(look, Lit(look, base, {16, 14}, 15), body, base * 0.55f, 2.0f)}};
  AddEyes(figure, look, dir);
  return figure;
}

Figure FrightenedGhost(const Look& look, int dir) {
  const Shape body = BodyShape(look);
  const Color face = look.frightened_face;
  const Vec2 v = DirVector(dir);
  Figure figure = {{body, Rimmed(look, Lit(look, look.frightened, {16, 14}, 15), body,
                                 look.frightened * 0.5f, 2.0f)}};
  const float eye_r = look.smooth ? 2.1f : 2.0f;
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye = Vec2{16 + side * 4.5f, 12.5f} + v * 1.0f;
    // The eye radius is 2.0 in a blocky look and 2.1 in a smooth one.
    figure.push_back({[=](Vec2 p) { return Circle(p, eye, eye_r); }, Flat(face)});
  }
  // A wobbly zigzag mouth.
  const float stroke = look.smooth ? 0.85f : 1.1f;
  const Vec2 mouth = Vec2{16, 21.5f} + v * 0.8f;
  figure.push_back(
      {[=](Vec2 p) {
         float d = 1e9f;
         // Six 3-px strokes span x -9..+9 around the mouth centre. Each stroke ends at the other's
         // height (±1.3), so they join into a continuous zigzag.
         for (int i = 0; i < 6; ++i) {
           const float x0 = -9 + i * 3.0f;
           const float y0 = (i % 2 == 0) ? 1.3f : -1.3f;
           d = std::min(d, Capsule(p, mouth + Vec2{x0, y0}, mouth + Vec2{x0 + 3, -y0}, stroke));
         }
         return d;
       },
       Flat(face)});
  return figure;
}

Figure Eyes(const Look& look, int dir) {
  Figure figure;
  AddEyes(figure, look, dir);
  return figure;
}

Figure Player(const Look& look, int dir, int frame) {
  // Frame 0 has a half angle of zero, which cuts no wedge and leaves the mouth closed.
  constexpr float kHalfAngles[] = {0, 16, 33, 50};  // degrees
  const float half_angle = kHalfAngles[frame] * kPi / 180;
  const Vec2 v = DirVector(dir);
  // The apex sits 2.5 px behind the centre, so the wedge opens towards dir.
  const Vec2 apex = kCentre - v * 2.5f;
  const Shape body = [=](Vec2 p) {
    return Subtract(Circle(p, kCentre, 13.5f), Wedge(p, apex, v, half_angle));
  };
  // The rim follows the full circle rather than body, so the mouth's cut edges get no rim shading.
  const Shape ball = [](Vec2 p) { return Circle(p, kCentre, 13.5f); };
  Figure figure = {
      {body, Rimmed(look, Lit(look, look.player, kCentre, 13.5f), ball, {235, 140, 0}, 2.5f)}};
  if (look.smooth) {
    // A small eye above the mouth, on the side that is up when the figure is turned
    // to face dir.
    const Vec2 up = dir == 0 ? Vec2{-1, 0} : dir == 1 ? Vec2{1, 0} : Vec2{0, -1};
    const Vec2 eye = kCentre - v * 1.0f + up * 7.0f;
    figure.push_back(
        {[=](Vec2 p) { return Intersect(Circle(p, eye, 1.7f), body(p)); }, Flat({60, 30, 10})});
  }
  return figure;
}

Figure Pill(const Look& look, bool power) {
  const Vec2 centre{8, 8};
  // The light radius is one pixel larger than the pill itself.
  const float radius = power ? 5.75f : 2.1f;
  return {{[=](Vec2 p) { return Circle(p, centre, radius); },
           Lit(look, look.pill, centre, radius + 1)}};
}

}  // namespace nomlet::art
