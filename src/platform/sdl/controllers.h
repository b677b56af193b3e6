// Game controllers through SDL: opened as they are plugged in (those present at the start
// come as plugged in too), closed as they go, their events turned into keys.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/pad.h"

namespace plat {

// Starts SDL's game-controller support; without it the game simply has no controllers.
void OpenControllers();
void CloseControllers();

// Takes a controller event (others are ignored): plugging in and out, the directional pad
// and the left stick into `arrows`. Returns the key-down a button press stands for.
std::optional<int> HandleControllerEvent(const SDL_Event& e, PadArrows& arrows);

}  // namespace plat
