/*
 * Two fixed looks, each built once as a function-local static and handed out by reference, and
 * Nearest, which snaps a colour to a palette. The new look's palette is empty, so Nearest leaves
 * its colours unchanged.
 */
#include "look.h"

namespace nomlet::art {

const Look& NewLook() {
  static const Look look = {
      .smooth = true,
      .player = {255, 214, 10},
      .ghosts = {{{236, 28, 36}, {255, 140, 200}, {30, 220, 240}, {255, 150, 30}}},
      .frightened = {36, 48, 210},
      .frightened_face = {255, 205, 180},
      .eye_white = {250, 250, 255},
      .pupil = {24, 40, 150},
      .pill = {255, 196, 160},
      .palette = {},
  };
  return look;
}

const Look& OldLook() {
  // A home-computer palette of sixteen colours.
  static const std::vector<Color> palette = {
      {0, 0, 0},       {255, 255, 255}, {136, 0, 0},     {170, 255, 238},
      {204, 68, 204},  {0, 204, 85},    {0, 0, 170},     {238, 238, 119},
      {221, 136, 85},  {102, 68, 0},    {255, 119, 119}, {51, 51, 51},
      {119, 119, 119}, {170, 255, 102}, {0, 136, 255},   {187, 187, 187},
  };
  // Holds its own copy of the sixteen-colour palette.
  static const Look look = {
      .smooth = false,
      .player = {238, 238, 119},
      .ghosts = {{{255, 119, 119}, {204, 68, 204}, {170, 255, 102}, {221, 136, 85}}},
      .frightened = {0, 0, 170},
      .frightened_face = {255, 255, 255},
      .eye_white = {255, 255, 255},
      .pupil = {0, 0, 170},
      .pill = {187, 187, 187},
      .palette = palette,
  };
  return look;
}

Color Nearest(const std::vector<Color>& palette, Color c) {
  if (palette.empty()) return c;
  Color best = palette.front();
  // Far above the largest possible score of 9 x 255^2, so the first entry always wins its
  // comparison; the strict < keeps the earlier entry on ties.
  float best_d = 1e30f;
  for (const Color& p : palette) {
    // Weighted towards green, as the eye is.
    const float dr = p.r - c.r, dg = p.g - c.g, db = p.b - c.b;
    // Example: c = (10, 10, 10) scores 900 against black and 15129 against (51, 51, 51), so black
    // is chosen.
    const float d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < best_d) best_d = d, best = p;
  }
  return best;
}

}  // namespace nomlet::art
