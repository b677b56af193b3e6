// The window's two comfort modes: full screen, switched by F11 or Alt+Enter, and moving the
// borderless window by dragging it anywhere with the left mouse button.
#pragma once

#include <SDL.h>

namespace plat {

// F11, or Enter (either one) with Alt held: the keys that switch full screen. They are the
// window's own and never reach the game, neither as a key-down nor in the key query.
bool IsFullScreenKey(const SDL_Keysym& key);

// Switches between the window and full screen on the desktop's own resolution. The mouse
// pointer is hidden in full screen. The window comes back at its size and place.
void ToggleFullScreen(SDL_Window* window);

// Lets the window manager move the window when it is dragged with the left mouse button,
// from any point of it, except in full screen.
void LetDragMove(SDL_Window* window);

}  // namespace plat
