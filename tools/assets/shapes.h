// 2-D points and signed distances: negative inside a shape, positive outside.
// Combinations by min/max keep the sign exact, which is all the painter needs,
// and the distance roughly right, which is enough for rims and outlines.
#pragma once

#include <algorithm>
#include <cmath>

namespace nomlet::art {

struct Vec2 {
  float x = 0, y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
};

inline float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
  return std::sqrt(Dot(a, a));
}

// The point as seen from a frame turned by `radians` about `centre`.
inline Vec2 Unrotate(Vec2 p, Vec2 centre, float radians) {
  const Vec2 d = p - centre;
  const float c = std::cos(radians), s = std::sin(radians);
  return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

inline float Circle(Vec2 p, Vec2 centre, float radius) {
  return Length(p - centre) - radius;
}

// Exact on the axes, close enough elsewhere for the small ellipses painted here.
inline float Ellipse(Vec2 p, Vec2 centre, float rx, float ry) {
  const Vec2 d = p - centre;
  const float k = std::sqrt((d.x * d.x) / (rx * rx) + (d.y * d.y) / (ry * ry));
  return (k - 1) * std::min(rx, ry);
}

// An ellipse turned by `radians`.
inline float TiltedEllipse(Vec2 p, Vec2 centre, float rx, float ry, float radians) {
  return Ellipse(Unrotate(p, centre, radians), {0, 0}, rx, ry);
}

// An axis-aligned box given by its centre and half sizes, corners rounded by `round`.
inline float Box(Vec2 p, Vec2 centre, Vec2 half, float round = 0) {
  const float qx = std::abs(p.x - centre.x) - half.x + round;
  const float qy = std::abs(p.y - centre.y) - half.y + round;
  const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - round;
}

// A stroke of the given radius along the segment a-b.
inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a, ba = b - a;
  const float t = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return Length(pa - ba * t) - radius;
}

// Quadratic Bezier stroke from a to c bending towards b, followed in straight pieces.
inline float Curve(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float radius, int pieces = 8) {
  float best = 1e9f;
  Vec2 prev = a;
  for (int i = 1; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / pieces;
    const Vec2 next = a * ((1 - t) * (1 - t)) + b * (2 * (1 - t) * t) + c * (t * t);
    best = std::min(best, Capsule(p, prev, next, radius));
    prev = next;
  }
  return best;
}

inline float Union(float a, float b) {
  return std::min(a, b);
}
inline float Intersect(float a, float b) {
  return std::max(a, b);
}
inline float Subtract(float a, float b) {
  return std::max(a, -b);
}

// A union that fills in the crease between the two shapes over a width of about k.
inline float SmoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

// Sign only: inside (-1) the wedge with its tip at `apex`, opening towards `dir`
// (a unit vector) with the given half angle.
inline float Wedge(Vec2 p, Vec2 apex, Vec2 dir, float half_angle) {
  const Vec2 d = p - apex;
  const float len = Length(d);
  if (len == 0 || half_angle <= 0) return 1;
  return Dot(d, dir) / len > std::cos(half_angle) ? -1.0f : 1.0f;
}

}  // namespace nomlet::art
