// The key-down events the game sees for SDL's keys: Windows virtual-key codes for the keys
// the game knows, nothing for the rest.
#pragma once

#include <SDL_keyboard.h>

#include <cstdint>
#include <optional>

namespace plat {

struct KeyDown {
  int code = 0;            // virtual-key code
  std::int16_t shift = 0;  // 1 Shift, 2 Ctrl, 4 Alt
  friend bool operator==(const KeyDown&, const KeyDown&) = default;
};

// Letters give the upper-case letter's code whatever the shift state, the main-row digits
// '0'..'9' and the keypad digits 96..105; Esc, the arrows, Enter, Space, Backspace and Tab
// their own codes. Nothing for any other key.
std::optional<int> VirtualKeyOf(SDL_Keycode key, SDL_Scancode scancode);

std::optional<KeyDown> KeyDownOf(const SDL_Keysym& key);

}  // namespace plat
