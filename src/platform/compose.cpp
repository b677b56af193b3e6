#include "compose.h"

namespace plat {
namespace {

Pixel Blend(Pixel under, Pixel over, int alpha) {
  const auto mix = [alpha](int a, int b) { return (b * alpha + a * (255 - alpha) + 127) / 255; };
  return Rgb(mix(RedOf(under), RedOf(over)), mix(GreenOf(under), GreenOf(over)),
             mix(BlueOf(under), BlueOf(over)));
}

void DrawLabel(Image& out, const Label& label, Rect clip) {
  const Rect box = label.WindowBounds();
  if (label.Container()) clip = Intersect(clip, label.Container()->Bounds());
  const Rect area = Intersect(box, clip);
  if (area.Empty()) return;
  const Label::Look& look = label.Style();
  if (!look.transparent) out.FillRect(area, look.back);

  const TextMask& text = label.Text();
  int x0 = box.x;
  if (look.align == Align::Right) x0 = box.x + box.w - text.w;
  if (look.align == Align::Center) x0 = box.x + (box.w - text.w) / 2;
  const Rect drawn = Intersect(area, {x0, box.y, text.w, text.h});
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    const std::uint8_t* a = text.alpha.data() + static_cast<std::size_t>(y - box.y) * text.w;
    Pixel* row = out.Row(y);
    for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
      const int alpha = a[x - x0];
      if (alpha) row[x] = Blend(row[x], look.fore, alpha);
    }
  }
}

}  // namespace

void ComposeWindow(const Form& form, Image& out, Rect region) {
  region = Intersect(region, {0, 0, out.Width(), out.Height()});
  if (region.Empty()) return;
  out.FillRect(region, Rgb(0, 0, 0));
  for (const Label* label : form.labels) {
    if (!label->Container() && label->Shown()) DrawLabel(out, *label, region);
  }
  for (const PictureBox* box : form.boxes) {
    if (!box->Visible()) continue;
    const Rect b = box->Bounds();
    const Rect area = Intersect(region, b);
    if (area.Empty()) continue;
    BitBlt(out, area.x, area.y, area.w, area.h, box->Surface(), area.x - b.x, area.y - b.y,
           SRCCOPY);
    for (const Label* label : form.labels) {
      if (label->Container() == box && label->Visible()) DrawLabel(out, *label, area);
    }
  }
}

Image ComposeWindow(const Form& form) {
  Image out(Form::kWidth, Form::kHeight);
  ComposeWindow(form, out, {0, 0, Form::kWidth, Form::kHeight});
  return out;
}

}  // namespace plat
