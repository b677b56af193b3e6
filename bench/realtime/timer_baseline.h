// The machine's own timer: how late a bare thread wakes on a 10 ms grid with nothing else
// to do. Measured at the same time as the game, in another process, it shows how much of
// the game's tick lateness the machine itself brings.
#pragma once

#include <atomic>

namespace realtime {

struct TimerBaseline {
  double seconds = 0;
  double median_ms = 0, p99_ms = 0, max_ms = 0;
  int skipped = 0;  // grid points passed while asleep
};

// Sleeps with clock_nanosleep to each grid point until `stop`, measuring the lateness.
TimerBaseline MeasureTimerBaseline(const std::atomic<bool>& stop);

}  // namespace realtime
