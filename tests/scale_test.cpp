#include "platform/scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::ChooseScale;
using plat::Image;
using plat::Pixel;
using plat::Rect;

struct ScaleCase {
  int usable_w, usable_h;
  const char* forced;
  int want;
};

TEST(ChooseScale, LargestWholeMultipleThatFitsOrTheForcedOne) {
  const ScaleCase cases[] = {
      {1920, 1040, nullptr, 1},    // a full-HD screen less its panel: not twice the height
      {1024, 768, nullptr, 1},     //
      {896, 1106, nullptr, 2},     // exactly twice
      {895, 1106, nullptr, 1},     // one pixel short in width...
      {5000, 1105, nullptr, 1},    // ...or in height
      {2560, 1400, nullptr, 2},    // QHD
      {3840, 2120, nullptr, 3},    // 4K
      {7680, 4280, nullptr, 7},    // 8K: the height decides
      {90000, 90000, nullptr, 8},  // never more than the largest scale
      {0, 0, nullptr, 1},          // the display's area unknown
      {-1, 1200, nullptr, 1},      //
      {800, 600, "2", 2},          // forced, even where it does not fit
      {3840, 2120, "1", 1},        //
      {3840, 2120, "8", 8},        //
      {3840, 2120, "", 3},         // set but empty: as if unset
      {3840, 2120, "0", 3},        // out of range or not a whole number: ignored
      {3840, 2120, "9", 3},        //
      {3840, 2120, "-2", 3},       //
      {3840, 2120, "2x", 3},       //
      {3840, 2120, "1.5", 3},      //
      {3840, 2120, "two", 3},      //
  };
  for (const ScaleCase& c : cases) {
    const std::string what = std::to_string(c.usable_w) + "x" + std::to_string(c.usable_h) +
                             " forced " + (c.forced ? c.forced : "(unset)");
    EXPECT_EQ(ChooseScale(448, 553, c.usable_w, c.usable_h, c.forced), c.want) << what;
  }
}

struct PlaceCase {
  int area_w, area_h;
  plat::Placement want;
};

TEST(PlaceFrame, LargestWholeMultipleCentredOnTheArea) {
  const PlaceCase cases[] = {
      {448, 553, {1, 0, 0}},         // the window at its own size
      {896, 1106, {2, 0, 0}},        // the window at twice its size
      {1920, 1080, {1, 736, 263}},   // full HD: not twice the height, so once, centred
      {2560, 1440, {2, 832, 167}},   // QHD
      {3840, 2160, {3, 1248, 250}},  // 4K
      {7680, 4320, {7, 2272, 224}},  // 8K: no upper bound in full screen
      {1000, 1200, {2, 52, 47}},     // a tall screen: the width decides with room to spare
      {449, 554, {1, 0, 0}},         // one spare pixel: half of it rounds down
      {451, 556, {1, 1, 1}},         //
      {300, 200, {1, 0, 0}},         // smaller than the frame: from the top left corner
      {0, 0, {1, 0, 0}},             // nothing known
      {-5, 2000, {1, 0, 723}},       //
  };
  for (const PlaceCase& c : cases) {
    const plat::Placement got = plat::PlaceFrame(448, 553, c.area_w, c.area_h);
    EXPECT_EQ(got, c.want) << c.area_w << "x" << c.area_h << ": scale " << got.scale << " at "
                           << got.x << ", " << got.y;
  }
  EXPECT_EQ(plat::PlaceFrame(0, 553, 1920, 1080), plat::Placement{});
}

// A picture whose every pixel differs from the others.
Image Numbered(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.Set(x, y, static_cast<Pixel>(0x10000 + y * 256 + x));
  return image;
}

constexpr Pixel kUntouched = 0xABCDEF;

// Inside `written` each pixel is the source pixel of its block; elsewhere dst is untouched.
void ExpectBlocks(const Image& src, const Image& dst, Rect written, int n,
                  const std::string& what) {
  int wrong = 0;
  for (int y = 0; y < dst.Height(); ++y) {
    for (int x = 0; x < dst.Width(); ++x) {
      const bool inside = x >= written.x && x < written.x + written.w && y >= written.y &&
                          y < written.y + written.h;
      const Pixel want = inside ? src.At(x / n, y / n) : kUntouched;
      if (dst.At(x, y) != want && ++wrong <= 3) {
        ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << dst.At(x, y)
                      << ", expected " << want;
      }
    }
  }
}

struct BlockCase {
  Rect part;
  int n;
  int dst_w, dst_h;  // the destination image's size
  Rect want;         // the part of it written
};

TEST(ScaleUp, EachPixelOfThePartBecomesABlockAndNothingElseIsWritten) {
  const Image src = Numbered(7, 5);
  const BlockCase cases[] = {
      {{0, 0, 7, 5}, 1, 7, 5, {0, 0, 7, 5}},
      {{0, 0, 7, 5}, 2, 14, 10, {0, 0, 14, 10}},
      {{2, 1, 3, 2}, 2, 14, 10, {4, 2, 6, 4}},
      {{6, 4, 1, 1}, 3, 21, 15, {18, 12, 3, 3}},  // the last pixel
      {{1, 2, 4, 3}, 4, 28, 20, {4, 8, 16, 12}},
      {{-3, -2, 5, 4}, 2, 14, 10, {0, 0, 4, 4}},   // clipped to the source
      {{5, 3, 10, 10}, 2, 14, 10, {10, 6, 4, 4}},  //
      {{0, 0, 7, 5}, 3, 20, 14, {0, 0, 18, 12}},   // clipped to whole blocks of the destination
      {{7, 0, 2, 2}, 2, 14, 10, {}},               // outside: nothing
      {{1, 1, 0, 3}, 2, 14, 10, {}},               // empty
  };
  for (const BlockCase& c : cases) {
    const std::string what = "part (" + std::to_string(c.part.x) + ", " + std::to_string(c.part.y) +
                             ", " + std::to_string(c.part.w) + ", " + std::to_string(c.part.h) +
                             ") at " + std::to_string(c.n);
    Image dst(c.dst_w, c.dst_h, kUntouched);
    const Rect written = plat::ScaleUp(src, c.part, c.n, dst);
    if (c.want.Empty()) {
      EXPECT_TRUE(written.Empty()) << what;
    } else {
      EXPECT_EQ(written, c.want) << what;
    }
    ExpectBlocks(src, dst, c.want, c.n, what);
  }
}

TEST(ScaleUp, KeepsToTheStridesOfRowsWiderThanThePicture) {
  // Rows padded as a window surface's may be: the padding is never read into nor written.
  const int w = 5, h = 3, n = 3, src_stride = 8, dst_stride = w * n + 4;
  std::vector<Pixel> src(src_stride * h, 0xFF0000);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) src[y * src_stride + x] = static_cast<Pixel>(y * 16 + x);
  std::vector<Pixel> dst(dst_stride * h * n, kUntouched);
  plat::ScaleUp(src.data(), src_stride, {0, 0, w, h}, n, dst.data(), dst_stride);
  for (int y = 0; y < h * n; ++y) {
    for (int x = 0; x < dst_stride; ++x) {
      const Pixel want = x < w * n ? static_cast<Pixel>(y / n * 16 + x / n) : kUntouched;
      ASSERT_EQ(dst[y * dst_stride + x], want) << "(" << x << ", " << y << ")";
    }
  }
}

}  // namespace
