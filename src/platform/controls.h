// The window's controls: picture boxes with persistent images, labels and timers.
// They hold state only; the backend shows them and runs the timers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image.h"
#include "text.h"

namespace plat {

class Form;
class PictureBox;

enum class Align { Left, Right, Center };

// A picture box. Its persistent image keeps what is drawn into it; Picture() is the
// background picture it was last given, without the drawing done since.
class PictureBox {
 public:
  // Design-time set-up; the image is cleared to the background colour.
  void Design(Form* owner, Rect bounds, Pixel back_color, bool visible, bool auto_size = false);

  // Replaces the whole image. The box takes the picture's size when it sizes itself,
  // otherwise the picture is drawn at its top left on the background colour and cut
  // off at the box's edges.
  void SetPicture(const Image& picture);
  const Image& Picture() const { return picture_; }
  void Cls();      // back to the background picture, or the background colour without one
  void Refresh();  // show the persistent image now
  void SetVisible(bool v);
  bool Visible() const { return visible_; }
  void SetLeft(int x);
  int Left() const { return bounds_.x; }
  int Top() const { return bounds_.y; }
  int Width() const { return bounds_.w; }
  int Height() const { return bounds_.h; }
  Rect Bounds() const { return bounds_; }

  Image& Surface() { return image_; }
  const Image& Surface() const { return image_; }
  // Reports a change of the persistent image inside r (box coordinates).
  void Touch(Rect r);

 private:
  Form* owner_ = nullptr;
  Rect bounds_;
  Pixel back_color_ = 0;
  bool visible_ = false;
  bool auto_size_ = false;
  Image picture_;
  Image image_;
};

// Rectangle copy between the persistent images of two picture boxes.
Rect BitBlt(PictureBox& dst, int dx, int dy, int w, int h, const PictureBox& src, int sx, int sy,
            RasterOp op);

// A sprite drawn with what it covers kept: what
//   BitBlt(save, bx, by, w, h, dst, dx, dy, SRCCOPY);
//   BitBlt(dst, dx, dy, w, h, src, mx, my, SRCAND);
//   BitBlt(dst, dx, dy, w, h, src, px, py, SRCPAINT);
// do, in one pass over the pixels where nothing needs clipping.
void SaveAndDrawMasked(PictureBox& save, int bx, int by, PictureBox& dst, int dx, int dy, int w,
                       int h, const PictureBox& src, int mx, int my, int px, int py);

// A frameless text label. Text is UTF-8.
class Label {
 public:
  struct Look {
    Pixel fore = Rgb(0, 0, 0);
    Pixel back = Rgb(0, 0, 0);
    bool transparent = false;
    Align align = Align::Left;
    int font_px = 24;  // the font's em height in pixels
  };
  void Design(Form* owner, PictureBox* container, Rect bounds, const Look& look, bool visible,
              std::string caption);

  void SetCaption(std::string text);
  const std::string& Caption() const { return caption_; }
  void SetForeColor(Pixel c);
  Pixel ForeColor() const { return look_.fore; }
  void SetVisible(bool v);
  bool Visible() const { return visible_; }
  void Refresh();

  const Look& Style() const { return look_; }
  Rect Bounds() const { return bounds_; }               // relative to its container
  PictureBox* Container() const { return container_; }  // nullptr: the window itself
  Rect WindowBounds() const;
  bool Shown() const;  // visible, and so is its container

  // The caption rendered in the label's font, kept until the caption changes.
  const TextMask& Text() const;

 private:
  void Changed();
  Form* owner_ = nullptr;
  PictureBox* container_ = nullptr;
  Rect bounds_;
  Look look_;
  bool visible_ = false;
  std::string caption_;
  mutable bool text_ready_ = false;
  mutable TextMask text_;
};

using Micros = std::int64_t;

// A timer: while enabled it falls due on the grid T + I, T + 2I, ... from the moment T it
// was enabled. Its handler runs on the window's thread, one handler at a time.
class Timer {
 public:
  void Design(int interval_ms, bool enabled, std::function<void()> handler);
  void SetEnabled(bool on);  // enabling a running timer changes nothing
  bool Enabled() const { return enabled_; }
  int Interval() const { return interval_ms_; }

  // For the backend's loop.
  Micros Due() const { return due_; }
  // Runs the handler; the next due time is the first grid point after now.
  void Fire(Micros now);

 private:
  int interval_ms_ = 0;
  bool enabled_ = false;
  Micros start_ = 0, due_ = 0;
  std::function<void()> handler_;
};

// The one window: its controls in the window's order, and the region that changed since
// the backend last showed it.
class Form {
 public:
  static constexpr int kWidth = 448;
  static constexpr int kHeight = 553;

  virtual ~Form() = default;
  virtual void Form_Load() = 0;
  virtual void Form_KeyDown(std::int16_t key_code, std::int16_t shift) = 0;

  // Controls in the window's order; later picture boxes lie above earlier ones, and all
  // picture boxes lie above the window's own labels.
  std::vector<PictureBox*> boxes;
  std::vector<Label*> labels;
  std::vector<Timer*> timers;  // ties between due timers go to the earlier one

  // The region that changed since the last TakeDirty(), kept as 16 x 16 tiles of the
  // window; TakeDirty() gives it as rectangles: runs of tiles on a tile row, each joined with
  // the same runs on the rows below it.
  void MarkDirty(Rect r);
  bool Dirty() const { return dirty_any_; }
  std::vector<Rect> TakeDirty();

  // The earliest due timer, or nullptr when none runs.
  Timer* NextTimer() const;

 private:
  static constexpr int kTile = 16;
  static constexpr int kTilesX = (kWidth + kTile - 1) / kTile;
  static constexpr int kTilesY = (kHeight + kTile - 1) / kTile;
  std::array<bool, kTilesX * kTilesY> dirty_{};
  bool dirty_any_ = false;
};

}  // namespace plat
