// The game's window on the desktop through SDL.
#pragma once

#include <functional>

#include "platform/controls.h"

namespace plat {

// Opens the window, runs the form's load event and then its events and timers until the
// program ends itself. Throws FatalError when the program's directory cannot be found or
// the window cannot be opened (no display).
int RunWindow(Form& form);

// Hooks into the window's loop for measuring programs. Each runs on the window's thread,
// times are on Now()'s clock, and a hook left empty costs one test when its moment comes.
struct LoopObserver {
  // A timer is about to run its handler: the grid point it was due at, and the time now.
  std::function<void(const Timer& timer, Micros due, Micros now)> timer_firing;
  // A frame has gone to the window system (after the whole present, its round trip
  // included); `content` is false only for the black frame shown as the window opens.
  std::function<void(Micros now, bool content)> frame_shown;
  // The loop has nothing to do and is about to wait, until `until` (-1: until an event).
  std::function<void(Micros now, Micros until)> waiting;
};

// Installs the observer (nullptr: none); it must outlive the loop. Call before RunWindow.
void SetLoopObserver(const LoopObserver* observer);

// Puts a key-down or key-up of the virtual key `vk` (a letter, a main-row digit, Esc or an
// arrow) into the window's event queue, where it takes the same path as a key pressed on
// the keyboard. Safe to call from any thread once the window is open; other keys are
// ignored.
void PushKey(int vk, bool down);

}  // namespace plat
