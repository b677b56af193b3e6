// Showing the window at a whole-number multiple of its size on large screens, each pixel of
// the game a sharp square of screen pixels.
#pragma once

#include <cstddef>

#include "image.h"

namespace plat {

constexpr int kMaxScale = 8;

// The scale for a window of window_w x window_h on a display whose usable area (without
// panels and docks) is usable_w x usable_h: `forced` when it holds a whole number from 1 to
// kMaxScale (the environment's NOMLET_SCALE), otherwise the largest whole multiple of the
// window that fits inside the usable area, and 1 when not even twice the window fits or
// the area is unknown (zero).
int ChooseScale(int window_w, int window_h, int usable_w, int usable_h, const char* forced);

// Where a frame of frame_w x frame_h goes on an area of area_w x area_h (the window's
// surface: the window itself, or the whole screen in full screen): at the largest whole
// multiple that fits, at least 1, centred; the rest of the area stays black. A frame larger
// than the area keeps its top left corner at the area's.
struct Placement {
  int scale = 1;
  int x = 0;  // the frame's top left corner on the area
  int y = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};
Placement PlaceFrame(int frame_w, int frame_h, int area_w, int area_h);

// Copies the rectangle r of src to dst at n times its size, nearest neighbour: the pixel
// (x, y) fills the n x n block at (n x, n y). Both point at their pixel (0, 0), strides are
// in pixels; r must lie inside src and its blocks inside dst.
void ScaleUp(const Pixel* src, std::ptrdiff_t src_stride, Rect r, int n, Pixel* dst,
             std::ptrdiff_t dst_stride);

// The same between images, r clipped to src and to what dst holds at n times; returns the
// part of dst written (empty when nothing was).
Rect ScaleUp(const Image& src, Rect r, int n, Image& dst);

}  // namespace plat
