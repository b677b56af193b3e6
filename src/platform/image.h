// 32-bit persistent images and the raster copy between them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

// Pixels are 0x00RRGGBB.
using Pixel = std::uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 255) << 16) | (static_cast<Pixel>(g & 255) << 8) |
         static_cast<Pixel>(b & 255);
}
constexpr int RedOf(Pixel p) {
  return static_cast<int>((p >> 16) & 255);
}
constexpr int GreenOf(Pixel p) {
  return static_cast<int>((p >> 8) & 255);
}
constexpr int BlueOf(Pixel p) {
  return static_cast<int>(p & 255);
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The overlap of two rectangles; empty when they do not meet.
Rect Intersect(const Rect& a, const Rect& b);

// Copies of an image share its pixels until one of them changes: the maze picture is held by
// the file cache, the playfield's background and the bare maze's box at once.
class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = 0);
  // Copied, never moved from: a copy only shares the pixels, and every image keeps some.
  Image(const Image&) = default;
  Image& operator=(const Image&) = default;

  int Width() const { return w_; }
  int Height() const { return h_; }
  bool Empty() const { return w_ == 0 || h_ == 0; }

  // Unchecked row access for tight loops; y must be in [0, Height()). A row to write to is
  // written before this image is next copied.
  Pixel* Row(int y) { return Own() + static_cast<std::size_t>(y) * w_; }
  const Pixel* Row(int y) const { return px_->data() + static_cast<std::size_t>(y) * w_; }

  // Checked single-pixel access: outside the image reads 0 and writes nothing.
  Pixel At(int x, int y) const;
  void Set(int x, int y, Pixel p);

  void Fill(Pixel p);
  void FillRect(Rect r, Pixel p);  // clipped
  friend bool operator==(const Image& a, const Image& b) {
    return a.w_ == b.w_ && a.h_ == b.h_ && (a.px_ == b.px_ || *a.px_ == *b.px_);
  }

 private:
  // The pixels, made this image's own first when they are shared.
  Pixel* Own() {
    if (px_.use_count() != 1) Unshare();
    return px_->data();
  }
  void Unshare();

  int w_ = 0, h_ = 0;
  std::shared_ptr<std::vector<Pixel>> px_ = NoPixels();
  static const std::shared_ptr<std::vector<Pixel>>& NoPixels();
};

enum RasterOp { SRCCOPY, SRCAND, SRCPAINT };

// Copies the w x h rectangle at (sx, sy) of src onto (dx, dy) of dst, combined by op.
// The rectangle is clipped to both images, so no call reads or writes outside them;
// the part of the destination that was written is returned (empty when nothing was).
Rect BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy,
            RasterOp op);

// A masked picture drawn with what it covers kept, in one pass over the rectangle: what
//   BitBlt(save, bx, by, w, h, dst, dx, dy, SRCCOPY);
//   BitBlt(dst, dx, dy, w, h, src, mx, my, SRCAND);
//   BitBlt(dst, dx, dy, w, h, src, px, py, SRCPAINT);
// do, pixel for pixel. Does it and gives true only when none of the rectangles needs
// clipping and the three images are distinct; otherwise gives false and changes nothing.
bool SaveAndDrawMasked(Image& save, int bx, int by, Image& dst, int dx, int dy, int w, int h,
                       const Image& src, int mx, int my, int px, int py);

}  // namespace plat
