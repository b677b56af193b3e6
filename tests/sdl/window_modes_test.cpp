// The keys that switch full screen: F11 and Alt+Enter, and no other key the game may want.
#include "platform/sdl/window_modes.h"

#include <gtest/gtest.h>

#include "platform/keymap.h"

namespace {

// One key-down as SDL reports it, with whether IsFullScreenKey must accept it; what labels the
// case in failure messages.
struct KeyCase {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  bool switches;
  const char* what;
};

// Lock and Shift modifiers must not stop F11 or Alt+Enter (either Alt, either Enter) from
// switching. Enter with Ctrl, Shift or nothing, and Alt with any other key, must not switch.
TEST(FullScreenKey, F11AndAltEnterOnly) {
  const KeyCase cases[] = {
      {SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, true, "F11"},
      {SDLK_F11, SDL_SCANCODE_F11, KMOD_LSHIFT | KMOD_NUM, true, "Shift+F11 with Num Lock"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, true, "left Alt+Enter"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_RALT, true, "right Alt+Enter"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT | KMOD_CAPS, true, "Alt+Enter, Caps Lock"},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LALT, true, "Alt+keypad Enter"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, false, "Enter alone"},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NONE, false, "keypad Enter alone"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, false, "Ctrl+Enter"},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LSHIFT, false, "Shift+Enter"},
      {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, false, "Alt alone"},
      {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, false, "F10"},
      {SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, false, "F12"},
      {SDLK_f, SDL_SCANCODE_F, KMOD_LALT, false, "Alt+F"},
      {SDLK_1, SDL_SCANCODE_1, KMOD_LALT, false, "Alt+1"},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_LALT, false, "Alt+Esc"},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT, false, "Alt+Left"},
  };
  for (const KeyCase& c : cases) {
    // Value-initialised, so every field the loop does not set is zero.
    SDL_Keysym key{};
    key.sym = c.sym;
    key.scancode = c.scancode;
    key.mod = c.mod;
    EXPECT_EQ(plat::IsFullScreenKey(key), c.switches) << c.what;
    // A key that stays the game's still reaches it as before.
    if (!c.switches && c.sym != SDLK_LALT && c.sym != SDLK_F10 && c.sym != SDLK_F12) {
      // Every case that does not switch must still map to a game key-down, except Alt alone, F10
      // and F12, which the condition leaves out of this check.
      EXPECT_TRUE(plat::KeyDownOf(key).has_value()) << c.what;
    }
  }
}

}  // namespace
