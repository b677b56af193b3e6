/*
 * Fits the game's frame to the screen by whole-number factors: ChooseScale picks the window's
 * factor, PlaceFrame centres a frame in an area, and ScaleUp copies a rectangle enlarged by n,
 * each pixel becoming an n x n block.
 */
#include "platform/scale.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

int ChooseScale(int window_w, int window_h, int usable_w, int usable_h, const char* forced) {
  if (forced != nullptr && *forced != '\0') {
    char* end = nullptr;
    const long n = std::strtol(forced, &end, 10);
    // The forced value counts only when the whole string is a number from 1 to kMaxScale;
    // otherwise the fit is computed.
    if (*end == '\0' && n >= 1 && n <= kMaxScale) return static_cast<int>(n);
  }
  if (window_w <= 0 || window_h <= 0 || usable_w <= 0 || usable_h <= 0) return 1;
  const int fits = std::min(usable_w / window_w, usable_h / window_h);
  return std::clamp(fits, 1, kMaxScale);
}

Placement PlaceFrame(int frame_w, int frame_h, int area_w, int area_h) {
  if (frame_w <= 0 || frame_h <= 0) return {};
  // Example: a 320 x 200 frame in a 1000 x 700 area gives n 3 and offsets 20 and 50; an area too
  // small still gets n 1 at offset 0.
  const int n = std::max(1, std::min(area_w / frame_w, area_h / frame_h));
  return {n, std::max(0, (area_w - frame_w * n) / 2), std::max(0, (area_h - frame_h * n) / 2)};
}

void ScaleUp(const Pixel* src, std::ptrdiff_t src_stride, Rect r, int n, Pixel* dst,
             std::ptrdiff_t dst_stride) {
  const std::size_t row_bytes = static_cast<std::size_t>(r.w) * n * sizeof(Pixel);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Pixel* from = src + y * src_stride + r.x;
    Pixel* first = dst + static_cast<std::ptrdiff_t>(y) * n * dst_stride +
                   static_cast<std::ptrdiff_t>(r.x) * n;
    Pixel* to = first;
    for (int x = 0; x < r.w; ++x, to += n) std::fill_n(to, n, from[x]);
    // The block's other rows are the same as its first.
    for (int i = 1; i < n; ++i) std::memcpy(first + i * dst_stride, first, row_bytes);
  }
}

Rect ScaleUp(const Image& src, Rect r, int n, Image& dst) {
  if (n < 1) return {};
  r = Intersect(r, {0, 0, src.Width(), src.Height()});
  // Clipped so that r scaled by n stays inside dst.
  r = Intersect(r, {0, 0, dst.Width() / n, dst.Height() / n});
  if (r.Empty()) return {};
  ScaleUp(src.Row(0), src.Width(), r, n, dst.Row(0), dst.Width());
  return {r.x * n, r.y * n, r.w * n, r.h * n};
}

}  // namespace plat
