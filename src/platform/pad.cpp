/*
 * Turns game controllers into arrow keys: Button and Axis record each controller's pad bits and
 * left stick position in a map keyed by the caller's id. Update then ORs every controller's arrows
 * and presses or releases the matching keys in the latch, which answers the key query as the
 * keyboard's does; EitherKeyState merges the two answers.
 */
#include "platform/pad.h"

#include <cstdlib>

#include "platform/platform.h"

namespace plat {
namespace {

// Bit i of an arrow mask stands for kArrowKeys[i], so this order must follow kArrowUp, kArrowDown,
// kArrowLeft, kArrowRight.
constexpr std::array<int, 4> kArrowKeys = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};

unsigned DpadArrow(PadButton button) {
  switch (button) {
    case PadButton::DpadUp:
      return kArrowUp;
    case PadButton::DpadDown:
      return kArrowDown;
    case PadButton::DpadLeft:
      return kArrowLeft;
    case PadButton::DpadRight:
      return kArrowRight;
    default:
      return 0;
  }
}

}  // namespace

unsigned StickArrows(int x, int y) {
  const long long ax = std::llabs(x), ay = std::llabs(y);
  // Squared in long long, because two squares near 32768 overflow int.
  if (ax * ax + ay * ay < static_cast<long long>(kStickDeadZone) * kStickDeadZone) return 0;
  // Sector edges at 22.5 degrees from each axis: tan(22.5) = 0.41421.
  unsigned arrows = 0;
  // Example: (10000, 3000) gives 1e9 > 1.24e8, so right; but 3e8 < 4.14e8, so not down.
  if (ax * 100000 > ay * 41421) arrows |= x < 0 ? kArrowLeft : kArrowRight;
  if (ay * 100000 > ax * 41421) arrows |= y < 0 ? kArrowUp : kArrowDown;
  return arrows;
}

std::optional<int> PadKeyDown(PadButton button) {
  switch (button) {
    case PadButton::Back:
      return 'I';
    case PadButton::Start:
      return '1';
    default:
      return std::nullopt;
  }
}

void PadArrows::Button(int pad, PadButton button, bool down) {
  const unsigned arrow = DpadArrow(button);
  if (arrow == 0) return;
  Pad& p = pads_[pad];
  p.dpad = down ? (p.dpad | arrow) : (p.dpad & ~arrow);
  Update();
}

void PadArrows::Axis(int pad, PadAxis axis, int value) {
  if (axis == PadAxis::Other) return;
  Pad& p = pads_[pad];
  (axis == PadAxis::LeftX ? p.x : p.y) = value;
  Update();
}

void PadArrows::Remove(int pad) {
  pads_.erase(pad);
  Update();
}

void PadArrows::Reset() {
  pads_.clear();
  Update();
}

void PadArrows::Update() {
  unsigned held = 0;
  for (const auto& [id, p] : pads_) held |= p.dpad | StickArrows(p.x, p.y);
  for (std::size_t i = 0; i < kArrowKeys.size(); ++i) {
    const unsigned bit = 1u << i;
    if ((held & bit) && !(held_ & bit)) latch_.Press(kArrowKeys[i]);
    if (!(held & bit) && (held_ & bit)) latch_.Release(kArrowKeys[i]);
  }
  held_ = held;
}

std::int16_t EitherKeyState(std::int16_t keyboard, std::int16_t pad) {
  if (keyboard < 0 || pad < 0) return -32767;  // held now
  return (keyboard != 0 || pad != 0) ? 1 : 0;
}

}  // namespace plat
