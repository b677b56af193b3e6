// nomlet_realtime: runs the game in its real SDL window, plays it unattended through the
// window's own event queue, and prints the loop's figures beside their targets.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/nomlet_realtime [--play-seconds 30]
//       [--attract-seconds 10] [--coin-presses 20] [--arrow-presses 100]
//       [--log FILE]
//
// It starts itself again as a new process, so that the time to the first frame covers a
// whole start, loading of the libraries included, and meanwhile measures the machine's own
// timer on a thread of the first process.
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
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

bool ParseArguments(int argc, char** argv, realtime::DriverSettings& s) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    if (name == "--log") {
      s.log_path = argv[++i];
      continue;
    }
    const double value = std::atof(argv[++i]);
    if (name == "--play-seconds") {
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

// Starts this program again with the start time in its environment, measures the
// machine's timer until it ends, and adds that to its table; gives its exit status.
int StartMeasuringProcess(char** argv) {
  std::atomic<bool> stop{false};
  realtime::TimerBaseline baseline;
  const double stolen_before = realtime::StolenSeconds();
  std::thread sampler([&] { baseline = realtime::MeasureTimerBaseline(stop); });
  const std::string started = std::to_string(realtime::MonotonicNanos());
  setenv(kStartVariable, started.c_str(), 1);
  pid_t pid = 0;
  int status = 0;
  const bool spawned = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) == 0;
  if (!spawned) std::perror("nomlet_realtime: cannot start the measuring process");
  const bool ended = spawned && waitpid(pid, &status, 0) == pid;
  stop = true;
  sampler.join();
  const bool measured = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const double stolen = realtime::StolenSeconds() - stolen_before;
  const double cores = static_cast<double>(std::thread::hardware_concurrency());
  const double stolen_percent = stolen_before >= 0 && baseline.seconds > 0 && cores > 0
                                    ? 100.0 * stolen / (baseline.seconds * cores)
                                    : -1.0;
  if (measured) realtime::PrintMachineRows(baseline, stolen_percent, stdout);
  return measured ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  realtime::DriverSettings settings;
  if (!ParseArguments(argc, argv, settings)) {
    std::fprintf(stderr,
                 "usage: nomlet_realtime [--play-seconds S] [--attract-seconds S] "
                 "[--coin-presses N] [--arrow-presses N] [--log FILE]\n");
    return 2;
  }
  const char* started = std::getenv(kStartVariable);
  if (started == nullptr) return StartMeasuringProcess(argv);
  settings.process_start_ns = std::atoll(started);

  static realtime::Probe probe(nomlet::frmNomlet);
  plat::SetLoopObserver(&probe.Observer());
  std::thread([settings] {
    const realtime::Figures figures = realtime::Driver(probe, settings).Run();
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
