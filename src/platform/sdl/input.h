// The player's keys and controllers among SDL's events, as the desktop window and the web
// page both take them.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/keymap.h"
#include "platform/keys.h"
#include "platform/pad.h"

namespace plat {

// Keeps the key query's state in `keys` and `pads` up to date with the event: key-downs and
// key-ups, controllers, and the window losing the focus, which lets every key go (their
// key-ups go elsewhere). Returns the key-down to hand to the game, if the event is one.
std::optional<KeyDown> ReadInput(const SDL_Event& e, KeyLatch& keys, PadArrows& pads);

}  // namespace plat
