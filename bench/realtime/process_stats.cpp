/*
 * Reads the process's CPU clock and the monotonic clock through clock_gettime, and parses
 * /proc/self/status for peak memory and /proc/stat for stolen time. The two /proc readers return
 * -1 when their file or field cannot be read.
 */
#include "process_stats.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace realtime {
namespace {

std::int64_t Read(clockid_t clock, std::int64_t unit_ns) {
  timespec ts{};
  clock_gettime(clock, &ts);
  // Whole nanoseconds are formed first and then divided, so a CPU clock of 2 s 500 ns gives
  // 2000000500 / 1000 = 2000000 microseconds.
  return (static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec) / unit_ns;
}

}  // namespace

std::int64_t ProcessCpuMicros() {
  return Read(CLOCK_PROCESS_CPUTIME_ID, 1000);
}

std::int64_t MonotonicNanos() {
  return Read(CLOCK_MONOTONIC, 1);
}

double PeakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) != 0) continue;
    std::istringstream fields(line.substr(6));
    long long kib = -1;
    fields >> kib;
    // VmHWM is given in KiB, so 2048 kB gives 2048 * 1024 / 1e6, about 2.10 MB.
    return kib < 0 ? -1.0 : static_cast<double>(kib) * 1024.0 / 1e6;
  }
  return -1.0;
}

double StolenSeconds() {
  std::ifstream stat("/proc/stat");
  std::string name;
  long long user, nice, system, idle, iowait, irq, softirq, steal;
  // Only the first line, the "cpu" row summed over all processors, is read; steal is its eighth
  // number, counted in clock ticks.
  if (!(stat >> name >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal) ||
      name != "cpu") {
    return -1.0;
  }
  return static_cast<double>(steal) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace realtime
