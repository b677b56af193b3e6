// The game's window on the desktop through SDL.
#pragma once

#include "platform/controls.h"

namespace plat {

// Opens the window, runs the form's load event and then its events and timers until the
// program ends itself. Throws FatalError when the window cannot be opened (no display).
int RunWindow(Form& form);

}  // namespace plat
