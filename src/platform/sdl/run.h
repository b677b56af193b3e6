// The game's window on the desktop through SDL.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/controls.h"
#include "platform/keys.h"
#include "script/commands.h"

namespace plat {

// What a recording of the session hears from the window's loop, in the order it happens,
// with times on Now()'s clock; each hook runs on the window's thread.
class SessionListener {
 public:
  // The key query's state of the arrows, in the order of their codes (left, up, right, down).
  using Arrows = std::array<KeyState, 4>;

  virtual ~SessionListener() = default;
  // The form's load event is about to run.
  virtual void Loading(Micros at) = 0;
  // A handler (a key-down or a timer) is about to run.
  virtual void BeforeHandler(const Arrows& arrows) = 0;
  // The key-down handler is about to run at time t.
  virtual void KeyDown(int code, int shift, Micros t) = 0;
  virtual void AfterKey(Micros end, const Arrows& arrows) = 0;
  // A timer's handler, due at `due`, ran from `start` to `end` (a wait for a sound moves
  // the handler's clock); clock_read: it asked the clock the time.
  virtual void AfterTimer(const Timer& timer, Micros due, Micros start, Micros end, bool clock_read,
                          const Arrows& arrows) = 0;
  // A sound was asked for (whether or not it can play).
  virtual void SoundStarted(const std::string& path, std::uint32_t flags) = 0;
  // Time has passed: the hook may write out what it holds.
  virtual void Idle(Micros now) = 0;
  // The program is ending; a FatalError thrown here ends it with that error instead.
  virtual void Ending() = 0;
};

struct WindowOptions {
  SessionListener* listener = nullptr;  // hears the session (not while playing a recording)
  // A recording to show instead of the player's keys, which do nothing then but Esc.
  const replay::CommandList* play = nullptr;
  const Timer* tick_timer = nullptr;   // the game's tick, for `ticks` lines
  std::function<bool()> game_running;  // a game is on, for `ticks` lines
};

// Opens the window, runs the form's load event and then its events and timers until the
// program ends itself. Throws FatalError when the program's directory cannot be found or
// the window cannot be opened (no display).
int RunWindow(Form& form, const WindowOptions& options = {});

// Tells the session's listener of a sound asked for.
void NoteSound(const std::string& path, std::uint32_t flags);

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
