/*
 * Checks the attract screen a fresh game shows, through the GameTest fixture: design captions and
 * colours, start-up values and direction tables, the insert-coin blink and banner timing, the
 * credit lines, the rendered screen, and Esc. Timing tests move the clock with Wait and key tests
 * press keys with Key.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/platform.h"
#include "support/game_fixture.h"

namespace nomlet::testing {
namespace {

using plat::Rgb;

using AttractScreen = GameTest;

TEST_F(AttractScreen, StartsWithTheDesignTextsAndTheStartUpValues) {
  FrmNomlet& f = form();
  const std::pair<const plat::Label*, std::string> texts[] = {
      {&f.lblCoins, "0 币"},
      {&f.lblPlayers, ""},
      {&f.lblHiscore, "0"},
      {&f.lblScore, "0"},
      {&f.lblTitle, "啃珠珠游戏V1.1"},
      {&f.lblSpeed, "一般速度"},
      {&f.lblGlimmo, "经典啃珠珠游戏"},
      {&f.lblInsert, "请投入游戏币(请按\"I\")"},
      {&f.Label3, "得分"},
      {&f.Label1, "最高分"},
      {&f.lblReady, ""},
      {&f.lblPlayer, ""},
  };
  for (const auto& [label, text] : texts) EXPECT_EQ(label->Caption(), text);
  EXPECT_EQ(f.lblKeys.Caption().rfind(
                "(I) 投币   (1) 单人游戏   (2) 双人游戏    (S) 速度   (Esc) 退出      主页：", 0),
            0u);
  EXPECT_EQ(f.lblSpeed.ForeColor(), Rgb(0, 0, 255));
  EXPECT_EQ(f.lblKeys.ForeColor(), Rgb(192, 192, 192));
  EXPECT_FALSE(f.pctScreen.Visible());
  EXPECT_TRUE(f.pctStats.Visible());
  EXPECT_TRUE(f.lblKeys.Visible());

  EXPECT_EQ(Settings.HiScore, 10000);  // although the label reads "0"
  EXPECT_EQ(Settings.Speed, 1);
  EXPECT_TRUE(Settings.NewStyle);
  EXPECT_FALSE(Settings.Running);
  EXPECT_EQ(Settings.Credits, 0);
  // Direction 0 is up, 1 down, 2 left and 3 right; Reverse pairs 0 with 1 and 2 with 3.
  const int dx[] = {0, 0, -1, 1}, dy[] = {-1, 1, 0, 0}, sign[] = {-1, 1, -1, 1},
            rev[] = {1, 0, 3, 2};
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(DirX[d], dx[d]);
    EXPECT_EQ(DirY[d], dy[d]);
    EXPECT_EQ(DirSign[d], sign[d]);
    EXPECT_EQ(Reverse[d], rev[d]);
  }
  EXPECT_EQ(GhostBonus[1], 200);
  EXPECT_EQ(GhostBonus[4], 1600);
}

TEST_F(AttractScreen, InsertCoinLineGoesDarkFirstAtHalfASecondThenBlinks) {
  const plat::Label& line = form().lblInsert;
  // The flash timer first fires at 500, not at 0, so the line is still white at 499, turns black
  // at 500 and then flips every 500.
  Wait(499);
  EXPECT_EQ(line.ForeColor(), Rgb(255, 255, 255));
  Wait(1);
  EXPECT_EQ(line.ForeColor(), Rgb(0, 0, 0));
  Wait(500);
  EXPECT_EQ(line.ForeColor(), Rgb(255, 255, 255));
  Wait(500);
  EXPECT_EQ(line.ForeColor(), Rgb(0, 0, 0));
}

TEST_F(AttractScreen, BannerTakesThreeNumbersFromTheSeededGeneratorEvery100ms) {
  std::mt19937 gen;  // the default seed, as the program's own
  // Reproduces the banner: each channel is one draw divided by 2^32, scaled by 255 and rounded
  // half to even, three draws per 100 ms in red, green, blue order.
  const auto channel = [&] {
    return plat::RoundHalfEven(static_cast<double>(gen()) / 4294967296.0 * 255);
  };
  EXPECT_EQ(form().lblGlimmo.ForeColor(), Rgb(255, 255, 255));
  for (int step = 0; step < 5; ++step) {
    Wait(100);
    const int r = channel(), g = channel(), b = channel();
    EXPECT_EQ(form().lblGlimmo.ForeColor(), Rgb(r, g, b)) << "step " << step;
  }
}

TEST_F(AttractScreen, CreditLinesFollowTheCoins) {
  Key('I');
  EXPECT_EQ(form().lblCoins.Caption(), "1 币");
  EXPECT_EQ(form().lblPlayers.Caption(), "1个玩家");
  Key('I');
  EXPECT_EQ(form().lblCoins.Caption(), "2 币");
  EXPECT_EQ(form().lblPlayers.Caption(), "2个玩家");
  // Key '1' takes one of the two credits, and both lines follow.
  Key('1');
  EXPECT_EQ(Settings.Credits, 1);
  EXPECT_EQ(form().lblCoins.Caption(), "1 币");
  EXPECT_EQ(form().lblPlayers.Caption(), "1个玩家");
}

TEST_F(AttractScreen, ShowsItsLabelsOnBlackWithThePlayfieldHidden) {
  const plat::Image screen = plat::headless::Screen();
  ASSERT_EQ(screen.Width(), 448);
  ASSERT_EQ(screen.Height(), 553);
  // Count the text colours inside a label's box: the title is yellow, the speed line blue.
  const auto count = [&](plat::Rect r, plat::Pixel colour) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) n += screen.At(x, y) == colour;
    return n;
  };
  // The title spans rows 68 to 96 and the speed line starts at 152; the all-black check below
  // takes rows 110 to 139 between them, which pctScreen at rows 28 to 522 would cover if shown.
  EXPECT_GT(count(form().lblTitle.Bounds(), Rgb(255, 255, 0)), 50);
  EXPECT_GT(count(form().lblSpeed.Bounds(), Rgb(0, 0, 255)), 50);
  // pctStats' top at 520 plus lblKeys' 15 gives row 535.
  EXPECT_GT(count({0, 535, 448, 13}, Rgb(192, 192, 192)), 50);  // key help in the status bar
  // Between the lines nothing but black: the playfield is not shown.
  EXPECT_EQ(count({0, 110, 448, 30}, Rgb(0, 0, 0)), 448 * 30);
}

TEST_F(AttractScreen, EscEndsTheProgramAtOnce) {
  // 27 is the Esc key code.
  Key(27);
  EXPECT_TRUE(plat::headless::Ended());
  Key('I');  // nothing runs any more
  EXPECT_EQ(Settings.Credits, 0);
}

}  // namespace
}  // namespace nomlet::testing
