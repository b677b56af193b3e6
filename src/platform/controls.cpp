/*
 * Holds the state of picture boxes, labels and timers, and reports every visible change to the
 * owning Form through MarkDirty. MarkDirty records changes as 16-pixel tiles, which TakeDirty
 * later merges into rectangles for the backend to redraw. Drawing into a box goes through BitBlt
 * or SaveAndDrawMasked, which report only what they changed through Touch. A timer keeps the
 * moment it was enabled and its next due time on a fixed grid. Form::NextTimer picks the earliest
 * enabled timer for the backend's loop.
 */
#include "controls.h"

#include <utility>

#include "platform.h"

namespace plat {

// ---- PictureBox ----

void PictureBox::Design(Form* owner, Rect bounds, Pixel back_color, bool visible, bool auto_size) {
  owner_ = owner;
  bounds_ = bounds;
  back_color_ = back_color;
  visible_ = visible;
  auto_size_ = auto_size;
  picture_ = Image();
  image_ = Image(bounds.w, bounds.h, back_color);
  if (owner_) owner_->MarkDirty(bounds_);
}

void PictureBox::SetPicture(const Image& picture) {
  picture_ = picture;
  if (auto_size_) {
    // The old bounds are marked before the resize, so any part a shrinking box leaves uncovered
    // gets redrawn. Cls then marks the new size through Touch.
    if (owner_) owner_->MarkDirty(bounds_);
    bounds_.w = picture.Width();
    bounds_.h = picture.Height();
  }
  Cls();
}

void PictureBox::Cls() {
  // A picture of exactly the box's size replaces the image outright, with no fill and no copy.
  if (picture_.Width() == bounds_.w && picture_.Height() == bounds_.h) {
    image_ = picture_;  // covers the whole box: shared until drawn into
    Touch({0, 0, bounds_.w, bounds_.h});
    return;
  }
  // A new image is made only when the size differs; otherwise the existing one is refilled in
  // place.
  if (image_.Width() != bounds_.w || image_.Height() != bounds_.h) {
    image_ = Image(bounds_.w, bounds_.h, back_color_);
  } else {
    image_.Fill(back_color_);
  }
  if (!picture_.Empty()) {
    plat::BitBlt(image_, 0, 0, picture_.Width(), picture_.Height(), picture_, 0, 0, SRCCOPY);
  }
  Touch({0, 0, bounds_.w, bounds_.h});
}

// What the box's drawing changed is shown when the running handler returns; the backend
// presents it then, so there is nothing more to do here.
void PictureBox::Refresh() {}

void PictureBox::SetVisible(bool v) {
  // Setting the same value marks nothing dirty.
  if (v == visible_) return;
  visible_ = v;
  if (owner_) owner_->MarkDirty(bounds_);
}

void PictureBox::SetLeft(int x) {
  if (x == bounds_.x) return;
  // Both the old and the new position are marked, so the place the box left is redrawn as well as
  // where it lands. A hidden box needs neither.
  if (owner_ && visible_) owner_->MarkDirty(bounds_);
  bounds_.x = x;
  if (owner_ && visible_) owner_->MarkDirty(bounds_);
}

void PictureBox::Touch(Rect r) {
  // r is shifted from box to window coordinates: for a box at (100, 50), r (2, 3, 8, 8) marks
  // (102, 53, 8, 8).
  if (!owner_ || !visible_ || r.Empty()) return;
  owner_->MarkDirty({bounds_.x + r.x, bounds_.y + r.y, r.w, r.h});
}

Rect BitBlt(PictureBox& dst, int dx, int dy, int w, int h, const PictureBox& src, int sx, int sy,
            RasterOp op) {
  // Only the rectangle the copy actually changed, as returned after clipping, is reported.
  const Rect done = plat::BitBlt(dst.Surface(), dx, dy, w, h, src.Surface(), sx, sy, op);
  dst.Touch(done);
  return done;
}

void SaveAndDrawMasked(PictureBox& save, int bx, int by, PictureBox& dst, int dx, int dy, int w,
                       int h, const PictureBox& src, int mx, int my, int px, int py) {
  // When the one-pass draw returns false, the three BitBlts below do the same work with clipping.
  // Their order matters: the covered pixels must be saved before dst is drawn over.
  if (SaveAndDrawMasked(save.Surface(), bx, by, dst.Surface(), dx, dy, w, h, src.Surface(), mx, my,
                        px, py)) {
    save.Touch({bx, by, w, h});
    dst.Touch({dx, dy, w, h});
    return;
  }
  BitBlt(save, bx, by, w, h, dst, dx, dy, SRCCOPY);
  BitBlt(dst, dx, dy, w, h, src, mx, my, SRCAND);
  BitBlt(dst, dx, dy, w, h, src, px, py, SRCPAINT);
}

// ---- Label ----

void Label::Design(Form* owner, PictureBox* container, Rect bounds, const Look& look, bool visible,
                   std::string caption) {
  owner_ = owner;
  container_ = container;
  bounds_ = bounds;
  look_ = look;
  visible_ = visible;
  caption_ = std::move(caption);
  // Drops the rendered text so that Text() renders the new caption.
  text_ready_ = false;
  Changed();
}

void Label::SetCaption(std::string text) {
  // An unchanged caption keeps its rendered text and marks nothing dirty.
  if (text == caption_) return;
  caption_ = std::move(text);
  text_ready_ = false;
  Changed();
}

void Label::SetForeColor(Pixel c) {
  // The rendered text is kept because the mask holds only alpha; the colour is applied when the
  // label is drawn.
  if (c == look_.fore) return;
  look_.fore = c;
  Changed();
}

void Label::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Changed();
}

void Label::Refresh() {}

Rect Label::WindowBounds() const {
  if (!container_) return bounds_;
  // The label's position is added to its container's: a label at (4, 2) in a box at (100, 50) lies
  // at (104, 52).
  return {container_->Left() + bounds_.x, container_->Top() + bounds_.y, bounds_.w, bounds_.h};
}

bool Label::Shown() const {
  return visible_ && (!container_ || container_->Visible());
}

const TextMask& Label::Text() const {
  // Rendered on the first call after a caption change; the members are mutable so that const
  // callers can fill the cache.
  if (!text_ready_) {
    text_ = RenderText(caption_, look_.font_px);
    text_ready_ = true;
  }
  return text_;
}

void Label::Changed() {
  if (owner_) owner_->MarkDirty(WindowBounds());
}

// ---- Timer ----

void Timer::Design(int interval_ms, bool enabled, std::function<void()> handler) {
  interval_ms_ = interval_ms;
  handler_ = std::move(handler);
  // enabled_ is forced false first, so SetEnabled does not return early and always sets the start
  // and due times for an enabled timer.
  enabled_ = false;
  SetEnabled(enabled);
}

void Timer::SetEnabled(bool on) {
  // Enabling a timer that already runs keeps its grid.
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    start_ = Now();
    // The first due time is one interval after enabling: enabled at 1,000,000 with 50 ms gives
    // 1,050,000.
    due_ = start_ + static_cast<Micros>(interval_ms_) * 1000;
  }
}

void Timer::Fire(Micros now) {
  const Micros period = static_cast<Micros>(interval_ms_) * 1000;
  if (period > 0) {
    // Grid points that passed while other work ran are not made up.
    due_ = start_ + ((now - start_) / period + 1) * period;
  } else {
    // A zero interval leaves the timer due again at once.
    due_ = now;
  }
  // The due time is set before the handler runs, so a handler that disables and then re-enables
  // the timer keeps its new grid.
  if (handler_) handler_();
}

// ---- Form ----

void Form::MarkDirty(Rect r) {
  r = Intersect(r, {0, 0, kWidth, kHeight});
  if (r.Empty()) return;
  // These are the last tiles the rectangle touches: x 20 and width 20 give tiles 1 through (39 /
  // 16) = 2.
  const int tx1 = (r.x + r.w - 1) / kTile, ty1 = (r.y + r.h - 1) / kTile;
  for (int ty = r.y / kTile; ty <= ty1; ++ty) {
    for (int tx = r.x / kTile; tx <= tx1; ++tx) dirty_[ty * kTilesX + tx] = true;
  }
  dirty_any_ = true;
}

std::vector<Rect> Form::TakeDirty() {
  std::vector<Rect> rects;
  if (!dirty_any_) return rects;
  // For each tile column, the rectangle whose run of tiles starts there and reaches down to
  // the tile row before this one (-1: none); the same run on this row extends it.
  std::array<int, kTilesX> above;
  above.fill(-1);
  for (int ty = 0; ty < kTilesY; ++ty) {
    std::array<int, kTilesX> here;
    here.fill(-1);
    for (int tx = 0; tx < kTilesX;) {
      if (!dirty_[ty * kTilesX + tx]) {
        ++tx;
        continue;
      }
      // The run's tiles are cleared as it is scanned, so TakeDirty leaves no tile marked.
      const int start = tx;
      while (tx < kTilesX && dirty_[ty * kTilesX + tx]) dirty_[ty * kTilesX + tx++] = false;
      const int width = (tx - start) * kTile;
      const int joined = above[start];
      // A run joins the rectangle above only when it starts in the same column and has the same
      // width: tiles 2 to 4 on rows 0 and 1 give one 48 x 32 rectangle.
      if (joined >= 0 && rects[joined].w == width) {
        rects[joined].h += kTile;
        here[start] = joined;
      } else {
        here[start] = static_cast<int>(rects.size());
        rects.push_back({start * kTile, ty * kTile, width, kTile});
      }
    }
    // Only this row's runs carry over, so a run extends a rectangle only when that rectangle
    // reached the row directly above.
    above = here;
  }
  // Trims the last tile row to the window's height: 553 / 16 rounds up to 35 rows, which reach
  // 560.
  for (Rect& r : rects) r = Intersect(r, {0, 0, kWidth, kHeight});
  dirty_any_ = false;
  return rects;
}

Timer* Form::NextTimer() const {
  Timer* best = nullptr;
  for (Timer* t : timers) {
    // The strict < keeps the earlier timer in the list when two are due at the same time.
    if (t->Enabled() && (!best || t->Due() < best->Due())) best = t;
  }
  return best;
}

}  // namespace plat
