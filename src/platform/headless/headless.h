// The headless backend: the game on a virtual clock that the caller advances, with scripted
// keys, a log of the sounds started and the window's pixels readable. No display and no
// sound card are used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace plat::headless {

using SoundEvent = plat::SoundEvent;

// Starts a new run: the clock at 0, no keys held, the sound log empty, the random source
// at its default seed; then runs the window's load event. Throws FatalError when the
// program's directory is not set and the executable's cannot be found.
void Start(Form& form);

// The directory the program's files are read from (by default the executable's).
void SetAppPath(const std::string& dir);

Micros Time();

// Runs the earliest timer due at or before `limit`, first moving the clock to its due time
// (never backwards); returns it, or nullptr when none is due by then.
Timer* Step(Micros limit);

// Moves the clock forward to t without running anything (never backwards).
void AdvanceTo(Micros t);

// Lets `ms` milliseconds pass, running every timer that falls due.
void Wait(int ms);

// A key-down event now (an arrow key also counts as pressed for the key query).
void KeyDown(int code, int shift = 0);
// Runs the key-down handler alone: the key query's state stays as it is.
void KeyEvent(int code, int shift);

// Holds or releases a key for the key query.
void Hold(int vk, bool down);

const std::vector<SoundEvent>& Sounds();
void ClearSounds();

// The last handler run asked the clock the time.
bool ClockRead();
// The key query's state of a key.
KeyState Key(int vk);

// True once the program has ended itself; later calls do nothing.
bool Ended();

// The whole window as it shows now.
Image Screen();

}  // namespace plat::headless
