// The measuring program's observer of the window's loop: it logs every game tick and every
// frame shown, and keeps a snapshot of the game for the driver's thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/sdl/run.h"
#include "ui/form.h"

namespace realtime {

using plat::Micros;

// One run of the game tick (the timer tmrKeyBoard). Times are on plat::Now()'s clock.
struct TickRecord {
  Micros due = 0;         // the grid point it was due at
  Micros start = 0;       // when its handler began
  std::int64_t cpu = 0;   // the process's CPU time then, in microseconds
  int stretch = 0;        // ticks of one enabling of the timer share a stretch
  int stage = 0;          // the driver's stage of the run then
  Micros stretch_on = 0;  // when the timer was enabled for this stretch
};

// One frame shown, with what it showed of the game.
struct FrameRecord {
  Micros at = 0;
  int ticks = 0;  // game ticks run before it
  int credits = 0;
  int dir = 0;  // the player's direction
};

// The game as the last handler left it.
struct GameSnapshot {
  bool running = false;  // a game is on
  bool ticking = false;  // the game tick is enabled
  int credits = 0;
  int ticks = 0;               // game ticks run before the snapshot
  int frames = 0;              // frames shown so far
  bool content_shown = false;  // a frame has shown the window's controls
  Micros last_due = 0;         // the grid point of the last of those ticks
  bool at_centre = false;      // the next tick polls the arrow keys on a cell centre
  int dir = 0;
  int turns[4] = {};  // directions other than dir open at the next tick
  int turn_count = 0;
};

class Probe {
 public:
  explicit Probe(nomlet::FrmNomlet& form);
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  const plat::LoopObserver& Observer() const { return observer_; }

  // Ticks from now on belong to `stage`.
  void SetStage(int stage);

  // CLOCK_MONOTONIC nanoseconds when the first frame with the window's content was shown,
  // 0 before then.
  std::int64_t FirstContentFrame();

  // Waits until `ready` holds for the snapshot, at most `timeout_ms`; gives the snapshot.
  GameSnapshot WaitFor(const std::function<bool(const GameSnapshot&)>& ready, int timeout_ms,
                       bool* met = nullptr);
  GameSnapshot Snapshot();

  // Seconds of play so far in `stage`: per stretch, from the enabling of the tick to the
  // start of its last tick.
  double PlaySeconds(int stage);

  std::vector<TickRecord> Ticks();
  std::vector<FrameRecord> Frames();

 private:
  void TimerFiring(const plat::Timer& timer, Micros due, Micros now);
  void FrameShown(Micros now, bool content);
  void Waiting();
  void TakeSnapshot();  // under the lock

  nomlet::FrmNomlet& form_;
  plat::LoopObserver observer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  GameSnapshot snapshot_;
  std::vector<TickRecord> ticks_;
  std::vector<FrameRecord> frames_;
  std::int64_t first_content_frame_ = 0;
  int stage_ = 0;
  int stretch_ = 0;
  bool stretch_open_ = false;
  Micros stretch_on_ = 0;
  Micros last_start_ = 0;                 // of the stretch's last tick, or its enabling
  std::vector<Micros> play_ = {0, 0, 0};  // play time by stage
};

}  // namespace realtime
