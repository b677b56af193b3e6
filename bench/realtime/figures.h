// The figures of a run, worked out from the probe's logs, and the table that shows them
// beside their targets.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "probe.h"
#include "timer_baseline.h"

namespace realtime {

// A key pushed into the event queue, and the effect that shows it was seen.
struct KeySample {
  Micros pushed = 0;
  int wanted_credits = -1;  // coin key: the credits shown once it is handled
  int wanted_dir = -1;      // arrow key: the direction the player takes at the next tick
  int tick = 0;             // arrow key: the number (from 1) of the tick that polls it
};

struct KeyFigures {
  int samples = 0;    // pushed
  int measured = 0;   // whose effect was shown
  int mistimed = 0;   // arrow key pushed as or after the tick it was meant for began
  int cut_short = 0;  // arrow key polled by a tick that ended play (a death, a level's end)
  int missed = 0;     // pushed in time, but the tick after it did not take it
  double median_ms = 0, p99_ms = 0, max_ms = 0;
};

struct Figures {
  // Play: the ticks of the play stage.
  int interval_ms = 10;
  double play_seconds = 0;
  int ticks = 0;
  int stretches = 0;
  double ticks_per_second = 0;
  double late_median_ms = 0, late_p99_ms = 0, late_max_ms = 0;
  int back_to_back = 0;  // ticks begun less than half an interval after the one before
  int skipped = 0;       // grid points passed with no tick
  double frame_ms = 0;   // median time from a tick's start to its frame shown
  double play_cpu_percent = 0;
  double attract_cpu_percent = 0;
  double attract_seconds = 0;
  double startup_ms = 0;
  double peak_mb = 0;
  KeyFigures coin_keys, arrow_keys;
};

// The play figures from the ticks of `stage` (tick interval in ms).
void SummarisePlay(const std::vector<TickRecord>& ticks, const std::vector<FrameRecord>& frames,
                   int stage, int interval_ms, Figures& f);

// Coin key: from the push to the first frame showing the credits it gave.
KeyFigures SummariseCoinKeys(const std::vector<KeySample>& samples,
                             const std::vector<FrameRecord>& frames);

// Arrow key at a cell centre: from the push to the first frame after the tick that polls
// it, when that frame shows the player turned.
KeyFigures SummariseArrowKeys(const std::vector<KeySample>& samples,
                              const std::vector<TickRecord>& ticks,
                              const std::vector<FrameRecord>& frames);

void PrintTable(const Figures& f, std::FILE* out);

// The table's last rows: the machine's own timer over the same time, and the share of its
// processors' time that its host took (negative: unknown).
void PrintMachineRows(const TimerBaseline& b, double stolen_percent, std::FILE* out);

// Every tick, frame and key of the run as lines of text: "T due start cpu stretch stage",
// "F at ticks credits dir", "C pushed credits" and "A pushed tick dir" (times in µs).
void WriteLog(const std::string& path, const std::vector<TickRecord>& ticks,
              const std::vector<FrameRecord>& frames, const std::vector<KeySample>& coins,
              const std::vector<KeySample>& arrows);

}  // namespace realtime
