// What each command of a script does, on any program that can run it: the replay tool's
// headless one, or the game's own window showing a recording.
#pragma once

#include <cstdint>

#include "script/commands.h"

namespace replay {

// The program a script runs on: its timers, its key-down handler, the key query's state and
// its clock, in microseconds.
class Machine {
 public:
  enum class Ran { Nothing, Handler, Tick };  // Tick: the game's tick timer ran

  virtual ~Machine() = default;
  virtual std::int64_t Time() const = 0;
  // Moves the clock forward to t without running anything; never backwards.
  virtual void AdvanceTo(std::int64_t t) = 0;
  // When the next timer falls due, or -1 when no timer is enabled.
  virtual std::int64_t NextDue() const = 0;
  // Runs the earliest timer due by `limit`, at its due time or now if that is later.
  virtual Ran Step(std::int64_t limit) = 0;
  // The key-down handler alone.
  virtual void KeyEvent(int code, int shift) = 0;
  // A key-down (held, and pressed since the last query) or key-up for the key query.
  virtual void SetKey(int vk, bool down) = 0;
  virtual bool Ended() const = 0;
  // A game is being played (not the attract screen between games).
  virtual bool GameRunning() const = 0;
  virtual void Shot(const Command& c) = 0;
};

// Runs the commands in order until they end or the program ends itself.
void RunCommands(const CommandList& commands, Machine& machine);

}  // namespace replay
