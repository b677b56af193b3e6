/*
 * Runs a parsed command list on any Machine, one command at a time, and stops as soon as the
 * machine reports it has ended. The commands written by hand (key, wait, ticks) first let the
 * timers that are due run. The commands from recordings (fire, late, after, down, press, release)
 * each reproduce a single handler run, clock move or key-state change.
 */
#include "script/interpreter.h"

#include <cstdint>

namespace replay {
namespace {

constexpr std::int64_t kForever = INT64_MAX;
constexpr int kArrows[] = {38, 40, 37, 39};  // up, down, left, right
constexpr std::int64_t kArrowBits[] = {Command::kUp, Command::kDown, Command::kLeft,
                                       Command::kRight};

// Steps the earliest due timer again and again until nothing is due by limit or the machine ends.
void RunTimersUntil(Machine& m, std::int64_t limit) {
  while (!m.Ended() && m.Step(limit) != Machine::Ran::Nothing) {
  }
}

void RunTicks(Machine& m, std::int64_t n) {
  if (!m.GameRunning()) return;
  // Only Tick results count toward n; runs of other timers' handlers happen along the way without
  // being counted.
  for (std::int64_t done = 0; done < n && !m.Ended();) {
    const Machine::Ran ran = m.Step(kForever);
    if (ran == Machine::Ran::Nothing) return;
    if (ran == Machine::Ran::Tick) {
      ++done;
      // Stops once the game leaves play, so a count never carries on into the attract screen.
      if (!m.GameRunning()) return;
    }
  }
}

void Run(const Command& c, Machine& m) {
  switch (c.kind) {
    case Command::Key: {
      // Timers already due run first, so the key arrives after them, at the current time.
      RunTimersUntil(m, m.Time());
      if (m.Ended()) return;
      const int code = static_cast<int>(c.number);
      for (const int arrow : kArrows) {
        // An arrow code also marks that arrow held and pressed for the key query; any other code
        // reaches only the handler.
        if (code == arrow) m.SetKey(code, true);
      }
      m.KeyEvent(code, 0);
      break;
    }
    case Command::Hold:
      // Each bit sets or clears one arrow: a mask of kUp|kLeft holds up and left and releases down
      // and right.
      for (int i = 0; i < 4; ++i) m.SetKey(kArrows[i], (c.number & kArrowBits[i]) != 0);
      break;
    case Command::Wait: {
      // Milliseconds become microseconds: wait 5 at Time() 2000 targets 7000.
      const std::int64_t target = m.Time() + c.number * 1000;
      RunTimersUntil(m, target);
      // Brings the clock to target even when the last timer ran earlier or none was due.
      m.AdvanceTo(target);
      break;
    }
    case Command::Ticks:
      RunTicks(m, c.number);
      break;
    case Command::Shot:
      m.Shot(c);
      break;
    case Command::Fire:
      for (std::int64_t i = 0; i < c.number && !m.Ended(); ++i) {
        if (m.Step(kForever) == Machine::Ran::Nothing) return;
      }
      break;
    case Command::Late: {
      const std::int64_t due = m.NextDue();
      // With no enabled timer there is nothing to run late, so the command does nothing.
      if (due < 0) return;
      // Due 10000 and late 250 put the clock at 10250, and Step with that limit runs the earliest
      // timer due by then.
      m.AdvanceTo(due + c.number);
      m.Step(m.Time());
      break;
    }
    case Command::After:
      m.AdvanceTo(m.Time() + c.number);
      break;
    case Command::Down:
      // Unpacks what the reader packed as code + 256 * shift: 293 gives key code 37 and shift 1.
      m.KeyEvent(static_cast<int>(c.number % 256), static_cast<int>(c.number / 256));
      break;
    case Command::Press:
    case Command::Release:
      m.SetKey(static_cast<int>(c.number), c.kind == Command::Press);
      break;
  }
}

}  // namespace

void RunCommands(const CommandList& commands, Machine& machine) {
  for (const Command& c : commands) {
    if (machine.Ended()) return;
    Run(c, machine);
  }
}

}  // namespace replay
