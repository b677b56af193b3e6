/*
 * Sleeps to absolute points on a 10 ms CLOCK_MONOTONIC grid until stop is set, recording how late
 * each wake came. It then reports the median, 99th percentile and maximum lateness from the sorted
 * list.
 */
#include "timer_baseline.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "process_stats.h"

namespace realtime {

TimerBaseline MeasureTimerBaseline(const std::atomic<bool>& stop) {
  constexpr std::int64_t kInterval = 10000000;  // ns
  TimerBaseline b;
  std::vector<double> late_ms;
  const std::int64_t start = MonotonicNanos();
  std::int64_t due = start + kInterval;
  while (!stop) {
    const timespec at{static_cast<time_t>(due / 1000000000), static_cast<long>(due % 1000000000)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    const std::int64_t now = MonotonicNanos();
    late_ms.push_back(static_cast<double>(now - due) / 1e6);
    // The next grid point after now, as the game's timers do.
    const std::int64_t next = start + ((now - start) / kInterval + 1) * kInterval;
    // Waking at start + 35 ms for a due point of start + 10 ms gives next = start + 40 ms, so (40
    // - 10) / 10 - 1 = 2 grid points are skipped.
    b.skipped += static_cast<int>((next - due) / kInterval - 1);
    due = next;
  }
  b.seconds = static_cast<double>(MonotonicNanos() - start) / 1e9;
  // If stop was already set before the first wake, the lateness figures stay 0.
  if (late_ms.empty()) return b;
  std::sort(late_ms.begin(), late_ms.end());
  b.median_ms = late_ms[late_ms.size() / 2];
  // This is the nearest-rank 99th percentile: with 250 samples, (24750 + 99) / 100 - 1 = 247.
  b.p99_ms = late_ms[(late_ms.size() * 99 + 99) / 100 - 1];
  b.max_ms = late_ms.back();
  return b;
}

}  // namespace realtime
