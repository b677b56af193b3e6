// Game controllers as keys: the directional pad and the left stick hold the arrow keys for
// the key-state query, Back (Select) inserts a coin and Start starts a one-player game.
// The SDL backend turns the controllers' events into the calls below.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "keys.h"

namespace plat {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other
};
enum class PadAxis { LeftX, LeftY, Other };

// How far from the middle (of 32767) the stick must lean before it counts.
constexpr int kStickDeadZone = 8000;

// The arrows as bits, by the game's directions: 0 up, 1 down, 2 left, 3 right.
constexpr unsigned kArrowUp = 1, kArrowDown = 2, kArrowLeft = 4, kArrowRight = 8;

// The arrows the left stick holds at (x, y), each from -32768 to 32767, y growing downwards:
// none inside the dead zone (a circle), otherwise one arrow, or two on the diagonals: the
// stick's direction picks one of eight sectors of 45 degrees.
unsigned StickArrows(int x, int y);

// The key-down a button press stands for: the I key for Back, "1" for Start; nothing for
// the other buttons.
std::optional<int> PadKeyDown(PadButton button);

// The arrow keys the controllers hold, for the key-state query. Controllers are told apart
// by an id of the caller's; an arrow is held while any controller holds it.
class PadArrows {
 public:
  void Button(int pad, PadButton button, bool down);
  void Axis(int pad, PadAxis axis, int value);
  void Remove(int pad);  // a controller unplugged lets go of what it held
  void Reset();          // every controller lets go, as when the window loses the focus
  // As KeyLatch::Query: held now, or pressed since the last query of that key.
  std::int16_t Query(int vk) { return latch_.Query(vk); }
  KeyState State(int vk) const { return latch_.State(vk); }

 private:
  struct Pad {
    unsigned dpad = 0;
    int x = 0, y = 0;
  };
  void Update();
  std::map<int, Pad> pads_;
  unsigned held_ = 0;
  KeyLatch latch_;
};

// The state of a key held on the keyboard or on a controller, from the two queries.
std::int16_t EitherKeyState(std::int16_t keyboard, std::int16_t pad);

}  // namespace plat
