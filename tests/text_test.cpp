#include "platform/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/replay_process.h"
#include "support/temp_dir.h"

namespace {

using nomlet::testing::ReplayResult;
using nomlet::testing::RunReplayIn;
using nomlet::testing::TempDir;

// Whether any pixel in columns [x0, x1) of the mask has coverage.
bool Inked(const plat::TextMask& m, int x0, int x1) {
  for (int y = 0; y < m.h; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (m.alpha[static_cast<std::size_t>(y) * m.w + x] != 0) return true;
    }
  }
  return false;
}

TEST(Text, MasksMatchTheirSize) {
  for (const char* text : {"", "Nomlet", "得分 0", "经典"}) {
    for (int px : {11, 24}) {
      const plat::TextMask m = plat::RenderText(text, px);
      EXPECT_EQ(m.alpha.size(), static_cast<std::size_t>(m.w) * m.h) << text << " at " << px;
    }
  }
}

TEST(Text, EmptyTextHasNoWidth) {
  EXPECT_EQ(plat::RenderText("", 24).w, 0);
}

TEST(Text, MixedLabelInksBothScripts) {
  const plat::TextMask chinese = plat::RenderText("得分", 24);
  const plat::TextMask mixed = plat::RenderText("得分 0", 24);
  ASSERT_GT(chinese.w, 0);
  ASSERT_GT(mixed.w, chinese.w);
  EXPECT_EQ(mixed.h, chinese.h);
  EXPECT_TRUE(Inked(mixed, 0, chinese.w));
  EXPECT_TRUE(Inked(mixed, chinese.w, mixed.w));
}

TEST(Text, ChineseComesFromAFaceThatHasIt) {
  // U+E000 is a private-use code point no installed face draws: it shows the primary
  // face's missing-glyph box, which a real Chinese glyph must not look like.
  const plat::TextMask missing = plat::RenderText("\xEE\x80\x80", 24);
  const plat::TextMask jing = plat::RenderText("经", 24);
  const plat::TextMask dian = plat::RenderText("典", 24);
  EXPECT_NE(jing.alpha, missing.alpha);
  EXPECT_NE(dian.alpha, missing.alpha);
  EXPECT_NE(jing.alpha, dian.alpha);
  EXPECT_TRUE(Inked(jing, 0, jing.w));
}

TEST(Text, LineHeightFollowsTheFontSize) {
  const plat::TextMask small = plat::RenderText("Nomlet", 11);
  const plat::TextMask large = plat::RenderText("Nomlet", 24);
  EXPECT_GT(large.h, small.h);
  EXPECT_GT(large.w, small.w);
  // Both lines are the same multiple of the em, give or take rounding.
  EXPECT_NEAR(large.h * 11.0 / 24.0, small.h, 1.5);
  EXPECT_GE(small.h, 11);
}

// Without a font that has Chinese characters every label shows boxes: the program says why
// in one line, once, and plays on. With one, it says nothing.
TEST(Text, WithoutAChineseFontTheProgramSaysSoOnceAndPlaysOn) {
  TempDir dir;
  // No fonts but Wine's, which the program adds itself and which have no Chinese.
  std::filesystem::create_directory(dir.File("fonts"));
  dir.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir.File("fonts") +
                              "</dir><cachedir>" + dir.File("cache") +
                              "</cachedir></fontconfig>\n");
  const struct {
    std::string environment, err;
  } runs[] = {
      {"FONTCONFIG_FILE=" + dir.File("fonts.conf"),
       "nomlet-replay: no font has the Chinese characters of the labels, so they show as boxes; "
       "install the package fonts-wqy-microhei\n"},
      {"", ""},
  };
  // The window is drawn twice, with the labels of the attract screen and of a game.
  const std::string shot = "shot shot.bmp\n";
  for (const auto& run : runs) {
    SCOPED_TRACE(run.environment);
    std::string script = shot;
    script += "key 73\nkey 49\nticks 50\n";
    script += shot;
    script += "ticks 50\n";
    const ReplayResult r =
        RunReplayIn(dir.path(), script, "", "env " + run.environment + " " + NOMLET_REPLAY);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, run.err);
    EXPECT_EQ(r.Trace().size(), 100u);
  }
}

}  // namespace
