#include "image.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace plat {
namespace {

// Rows of pixels combined by one raster operation. The rows never overlap here (a copy
// within one image goes through a scratch copy). Sprite-sized rows get loops of fixed
// length, and on x86 each function is built for AVX2 as well as the baseline, chosen at load
// time.
struct Rows {
  Pixel* dst;
  std::size_t dst_stride;
  const Pixel* src;
  std::size_t src_stride;
  int w, h;
};

template <typename Op>
inline void Combine(const Rows& r, Op op) {
  const auto run = [&](int n) {
    for (int y = 0; y < r.h; ++y) {
      Pixel* __restrict d = r.dst + y * r.dst_stride;
      const Pixel* __restrict s = r.src + y * r.src_stride;
      for (int x = 0; x < n; ++x) d[x] = op(d[x], s[x]);
    }
  };
  if (r.w == 32) {
    run(32);
  } else if (r.w == 16) {
    run(16);
  } else {
    run(r.w);
  }
}

#if defined(__x86_64__) || defined(__i386__)
#define NOMLET_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define NOMLET_CLONES
#endif

NOMLET_CLONES void CopyRows(const Rows& r) {
  Combine(r, [](Pixel, Pixel s) { return s; });
}
NOMLET_CLONES void AndRows(const Rows& r) {
  Combine(r, [](Pixel d, Pixel s) { return d & s; });
}
NOMLET_CLONES void OrRows(const Rows& r) {
  Combine(r, [](Pixel d, Pixel s) { return d | s; });
}

// Eight pixels at a time: one AVX2 register, or two of the baseline's. Loaded and stored
// through memcpy, so that the rows need no alignment and the compiler no checks for
// overlapping rows. The vectors pass only between functions of this file, all inlined into
// the same function, so the baseline's way of passing them (which GCC warns differs from
// AVX's) never meets the other.
#pragma GCC diagnostic ignored "-Wpsabi"
using Pixels8 = Pixel __attribute__((vector_size(32)));

inline Pixels8 Load8(const Pixel* p) {
  Pixels8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store8(Pixel* p, Pixels8 v) {
  std::memcpy(p, &v, sizeof v);
}

// The rows of a masked draw (see SaveAndDrawMasked): each destination pixel goes to the
// save rows, then takes the mask's AND and the picture's OR.
struct MaskedRows {
  Pixel* save;
  std::size_t save_stride;
  Pixel* dst;
  std::size_t dst_stride;
  const Pixel* mask;
  const Pixel* picture;
  std::size_t src_stride;
  int w, h;
};

NOMLET_CLONES void SaveMaskPaintRows(const MaskedRows& rows) {
  const MaskedRows r = rows;  // a copy that the stores to the pixels cannot change
  if (r.w == 32) {
    for (int y = 0; y < r.h; ++y) {
      Pixel* b = r.save + y * r.save_stride;
      Pixel* d = r.dst + y * r.dst_stride;
      const Pixel* m = r.mask + y * r.src_stride;
      const Pixel* p = r.picture + y * r.src_stride;
      for (int x = 0; x < 32; x += 8) {
        const Pixels8 under = Load8(d + x);
        Store8(b + x, under);
        Store8(d + x, (under & Load8(m + x)) | Load8(p + x));
      }
    }
    return;
  }
  const auto run = [&](int n) {
    for (int y = 0; y < r.h; ++y) {
      Pixel* __restrict b = r.save + y * r.save_stride;
      Pixel* __restrict d = r.dst + y * r.dst_stride;
      const Pixel* __restrict m = r.mask + y * r.src_stride;
      const Pixel* __restrict p = r.picture + y * r.src_stride;
      for (int x = 0; x < n; ++x) {
        const Pixel under = d[x];
        b[x] = under;
        d[x] = (under & m[x]) | p[x];
      }
    }
  };
  run(r.w);
}

bool Inside(const Image& image, int x, int y, int w, int h) {
  return x >= 0 && y >= 0 && w <= image.Width() - x && h <= image.Height() - y;
}

}  // namespace

Rect Intersect(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Image::Image(int width, int height, Pixel fill)
    : w_(std::max(width, 0)),
      h_(std::max(height, 0)),
      px_(std::make_shared<std::vector<Pixel>>(
          static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), fill)) {}

const std::shared_ptr<std::vector<Pixel>>& Image::NoPixels() {
  // Shared by every image made empty; never written, as it has no pixels.
  static const auto none = std::make_shared<std::vector<Pixel>>();
  return none;
}

void Image::Unshare() {
  px_ = std::make_shared<std::vector<Pixel>>(*px_);
}

Pixel Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return (*px_)[static_cast<std::size_t>(y) * w_ + x];
}

void Image::Set(int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Own()[static_cast<std::size_t>(y) * w_ + x] = p;
}

void Image::Fill(Pixel p) {
  if (px_.use_count() != 1) {
    px_ = std::make_shared<std::vector<Pixel>>(px_->size(), p);
    return;
  }
  std::fill(px_->begin(), px_->end(), p);
}

void Image::FillRect(Rect r, Pixel p) {
  r = Intersect(r, {0, 0, w_, h_});
  for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(y) + r.x, r.w, p);
}

Rect BitBlt(Image& dst, int dx, int dy, int w, int h, const Image& src, int sx, int sy,
            RasterOp op) {
  // Clip the source rectangle to the source, then the destination to the destination,
  // moving both corners together.
  if (sx < 0) dx -= sx, w += sx, sx = 0;
  if (sy < 0) dy -= sy, h += sy, sy = 0;
  if (dx < 0) sx -= dx, w += dx, dx = 0;
  if (dy < 0) sy -= dy, h += dy, dy = 0;
  w = std::min({w, src.Width() - sx, dst.Width() - dx});
  h = std::min({h, src.Height() - sy, dst.Height() - dy});
  if (w <= 0 || h <= 0) return {};

  // A copy within one image may overlap: take the source rows first.
  const Image* from = &src;
  std::optional<Image> scratch;
  int fx = sx, fy = sy;
  if (&src == &dst) {
    scratch.emplace(w, h);
    for (int y = 0; y < h; ++y) std::memcpy(scratch->Row(y), src.Row(sy + y) + sx, w * 4);
    from = &*scratch;
    fx = fy = 0;
  }

  const Rows rows{dst.Row(dy) + dx,
                  static_cast<std::size_t>(dst.Width()),
                  from->Row(fy) + fx,
                  static_cast<std::size_t>(from->Width()),
                  w,
                  h};
  switch (op) {
    case SRCCOPY:
      CopyRows(rows);
      break;
    case SRCAND:
      AndRows(rows);
      break;
    case SRCPAINT:
      OrRows(rows);
      break;
  }
  return {dx, dy, w, h};
}

bool SaveAndDrawMasked(Image& save, int bx, int by, Image& dst, int dx, int dy, int w, int h,
                       const Image& src, int mx, int my, int px, int py) {
  if (w <= 0 || h <= 0 || &save == &dst || &save == &src || &dst == &src) return false;
  if (!Inside(save, bx, by, w, h) || !Inside(dst, dx, dy, w, h) || !Inside(src, mx, my, w, h) ||
      !Inside(src, px, py, w, h)) {
    return false;
  }
  SaveMaskPaintRows({save.Row(by) + bx, static_cast<std::size_t>(save.Width()), dst.Row(dy) + dx,
                     static_cast<std::size_t>(dst.Width()), src.Row(my) + mx, src.Row(py) + px,
                     static_cast<std::size_t>(src.Width()), w, h});
  return true;
}

}  // namespace plat
