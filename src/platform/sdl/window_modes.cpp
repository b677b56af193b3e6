#include "platform/sdl/window_modes.h"

namespace plat {
namespace {

bool IsFullScreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

SDL_HitTestResult DragAnywhere(SDL_Window* window, const SDL_Point* /*point*/, void* /*data*/) {
  return IsFullScreen(window) ? SDL_HITTEST_NORMAL : SDL_HITTEST_DRAGGABLE;
}

}  // namespace

bool IsFullScreenKey(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

void ToggleFullScreen(SDL_Window* window) {
  if (window == nullptr) return;
  // SDL keeps the window's size and place while in full screen, and puts them back after.
  const bool full = !IsFullScreen(window);
  if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
}

void LetDragMove(SDL_Window* window) {
  // Without support (a driver with no hit test) the window simply stays where it is.
  SDL_SetWindowHitTest(window, DragAnywhere, nullptr);
}

}  // namespace plat
