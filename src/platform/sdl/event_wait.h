// How the window's loop waits for its next timer or event. A timer should wake the loop
// once, at its due time: every wake-up from sleep adds the system's own delay, often a
// few hundred microseconds. SDL waits only in whole milliseconds, so on X11 the loop
// sleeps on the display's connection itself with a timeout to the microsecond; elsewhere
// it waits in SDL for the whole milliseconds and sleeps for the rest.
#pragma once

#include <SDL.h>

#include "platform/controls.h"

namespace plat {

// Prepares the wait for the open window; call on the window's thread.
void OpenEventWait(SDL_Window* window);
void CloseEventWait();

// Waits until the moment `due` on Now()'s clock, until an event comes, or until
// WakeEventWait(); returns at once when events are waiting already. Returns true with an
// event that the wait took from SDL's queue, false when it left them all there.
bool WaitForEvent(Micros due, SDL_Event& taken);

// Ends a wait early: another thread that pushes an event calls it after the push. Safe
// from any thread.
void WakeEventWait();

}  // namespace plat
