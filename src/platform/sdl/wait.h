// The window's loop asleep until its next timer's moment or the window system's input,
// woken once.
#pragma once

#include <SDL.h>

#include "platform/controls.h"

namespace plat {

// Sleeps until `due` on Now()'s clock, or until input may have come for the window: from
// the window system, or put into SDL's event queue with WakeWaitingLoop(); gives true.
// Returns as soon as it may have come; the caller takes the input from SDL's queue. Call
// only with SDL's queue emptied just before (SDL_PollEvent gave nothing), so that nothing
// the window system sent already waits unread. Gives false at once where it cannot wait
// so (another window system than X11, or game controllers to be read): the caller waits
// in SDL then.
bool WaitForInput(SDL_Window* window, Micros due);

// Ends a wait of WaitForInput now or the next to come; safe from any thread.
void WakeWaitingLoop();

}  // namespace plat
