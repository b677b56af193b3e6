#include "platform/keymap.h"

namespace plat {

std::optional<int> VirtualKeyOf(SDL_Keycode key, SDL_Scancode scancode) {
  // The keypad by position first, so that its digits never read as the main row's, with
  // Num Lock on or off.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
    return 97 + (scancode - SDL_SCANCODE_KP_1);
  }
  if (scancode == SDL_SCANCODE_KP_0) return 96;
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  switch (key) {
    case SDLK_ESCAPE:
      return 27;
    case SDLK_LEFT:
      return 37;
    case SDLK_UP:
      return 38;
    case SDLK_RIGHT:
      return 39;
    case SDLK_DOWN:
      return 40;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_SPACE:
      return 32;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      break;
  }
  // The main row is digits on every layout, whatever its keys type (AZERTY's '&', ...).
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return '1' + (scancode - SDL_SCANCODE_1);
  }
  if (scancode == SDL_SCANCODE_0) return '0';
  // A layout of another script: the letter keys give the Latin letter at their place.
  const bool other_script = key > 0x7F && (key & SDLK_SCANCODE_MASK) == 0;
  if (other_script && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return 'A' + (scancode - SDL_SCANCODE_A);
  }
  return std::nullopt;
}

std::optional<KeyDown> KeyDownOf(const SDL_Keysym& key) {
  const std::optional<int> code = VirtualKeyOf(key.sym, key.scancode);
  if (!code) return std::nullopt;
  KeyDown down{*code, 0};
  if (key.mod & KMOD_SHIFT) down.shift |= 1;
  if (key.mod & KMOD_CTRL) down.shift |= 2;
  if (key.mod & KMOD_ALT) down.shift |= 4;
  return down;
}

}  // namespace plat
