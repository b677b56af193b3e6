// nomlet_realtime: runs the game in its real SDL window, plays it unattended through the
// window's own event queue, and prints the loop's figures beside their targets.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/nomlet_realtime [--play-seconds 30]
//       [--attract-seconds 10] [--coin-presses 20] [--arrow-presses 100]
//       [--baseline-seconds 10] [--log FILE]
//
// It first measures the machine's own timer for a while, then starts itself again as a new
// process, so that the time to the first frame covers a whole start, loading of the
// libraries included.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "driver.h"
#include "platform/platform.h"
#include "platform/sdl/run.h"
#include "process_stats.h"
#include "timer_baseline.h"
#include "ui/form.h"

extern char** environ;

namespace {

constexpr const char* kStartVariable = "NOMLET_REALTIME_STARTED_NS";
constexpr const char* kBaselineVariable = "NOMLET_REALTIME_BASELINE";

struct Options {
  realtime::DriverSettings driver;
  double baseline_seconds = 10;
};

bool ParseArguments(int argc, char** argv, Options& o) {
  realtime::DriverSettings& s = o.driver;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    if (name == "--log") {
      s.log_path = argv[++i];
      continue;
    }
    const double value = std::atof(argv[++i]);
    if (name == "--baseline-seconds") {
      o.baseline_seconds = value;
    } else if (name == "--play-seconds") {
      s.play_seconds = value;
    } else if (name == "--attract-seconds") {
      s.attract_seconds = value;
    } else if (name == "--coin-presses") {
      s.coin_presses = static_cast<int>(value);
    } else if (name == "--arrow-presses") {
      s.arrow_presses = static_cast<int>(value);
    } else {
      return false;
    }
  }
  return true;
}

// Measures the machine's timer, then starts this program again with the start time and
// the timer's figures in its environment; gives its exit status.
int StartMeasuringProcess(char** argv, double baseline_seconds) {
  if (baseline_seconds > 0) {
    const realtime::TimerBaseline b = realtime::MeasureTimerBaseline(baseline_seconds);
    char text[160];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f %d", b.seconds, b.median_ms, b.p99_ms,
                  b.max_ms, b.skipped);
    setenv(kBaselineVariable, text, 1);
  }
  const std::string started = std::to_string(realtime::MonotonicNanos());
  setenv(kStartVariable, started.c_str(), 1);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) {
    std::perror("nomlet_realtime: cannot start the measuring process");
    return 1;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

realtime::TimerBaseline BaselineFromEnvironment() {
  realtime::TimerBaseline b;
  if (const char* text = std::getenv(kBaselineVariable)) {
    std::sscanf(text, "%lf %lf %lf %lf %d", &b.seconds, &b.median_ms, &b.p99_ms, &b.max_ms,
                &b.skipped);
  }
  return b;
}

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: nomlet_realtime [--play-seconds S] [--attract-seconds S] "
                 "[--coin-presses N] [--arrow-presses N] [--baseline-seconds S] [--log FILE]\n");
    return 2;
  }
  const char* started = std::getenv(kStartVariable);
  if (started == nullptr) return StartMeasuringProcess(argv, options.baseline_seconds);
  realtime::DriverSettings settings = options.driver;
  settings.process_start_ns = std::atoll(started);

  static realtime::Probe probe(nomlet::frmNomlet);
  plat::SetLoopObserver(&probe.Observer());
  std::thread([settings] {
    realtime::Figures figures = realtime::Driver(probe, settings).Run();
    figures.baseline = BaselineFromEnvironment();
    realtime::PrintTable(figures, stdout);
    std::fflush(stdout);
    plat::PushKey(plat::VK_ESCAPE, true);  // the game ends the program
  }).detach();
  try {
    return plat::RunWindow(nomlet::frmNomlet);
  } catch (const plat::FatalError& e) {
    std::fprintf(stderr, "nomlet_realtime: %s\n", e.what());
    return 1;
  }
}
