// The machine's own timer: how late a bare thread wakes on a 10 ms grid with nothing else
// to do. It bounds what any program's timers can do here, and so sets the figures of the
// game's loop in context.
#pragma once

namespace realtime {

struct TimerBaseline {
  double seconds = 0;
  double median_ms = 0, p99_ms = 0, max_ms = 0;
  int skipped = 0;  // grid points passed while asleep
};

// Sleeps with clock_nanosleep to each grid point for `seconds`, measuring the lateness.
TimerBaseline MeasureTimerBaseline(double seconds);

}  // namespace realtime
