/*
 * Routes one SDL event to the key latch or to the controllers' state, and picks out the key-down
 * the game should get. A controller's button press becomes a KeyDown of its code and 0.
 */
#include "platform/sdl/input.h"

#include "platform/sdl/controllers.h"

namespace plat {

std::optional<KeyDown> ReadInput(const SDL_Event& e, KeyLatch& keys, PadArrows& pads) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Keys that KeyDownOf does not map are neither latched nor passed on.
      if (const auto down = KeyDownOf(e.key.keysym)) {
        keys.Press(down->code);
        return down;
      }
      break;
    case SDL_KEYUP:
      if (const auto vk = VirtualKeyOf(e.key.keysym.sym, e.key.keysym.scancode)) {
        keys.Release(*vk);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      if (const auto code = HandleControllerEvent(e, pads)) return KeyDown{*code, 0};
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Codes 0 to 255 cover every virtual key the latch can hold.
        for (int vk = 0; vk < 256; ++vk) keys.Release(vk);
        pads.Reset();
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace plat
