#include <gtest/gtest.h>

#include "platform/image.h"

namespace {

using plat::BitBlt;
using plat::Image;
using plat::Rect;

TEST(BitBlt, CombinesEachPixelByItsRasterOperation) {
  struct Case {
    plat::RasterOp op;
    plat::Pixel dst, src, expected;
  };
  const Case cases[] = {
      {plat::SRCCOPY, 0x00F0F0F0, 0x000F0F0F, 0x000F0F0F},
      {plat::SRCAND, 0x00FFFF00, 0x0000FFFF, 0x0000FF00},
      {plat::SRCAND, 0x00123456, 0x00FFFFFF, 0x00123456},  // a white mask keeps the background
      {plat::SRCAND, 0x00123456, 0x00000000, 0x00000000},  // a black mask punches a hole
      {plat::SRCPAINT, 0x00FF0000, 0x000000FF, 0x00FF00FF},
      {plat::SRCPAINT, 0x00123456, 0x00000000, 0x00123456},  // black picture leaves it alone
  };
  for (const Case& c : cases) {
    Image dst(4, 4, 0x00ABCDEF);
    dst.FillRect({1, 1, 2, 2}, c.dst);
    const Image src(2, 2, c.src);
    EXPECT_EQ(BitBlt(dst, 1, 1, 2, 2, src, 0, 0, c.op), (Rect{1, 1, 2, 2}));
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        EXPECT_EQ(dst.At(x, y), inside ? c.expected : 0x00ABCDEFu)
            << c.op << " at " << x << "," << y;
      }
    }
  }
}

TEST(BitBlt, ClipsToBothImages) {
  // A source with a distinct value in each pixel shows exactly which ones were copied.
  Image src(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) src.Set(x, y, static_cast<plat::Pixel>(100 + 10 * y + x));

  struct Case {
    int dx, dy, w, h, sx, sy;
    Rect written;
  };
  const Case cases[] = {
      {-2, -3, 4, 4, 0, 0, {0, 0, 2, 1}},      // off the destination's top left
      {5, 5, 32, 32, 0, 0, {5, 5, 1, 1}},      // off its bottom right
      {0, 0, 4, 4, -1, -2, {1, 2, 3, 2}},      // source corner above and left of the source
      {0, 0, 32, 32, 6, 7, {0, 0, 2, 1}},      // off the source's bottom right
      {10, 0, 4, 4, 0, 0, {}},                 // entirely outside
      {0, 0, -4, 4, 0, 0, {}},                 // negative size
      {-2, 0, 200000, 4, 0, 0, {0, 0, 6, 4}},  // huge width
      {-100000, 0, 200000, 4, 0, 0, {}},       // reaches past the source's end
  };
  for (const Case& c : cases) {
    Image dst(6, 6, 1);
    const Rect r = BitBlt(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, plat::SRCCOPY);
    EXPECT_EQ(r, c.written) << c.dx << "," << c.dy;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        const plat::Pixel want = in ? src.At(x - c.dx + c.sx, y - c.dy + c.sy) : 1;
        EXPECT_EQ(dst.At(x, y), want) << c.dx << "," << c.dy << " at " << x << "," << y;
      }
    }
  }
}

TEST(BitBlt, OverlappingCopyWithinOneImageUsesTheOriginalPixels) {
  Image img(4, 1);
  for (int x = 0; x < 4; ++x) img.Set(x, 0, static_cast<plat::Pixel>(x + 1));
  BitBlt(img, 1, 0, 3, 1, img, 0, 0, plat::SRCCOPY);
  EXPECT_EQ(img.At(0, 0), 1u);
  EXPECT_EQ(img.At(1, 0), 1u);
  EXPECT_EQ(img.At(2, 0), 2u);
  EXPECT_EQ(img.At(3, 0), 3u);
}

}  // namespace

namespace {

// An image whose every pixel differs from its neighbours and from other images' pixels.
Image Numbered(int w, int h, plat::Pixel base) {
  Image image(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.Set(x, y, (base + 7919u * (y * w + x)) & 0x00FFFFFFu);
  }
  return image;
}

TEST(SaveAndDrawMasked, DoesWhatItsThreeRasterCopiesDoOrNothingWhenItCannotInOnePass) {
  struct Case {
    int bx, by, dx, dy, w, h, mx, my, px, py;
    bool one_pass;
  };
  const Case cases[] = {
      {0, 32, 40, 50, 32, 32, 64, 0, 0, 32, true},    // a sprite inside the playfield
      {0, 0, 0, 0, 32, 32, 32, 0, 0, 0, true},        // at the corners of all three
      {0, 64, 76, 68, 32, 32, 96, 32, 64, 32, true},  // at the far corners
      {0, 0, 5, 7, 3, 2, 1, 1, 9, 9, true},           // any size
      {0, 0, -6, 20, 32, 32, 32, 0, 0, 0, false},     // off the playfield's left (the tunnel)
      {0, 0, 90, 20, 32, 32, 32, 0, 0, 0, false},     // off its right
      {0, 0, 20, 90, 32, 32, 32, 0, 0, 0, false},     // off its bottom
      {0, 80, 20, 20, 32, 32, 32, 0, 0, 0, false},    // off the saving image
      {0, 0, 20, 20, 32, 32, 110, 0, 0, 0, false},    // mask off the source
      {0, 0, 20, 20, 32, 32, 32, 0, 0, -1, false},    // picture off the source
      {0, 0, 20, 20, 0, 32, 32, 0, 0, 0, false},      // nothing to draw
  };
  for (const Case& c : cases) {
    const Image screen = Numbered(108, 100, 0x00A0B0C0);
    const Image back = Numbered(32, 96, 0x00102030);
    const Image tiles = Numbered(128, 64, 0x00405060);

    Image three_screen = screen, three_back = back;
    BitBlt(three_back, c.bx, c.by, c.w, c.h, three_screen, c.dx, c.dy, plat::SRCCOPY);
    BitBlt(three_screen, c.dx, c.dy, c.w, c.h, tiles, c.mx, c.my, plat::SRCAND);
    BitBlt(three_screen, c.dx, c.dy, c.w, c.h, tiles, c.px, c.py, plat::SRCPAINT);

    Image one_screen = screen, one_back = back;
    const bool done = plat::SaveAndDrawMasked(one_back, c.bx, c.by, one_screen, c.dx, c.dy, c.w,
                                              c.h, tiles, c.mx, c.my, c.px, c.py);
    EXPECT_EQ(done, c.one_pass) << "at " << c.dx << "," << c.dy;
    if (done) {
      EXPECT_TRUE(one_screen == three_screen) << "at " << c.dx << "," << c.dy;
      EXPECT_TRUE(one_back == three_back) << "at " << c.dx << "," << c.dy;
    } else {
      EXPECT_TRUE(one_screen == screen && one_back == back) << "at " << c.dx << "," << c.dy;
    }
  }
  // One image in two of the roles is left to the three copies.
  Image same = Numbered(64, 64, 1);
  const Image before = same;
  EXPECT_FALSE(plat::SaveAndDrawMasked(same, 0, 0, same, 32, 32, 8, 8, same, 0, 32, 32, 0));
  EXPECT_TRUE(same == before);
}

}  // namespace

namespace {

// Copies share their pixels until one changes: a change to either never shows in the other.
TEST(Image, ACopyAndItsOriginalChangeApart) {
  using Change = void (*)(Image&);
  const Change changes[] = {
      [](Image& i) { i.Set(3, 2, 0x00123456); },
      [](Image& i) { i.Fill(0x00123456); },
      [](Image& i) {
        i.FillRect({1, 1, 2, 2}, 0x00123456);
      },
      [](Image& i) { i.Row(4)[5] = 0x00123456; },
      [](Image& i) { BitBlt(i, 0, 0, 4, 4, Image(4, 4, 0x00123456), 0, 0, plat::SRCCOPY); },
      [](Image& i) { BitBlt(i, 1, 1, 4, 4, i, 0, 0, plat::SRCCOPY); },
      [](Image& i) {
        Image save(8, 8);
        plat::SaveAndDrawMasked(save, 0, 0, i, 0, 0, 8, 8, Image(8, 8, 0x00123456), 0, 0, 0, 0);
      },
  };
  for (std::size_t n = 0; n < std::size(changes); ++n) {
    const Image pristine = Numbered(8, 8, 0x00ABCDEF);
    Image original = pristine;
    Image copy = original;
    changes[n](copy);
    EXPECT_TRUE(original == pristine) << "change " << n;
    EXPECT_FALSE(copy == pristine) << "change " << n;
    Image other = original;
    changes[n](original);  // the original changed, the copy made before it not
    EXPECT_TRUE(other == pristine) << "change " << n;
    EXPECT_TRUE(original == copy) << "change " << n;
  }
}

}  // namespace
