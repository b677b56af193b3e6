// The game's window in a web page, through SDL's emscripten drivers: the window is the
// page's canvas, the timers run from the browser's own event loop, and the sounds go to
// the page's audio.
#pragma once

#include "platform/controls.h"

namespace plat {

// Opens the window on the page's canvas, runs the form's load event and sets the timers
// and events going, then returns: the browser runs them from then on. A fatal error later
// (a picture that cannot be read) stops the game with its message on standard error.
// Throws FatalError when the canvas cannot be opened.
void RunPage(Form& form);

// Called by the wave player while a sound is played to its end: the program stands still
// until the moment `until` on Now()'s clock, which Now() reports from here on.
void StandStillUntil(Micros until);

}  // namespace plat
