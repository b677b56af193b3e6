#include "platform/pad.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/platform.h"

namespace {

using plat::kArrowDown;
using plat::kArrowLeft;
using plat::kArrowRight;
using plat::kArrowUp;
using plat::PadAxis;
using plat::PadButton;
using plat::VK_DOWN;
using plat::VK_LEFT;
using plat::VK_RIGHT;
using plat::VK_UP;

struct StickCase {
  int x, y;
  unsigned want;
};

TEST(StickArrows, DeadZoneThenEightSectors) {
  const StickCase cases[] = {
      {0, 0, 0},
      {7999, 0, 0},  // inside the dead zone
      {0, -7999, 0},
      {5600, 5600, 0},  // inside on the diagonal too: the zone is round
      {8000, 0, kArrowRight},
      {-8000, 0, kArrowLeft},
      {0, -32768, kArrowUp},
      {0, 32767, kArrowDown},
      {5700, 5700, kArrowRight | kArrowDown},    // just outside on the diagonal
      {32767, 13000, kArrowRight},               // 21.6 degrees below the axis: one arrow
      {32767, 14000, kArrowRight | kArrowDown},  // 23.1 degrees: the diagonal's sector
      {-13000, -32768, kArrowUp},
      {-14000, -32768, kArrowUp | kArrowLeft},
      {-32768, -32768, kArrowUp | kArrowLeft},  // the corner, with no overflow
      {32767, -32768, kArrowUp | kArrowRight},
      {3000, -30000, kArrowUp},
  };
  for (const StickCase& c : cases) {
    EXPECT_EQ(plat::StickArrows(c.x, c.y), c.want) << "(" << c.x << ", " << c.y << ")";
  }
}

TEST(PadKeyDown, BackInsertsACoinAndStartStartsAOnePlayerGame) {
  const std::pair<PadButton, std::optional<int>> cases[] = {
      {PadButton::Back, 'I'},
      {PadButton::Start, '1'},
      {PadButton::A, std::nullopt},
      {PadButton::B, std::nullopt},
      {PadButton::X, std::nullopt},
      {PadButton::Y, std::nullopt},
      {PadButton::Guide, std::nullopt},
      {PadButton::DpadUp, std::nullopt},
      {PadButton::DpadLeft, std::nullopt},
      {PadButton::Other, std::nullopt},
  };
  for (const auto& [button, want] : cases) {
    EXPECT_EQ(plat::PadKeyDown(button), want) << static_cast<int>(button);
  }
}

// What the four arrow keys' queries read now, as "U D L R" with "-" for not pressed,
// "h" for held and "p" for pressed since the last query.
std::string Read(plat::PadArrows& pads) {
  std::string out;
  for (const int vk : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) {
    const std::int16_t s = pads.Query(vk);
    out += s < 0 ? 'h' : s != 0 ? 'p' : '-';
  }
  return out;
}

TEST(PadArrows, TheDirectionalPadActsAsTheArrowKeys) {
  plat::PadArrows pads;
  EXPECT_EQ(Read(pads), "----");
  const std::pair<PadButton, int> dpad[] = {{PadButton::DpadUp, 0},
                                            {PadButton::DpadDown, 1},
                                            {PadButton::DpadLeft, 2},
                                            {PadButton::DpadRight, 3}};
  for (const auto& [button, index] : dpad) {
    std::string held = "----", pressed = "----";
    held[index] = 'h';
    pressed[index] = 'p';
    pads.Button(0, button, true);
    EXPECT_EQ(Read(pads), held) << index;
    EXPECT_EQ(Read(pads), held) << index;
    pads.Button(0, button, false);
    EXPECT_EQ(Read(pads), "----") << index;
    // A tap between two queries is not lost, and counts once.
    pads.Button(0, button, true);
    pads.Button(0, button, false);
    EXPECT_EQ(Read(pads), pressed) << index;
    EXPECT_EQ(Read(pads), "----") << index;
  }
  // The other buttons hold no arrow.
  for (const PadButton b : {PadButton::A, PadButton::Back, PadButton::Start, PadButton::Other}) {
    pads.Button(0, b, true);
  }
  EXPECT_EQ(Read(pads), "----");
}

TEST(PadArrows, TheLeftStickActsAsTheArrowKeysOutsideItsDeadZone) {
  plat::PadArrows pads;
  pads.Axis(0, PadAxis::LeftX, -20000);
  EXPECT_EQ(Read(pads), "--h-");
  pads.Axis(0, PadAxis::LeftY, -20000);  // up and to the left
  EXPECT_EQ(Read(pads), "h-h-");
  pads.Axis(0, PadAxis::LeftX, 0);
  EXPECT_EQ(Read(pads), "h---");
  pads.Axis(0, PadAxis::LeftY, -3000);  // back in the dead zone
  EXPECT_EQ(Read(pads), "----");
  pads.Axis(0, PadAxis::Other, 32767);  // the right stick and the triggers do nothing
  EXPECT_EQ(Read(pads), "----");
  // A flick out and back between two queries counts once.
  pads.Axis(0, PadAxis::LeftX, 32767);
  pads.Axis(0, PadAxis::LeftX, 0);
  EXPECT_EQ(Read(pads), "---p");
  EXPECT_EQ(Read(pads), "----");
}

TEST(PadArrows, AnArrowIsHeldWhileAnyPadOrStickHoldsIt) {
  plat::PadArrows pads;
  pads.Button(1, PadButton::DpadDown, true);
  pads.Axis(1, PadAxis::LeftY, 30000);
  pads.Axis(2, PadAxis::LeftY, 30000);
  EXPECT_EQ(Read(pads), "-h--");
  pads.Button(1, PadButton::DpadDown, false);  // pad 1's stick still holds it
  EXPECT_EQ(Read(pads), "-h--");
  pads.Remove(1);  // pad 2 still holds it
  EXPECT_EQ(Read(pads), "-h--");
  pads.Remove(2);  // unplugged while held: let go
  EXPECT_EQ(Read(pads), "----");
  pads.Button(3, PadButton::DpadRight, true);
  pads.Axis(4, PadAxis::LeftX, -32768);
  EXPECT_EQ(Read(pads), "--hh");
  pads.Reset();
  EXPECT_EQ(Read(pads), "----");
  pads.Button(3, PadButton::DpadRight, false);  // a release after the reset changes nothing
  EXPECT_EQ(Read(pads), "----");
}

TEST(EitherKeyState, HeldOnEitherWinsThenPressedOnEither) {
  constexpr std::int16_t kHeld = -32767, kPressed = 1, kNot = 0;
  const std::int16_t cases[][3] = {
      {kNot, kNot, kNot},         {kPressed, kNot, kPressed},
      {kNot, kPressed, kPressed}, {kPressed, kPressed, kPressed},
      {kHeld, kNot, kHeld},       {kNot, kHeld, kHeld},
      {kPressed, kHeld, kHeld},   {kHeld, kHeld, kHeld},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::EitherKeyState(c[0], c[1]), c[2]) << c[0] << " " << c[1];
  }
}

}  // namespace
