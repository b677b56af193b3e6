// Key events made up inside the program, for measuring programs: they enter SDL's event
// queue as the window system's would and take the same path from there.
#include <SDL.h>

#include <optional>

#include "platform/platform.h"
#include "platform/sdl/run.h"
#include "platform/sdl/wait.h"

namespace plat {
namespace {

struct SdlKey {
  SDL_Keycode sym;
  SDL_Scancode scancode;
};

std::optional<SdlKey> SdlKeyOf(int vk) {
  if (vk >= 'A' && vk <= 'Z') {
    return SdlKey{SDLK_a + (vk - 'A'), static_cast<SDL_Scancode>(SDL_SCANCODE_A + (vk - 'A'))};
  }
  if (vk == '0') return SdlKey{SDLK_0, SDL_SCANCODE_0};
  if (vk >= '1' && vk <= '9') {
    return SdlKey{SDLK_1 + (vk - '1'), static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (vk - '1'))};
  }
  switch (vk) {
    case VK_ESCAPE:
      return SdlKey{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE};
    case VK_LEFT:
      return SdlKey{SDLK_LEFT, SDL_SCANCODE_LEFT};
    case VK_UP:
      return SdlKey{SDLK_UP, SDL_SCANCODE_UP};
    case VK_RIGHT:
      return SdlKey{SDLK_RIGHT, SDL_SCANCODE_RIGHT};
    case VK_DOWN:
      return SdlKey{SDLK_DOWN, SDL_SCANCODE_DOWN};
    default:
      return std::nullopt;
  }
}

}  // namespace

void PushKey(int vk, bool down) {
  const std::optional<SdlKey> key = SdlKeyOf(vk);
  if (!key) return;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key->sym;
  e.key.keysym.scancode = key->scancode;
  if (SDL_PushEvent(&e) == 1) WakeWaitingLoop();
}

}  // namespace plat
