/*
 * Draws the window's pixels into an image. ComposeWindow clips the region to the image, then looks
 * for the topmost visible picture box that hides the whole region and draws from that box upward.
 * When no box does, it first paints black and the window's own labels. Each visible box is copied
 * where it overlaps the region, and the labels inside it are drawn clipped to that overlap.
 * DrawLabel fills the label's background unless it is transparent, then blends the caption's alpha
 * mask in the label's fore colour.
 */
#include "compose.h"

namespace plat {
namespace {

Pixel Blend(Pixel under, Pixel over, int alpha) {
  // Rounds to the nearest value: under 0, over 255 and alpha 128 give (32640 + 0 + 127) / 255 =
  // 128.
  const auto mix = [alpha](int a, int b) { return (b * alpha + a * (255 - alpha) + 127) / 255; };
  return Rgb(mix(RedOf(under), RedOf(over)), mix(GreenOf(under), GreenOf(over)),
             mix(BlueOf(under), BlueOf(over)));
}

void DrawLabel(Image& out, const Label& label, Rect clip) {
  const Rect box = label.WindowBounds();
  // A label inside a box is also cut at the box's edges, so no text spills out of its box.
  if (label.Container()) clip = Intersect(clip, label.Container()->Bounds());
  const Rect area = Intersect(box, clip);
  if (area.Empty()) return;
  const Label::Look& look = label.Style();
  if (!look.transparent) out.FillRect(area, look.back);

  const TextMask& text = label.Text();
  int x0 = box.x;
  // Text wider than the box gives x0 left of box.x; the intersection below cuts off what lies
  // outside.
  if (look.align == Align::Right) x0 = box.x + box.w - text.w;
  if (look.align == Align::Center) x0 = box.x + (box.w - text.w) / 2;
  // drawn lies inside both area and the text mask's rectangle, so y - box.y and x - x0 always
  // index inside the mask.
  const Rect drawn = Intersect(area, {x0, box.y, text.w, text.h});
  for (int y = drawn.y; y < drawn.y + drawn.h; ++y) {
    const std::uint8_t* a = text.alpha.data() + static_cast<std::size_t>(y - box.y) * text.w;
    Pixel* row = out.Row(y);
    for (int x = drawn.x; x < drawn.x + drawn.w; ++x) {
      const int alpha = a[x - x0];
      // Pixels with zero alpha are left as they were, so the gaps between letters show what lies
      // under them.
      if (alpha) row[x] = Blend(row[x], look.fore, alpha);
    }
  }
}

// Whether the box's picture, drawn opaque over the window, hides all of r.
bool Covers(const PictureBox& box, Rect r) {
  const Rect b = box.Bounds();
  const Rect drawn = Intersect(b, {b.x, b.y, box.Surface().Width(), box.Surface().Height()});
  const Rect hidden = Intersect(drawn, r);
  // hidden equals r only when r lies wholly inside the part of the box its image fills.
  return hidden.x == r.x && hidden.y == r.y && hidden.w == r.w && hidden.h == r.h;
}

}  // namespace

void ComposeWindow(const Form& form, Image& out, Rect region) {
  region = Intersect(region, {0, 0, out.Width(), out.Height()});
  if (region.Empty()) return;
  // What lies under the topmost picture box that hides the whole region is not drawn: the
  // window's background and labels, and the boxes below it with their labels.
  std::size_t first_box = form.boxes.size();
  // Scans from the top box down; when it breaks, first_box is the covering box's index plus one.
  while (first_box > 0) {
    const PictureBox* box = form.boxes[first_box - 1];
    if (box->Visible() && Covers(*box, region)) break;
    --first_box;
  }
  // Zero means that no box covers the region. Labels with a container are skipped here because
  // they are drawn with their box.
  if (first_box == 0) {
    out.FillRect(region, Rgb(0, 0, 0));
    for (const Label* label : form.labels) {
      if (!label->Container() && label->Shown()) DrawLabel(out, *label, region);
    }
  } else {
    // Turns first_box into the covering box's own index, so the loop below starts with that box.
    --first_box;
  }
  for (std::size_t i = first_box; i < form.boxes.size(); ++i) {
    const PictureBox* box = form.boxes[i];
    if (!box->Visible()) continue;
    const Rect b = box->Bounds();
    const Rect area = Intersect(region, b);
    if (area.Empty()) continue;
    // area.x - b.x and area.y - b.y are where the area lies inside the box's own image.
    BitBlt(out, area.x, area.y, area.w, area.h, box->Surface(), area.x - b.x, area.y - b.y,
           SRCCOPY);
    for (const Label* label : form.labels) {
      // Visible() is enough here because the box was already checked.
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
