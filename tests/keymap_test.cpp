/*
 * Checks that plat::KeyDownOf turns an SDL key event into the game's key code and modifier mask,
 * or into no key at all. Cases() builds one table covering letters under each modifier, top-row
 * and keypad digits, named keys, and keys from other layouts. The single test feeds each row
 * through a zeroed SDL_Keysym and compares the result.
 */
#include "platform/keymap.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using plat::KeyDown;

// want is empty for keys that must yield no KeyDown.
struct Case {
  std::string name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  std::uint16_t mod;
  std::optional<KeyDown> want;
};

// Adding an offset to an SDL_Scancode gives an int, so this casts the sum back.
SDL_Scancode Scan(int s) {
  return static_cast<SDL_Scancode>(s);
}

// Letters map to their upper-case code whatever Caps Lock says. The expected shift field is a bit
// mask: Shift is 1, Ctrl+Shift is 3 and, from the Alt+Down case, Alt is 4.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (int i = 0; i < 26; ++i) {
    const std::string letter(1, static_cast<char>('a' + i));
    const SDL_Keycode sym = SDLK_a + i;
    const SDL_Scancode scan = Scan(SDL_SCANCODE_A + i);
    cases.push_back({letter, sym, scan, KMOD_NONE, KeyDown{'A' + i, 0}});
    cases.push_back({"Shift+" + letter, sym, scan, KMOD_LSHIFT, KeyDown{'A' + i, 1}});
    cases.push_back({"CapsLock " + letter, sym, scan, KMOD_CAPS, KeyDown{'A' + i, 0}});
    cases.push_back(
        {"Ctrl+Shift+" + letter, sym, scan, KMOD_RCTRL | KMOD_RSHIFT, KeyDown{'A' + i, 3}});
  }
  for (int d = 0; d < 10; ++d) {
    const std::string digit(1, static_cast<char>('0' + d));
    // In SDL the 0 scancode comes after 9 in both the top row and the keypad, so digit 0 is taken
    // separately and 1 to 9 are offsets from the 1 key.
    const SDL_Scancode row = d == 0 ? SDL_SCANCODE_0 : Scan(SDL_SCANCODE_1 + d - 1);
    const SDL_Scancode pad = d == 0 ? SDL_SCANCODE_KP_0 : Scan(SDL_SCANCODE_KP_1 + d - 1);
    cases.push_back({digit, SDLK_0 + d, row, KMOD_NONE, KeyDown{'0' + d, 0}});
    // Keypad digits give 96 plus the digit. They must give the same code when the keycode arrives
    // as the plain digit, so only the keypad scancode tells them apart.
    cases.push_back(
        {"keypad " + digit, SDL_SCANCODE_TO_KEYCODE(pad), pad, KMOD_NUM, KeyDown{96 + d, 0}});
    // With Num Lock on, some systems report the keypad's keycode as the plain digit.
    cases.push_back(
        {"keypad " + digit + " as digit", SDLK_0 + d, pad, KMOD_NUM, KeyDown{96 + d, 0}});
  }
  // These rows fix outcomes for other layouts: the AZERTY 1 key and the Russian keycode on the A
  // key still give '1' and 'A', while a comma typed on the M key gives nothing. F1, a lone Shift,
  // keypad plus and Delete also give nothing.
  const std::vector<Case> named = {
      {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, KeyDown{27, 0}},
      {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, KeyDown{37, 0}},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, KeyDown{38, 0}},
      {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, KeyDown{39, 0}},
      {"Alt+Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_LALT, KeyDown{40, 4}},
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, KeyDown{13, 0}},
      {"Space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, KeyDown{32, 0}},
      {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, KeyDown{8, 0}},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, KeyDown{9, 0}},
      {"AZERTY 1 key", '&', SDL_SCANCODE_1, KMOD_NONE, KeyDown{'1', 0}},
      {"Russian A key", 0x444, SDL_SCANCODE_A, KMOD_NONE, KeyDown{'A', 0}},
      {"AZERTY comma on the M key", ',', SDL_SCANCODE_M, KMOD_NONE, std::nullopt},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, std::nullopt},
      {"Shift alone", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, KMOD_NONE, std::nullopt},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, std::nullopt},
  };
  cases.insert(cases.end(), named.begin(), named.end());
  return cases;
}

TEST(Keymap, KeyDownCodes) {
  for (const Case& c : Cases()) {
    // Zero-initialising the struct leaves every field the test does not set at zero.
    SDL_Keysym key{};
    key.sym = c.sym;
    key.scancode = c.scancode;
    key.mod = c.mod;
    const std::optional<KeyDown> got = plat::KeyDownOf(key);
    // ASSERT ends the test on a mismatch, so want is never dereferenced when it is empty.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
    if (got) {
      EXPECT_EQ(got->code, c.want->code) << c.name;
      EXPECT_EQ(got->shift, c.want->shift) << c.name;
    }
  }
}

}  // namespace
