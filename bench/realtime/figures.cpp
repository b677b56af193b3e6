/*
 * Turns the probe's tick and frame logs and the driver's key samples into figures, and prints them
 * as a pipe-separated table with a verdict column. SummarisePlay walks the ticks in log order,
 * treating consecutive ticks of the same stretch and stage as one run, and pairs each tick with a
 * frame through the tick count each frame recorded. The key summaries find frames by time with a
 * binary search, so frames must be in ascending order of at, which they are when appended in the
 * order shown. WriteLog dumps the raw records unchanged.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace realtime {
namespace {

// An arrow pushed less than 100 µs before its tick's start counts as mistimed rather than missed.
constexpr Micros kSameInstant = 100;

// Nearest-rank percentile of the values, in the values' unit; 0 when there are none.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // With 10 values, p 99 gives rank ceil(9.9) = 10, the largest, and p 50 gives rank 5, the lower
  // middle value. The clamp maps p 0 to rank 1.
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

void Describe(const std::vector<double>& ms, KeyFigures& k) {
  // Only samples that got a time count as measured, so measured can be lower than samples.
  k.measured = static_cast<int>(ms.size());
  k.median_ms = Percentile(ms, 50);
  k.p99_ms = Percentile(ms, 99);
  k.max_ms = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

// The first frame shown at or after time t.
std::vector<FrameRecord>::const_iterator FrameFrom(const std::vector<FrameRecord>& frames,
                                                   Micros t) {
  // lower_bound relies on frames being sorted by at.
  return std::lower_bound(frames.begin(), frames.end(), t,
                          [](const FrameRecord& f, Micros at) { return f.at < at; });
}

}  // namespace

void SummarisePlay(const std::vector<TickRecord>& ticks, const std::vector<FrameRecord>& frames,
                   int stage, int interval_ms, Figures& f) {
  const Micros interval = static_cast<Micros>(interval_ms) * 1000;
  f.interval_ms = interval_ms;
  std::vector<double> late_ms, frame_ms;
  std::set<int> stretches;
  Micros play = 0, cpu_wall = 0;
  std::int64_t cpu = 0;
  const TickRecord* first_of_stretch = nullptr;
  auto frame = frames.begin();
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const TickRecord& t = ticks[i];
    if (t.stage != stage) continue;
    // prev is the tick just before in the log, and only when it has the same stretch and stage;
    // otherwise this tick opens a new run.
    const TickRecord* prev =
        i > 0 && ticks[i - 1].stretch == t.stretch && ticks[i - 1].stage == stage ? &ticks[i - 1]
                                                                                  : nullptr;
    ++f.ticks;
    stretches.insert(t.stretch);
    // The first tick of a run adds the time since its stretch's enabling, and later ticks add the
    // time since the previous start, which matches Probe's own play accounting.
    play += t.start - (prev != nullptr ? prev->start : t.stretch_on);
    if (prev != nullptr) {
      late_ms.push_back(static_cast<double>(t.start - t.due) / 1000.0);
      // For example, a start 4 ms after the previous one with a 10 ms interval counts as back to
      // back.
      if (t.start - prev->start < interval / 2) ++f.back_to_back;
      // Dues 20,000 µs apart at a 10,000 µs interval give one skipped grid point; integer division
      // drops partial intervals.
      f.skipped += static_cast<int>((t.due - prev->due) / interval - 1);
    } else {
      first_of_stretch = &t;
    }
    const bool last_of_stretch =
        i + 1 == ticks.size() || ticks[i + 1].stretch != t.stretch || ticks[i + 1].stage != stage;
    // CPU and wall time are summed per run, from its first tick's start to its last, so gaps
    // between stretches are left out; a run of one tick adds nothing.
    if (last_of_stretch && first_of_stretch != nullptr) {
      cpu += t.cpu - first_of_stretch->cpu;
      cpu_wall += t.start - first_of_stretch->start;
    }
    // The frame this tick drew: the first one shown after it.
    while (frame != frames.end() && frame->ticks < static_cast<int>(i) + 1) ++frame;
    // A frame shown only after two more ticks belongs to the later one, so this tick gets no frame
    // time.
    if (frame != frames.end() && frame->ticks == static_cast<int>(i) + 1) {
      frame_ms.push_back(static_cast<double>(frame->at - t.start) / 1000.0);
    }
  }
  f.stretches = static_cast<int>(stretches.size());
  f.play_seconds = static_cast<double>(play) / 1e6;
  // For example, 3,000 ticks in 30 s of play gives 100.
  f.ticks_per_second = play > 0 ? f.ticks / f.play_seconds : 0;
  f.late_median_ms = Percentile(late_ms, 50);
  f.late_p99_ms = Percentile(late_ms, 99);
  f.late_max_ms = late_ms.empty() ? 0 : *std::max_element(late_ms.begin(), late_ms.end());
  f.frame_ms = Percentile(frame_ms, 50);
  f.play_cpu_percent =
      cpu_wall > 0 ? 100.0 * static_cast<double>(cpu) / static_cast<double>(cpu_wall) : 0;
}

KeyFigures SummariseCoinKeys(const std::vector<KeySample>& samples,
                             const std::vector<FrameRecord>& frames) {
  KeyFigures k;
  std::vector<double> ms;
  for (const KeySample& s : samples) {
    ++k.samples;
    // The wanted count is searched from the first frame at or after the push; a sample that is
    // never shown adds no time and is counted as missed below.
    for (auto f = FrameFrom(frames, s.pushed); f != frames.end(); ++f) {
      if (f->credits >= s.wanted_credits) {
        ms.push_back(static_cast<double>(f->at - s.pushed) / 1000.0);
        break;
      }
    }
  }
  Describe(ms, k);
  k.missed = k.samples - k.measured;
  return k;
}

KeyFigures SummariseArrowKeys(const std::vector<KeySample>& samples,
                              const std::vector<TickRecord>& ticks,
                              const std::vector<FrameRecord>& frames) {
  KeyFigures k;
  std::vector<double> ms;
  for (const KeySample& s : samples) {
    ++k.samples;
    // A tick number outside the log means no logged tick polled the key.
    if (s.tick < 1 || s.tick > static_cast<int>(ticks.size())) {
      ++k.missed;
      continue;
    }
    const TickRecord& polled = ticks[s.tick - 1];
    // The polled tick started before the push, so the key came too late for it.
    if (polled.start < s.pushed) {
      ++k.mistimed;
      continue;
    }
    // The polled tick was the last of its stretch or of the log, so play stopped right after it.
    const bool ended_play =
        s.tick == static_cast<int>(ticks.size()) || ticks[s.tick].stretch != polled.stretch;
    if (ended_play) {
      ++k.cut_short;
      continue;
    }
    // This takes the first frame at or after the polled tick's start that counts at least s.tick
    // ticks.
    auto f = FrameFrom(frames, polled.start);
    while (f != frames.end() && f->ticks < s.tick) ++f;
    if (f == frames.end() || f->dir != s.wanted_dir) {
      // The loop takes in the events just before it starts a tick; a key that comes in
      // those few microseconds is the next poll's, as one that comes after the start.
      if (polled.start - s.pushed < kSameInstant) {
        ++k.mistimed;
      } else {
        ++k.missed;
      }
      continue;
    }
    ms.push_back(static_cast<double>(f->at - s.pushed) / 1000.0);
  }
  Describe(ms, k);
  return k;
}

namespace {

// All three arguments are doubles, so fmt may use only floating conversions; the unused ones are
// 0, and the text is cut to 95 characters.
std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

void Row(std::FILE* out, const std::string& figure, const std::string& measured,
         const std::string& target, int verdict) {
  // A positive verdict prints ok, a negative one MISSES, and zero prints blank.
  const char* mark = verdict > 0 ? "ok" : verdict < 0 ? "MISSES" : "";
  std::fprintf(out, "| %-52s | %-22s | %-24s | %-6s |\n", figure.c_str(), measured.c_str(),
               target.c_str(), mark);
}

int Verdict(bool ok) {
  return ok ? 1 : -1;
}

void KeyRow(std::FILE* out, const char* name, const KeyFigures& k, double limit_ms) {
  std::string figure = std::string(name) + " (" + std::to_string(k.measured) + " of " +
                       std::to_string(k.samples) + " presses";
  if (k.mistimed > 0) figure += ", " + std::to_string(k.mistimed) + " late";
  if (k.cut_short > 0) figure += ", " + std::to_string(k.cut_short) + " at a death";
  if (k.missed > 0) figure += ", " + std::to_string(k.missed) + " not taken";
  figure += ")";
  // Mistimed and cut-short presses are shown but do not fail the row; missed ones do.
  Row(out, figure, Format("%.2f / %.2f / %.2f ms", k.median_ms, k.p99_ms, k.max_ms),
      Format("max <= %.2f ms", limit_ms),
      Verdict(k.measured > 0 && k.missed == 0 && k.max_ms <= limit_ms));
}

}  // namespace

void PrintTable(const Figures& f, std::FILE* out) {
  const char* display = std::getenv("DISPLAY");
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  std::fprintf(out, "Nomlet in its real window (DISPLAY=%s, SDL_AUDIODRIVER=%s)\n\n",
               display != nullptr ? display : "", audio != nullptr ? audio : "");
  Row(out, "figure", "measured", "target", 0);
  std::fprintf(out, "|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(24, '-').c_str(),
               std::string(26, '-').c_str(), std::string(8, '-').c_str());
  Row(out,
      Format("game ticks per second (%.1f s of play, %.0f stretches)", f.play_seconds, f.stretches),
      Format("%.2f", f.ticks_per_second), "100.0 +- 0.1",
      Verdict(std::abs(f.ticks_per_second - 100.0) <= 0.1));
  Row(out, "tick lateness against its grid point, median", Format("%.3f ms", f.late_median_ms), "",
      0);
  Row(out, "tick lateness, 99th percentile", Format("%.3f ms", f.late_p99_ms), "<= 1 ms",
      Verdict(f.late_p99_ms <= 1.0));
  Row(out, "tick lateness, maximum", Format("%.3f ms", f.late_max_ms), "", 0);
  Row(out, "ticks run back to back to catch up", Format("%.0f", f.back_to_back), "0",
      Verdict(f.back_to_back == 0));
  Row(out, "grid points passed with no tick", Format("%.0f", f.skipped), "", 0);
  Row(out, "tick start to its frame shown, median", Format("%.3f ms", f.frame_ms), "", 0);
  Row(out, Format("CPU per wall time, attract screen (%.0f s)", f.attract_seconds),
      Format("%.2f %% of a core", f.attract_cpu_percent), "<= 0.3 %",
      Verdict(f.attract_cpu_percent <= 0.3));
  Row(out, "CPU per wall time, play", Format("%.2f %% of a core", f.play_cpu_percent), "<= 1.5 %",
      Verdict(f.play_cpu_percent <= 1.5));
  Row(out, "process start to first frame", Format("%.1f ms", f.startup_ms), "<= 60 ms",
      Verdict(f.startup_ms >= 0 && f.startup_ms <= 60.0));
  Row(out, "peak resident memory", Format("%.1f MB", f.peak_mb), "<= 25 MB",
      Verdict(f.peak_mb >= 0 && f.peak_mb <= 25.0));
  // One tick for the key to be polled, then one frame to show what the tick did.
  const double limit = f.interval_ms + f.frame_ms;
  // For example, a 10 ms interval and a 1.5 ms frame median give an 11.5 ms limit.
  KeyRow(out, "key to frame, arrow at a turn (median/99%/max)", f.arrow_keys, limit);
  KeyRow(out, "key to frame, coin key (median/99%/max)", f.coin_keys, limit);
}

void PrintMachineRows(const TimerBaseline& b, double stolen_percent, std::FILE* out) {
  Row(out,
      Format("machine's own 10 ms sleep meanwhile, lateness (%.0f s, %.0f missed)", b.seconds,
             b.skipped),
      Format("%.2f / %.2f / %.2f ms", b.median_ms, b.p99_ms, b.max_ms), "(median/99%/max)", 0);
  // A negative value means the steal time is unknown, and the row is left out.
  if (stolen_percent >= 0) {
    Row(out, "processor time taken by the machine's host meanwhile (steal)",
        Format("%.2f %% of all cores", stolen_percent), "", 0);
  }
}

void WriteLog(const std::string& path, const std::vector<TickRecord>& ticks,
              const std::vector<FrameRecord>& frames, const std::vector<KeySample>& coins,
              const std::vector<KeySample>& arrows) {
  std::FILE* out = std::fopen(path.c_str(), "w");
  // When the file cannot be opened, the failure is reported through perror and nothing is written.
  if (out == nullptr) {
    std::perror(path.c_str());
    return;
  }
  for (const TickRecord& t : ticks) {
    std::fprintf(out, "T %lld %lld %lld %d %d\n", static_cast<long long>(t.due),
                 static_cast<long long>(t.start), static_cast<long long>(t.cpu), t.stretch,
                 t.stage);
  }
  for (const FrameRecord& fr : frames) {
    std::fprintf(out, "F %lld %d %d %d\n", static_cast<long long>(fr.at), fr.ticks, fr.credits,
                 fr.dir);
  }
  for (const KeySample& k : coins) {
    std::fprintf(out, "C %lld %d\n", static_cast<long long>(k.pushed), k.wanted_credits);
  }
  for (const KeySample& k : arrows) {
    std::fprintf(out, "A %lld %d %d\n", static_cast<long long>(k.pushed), k.tick, k.wanted_dir);
  }
  std::fclose(out);
}

}  // namespace realtime
