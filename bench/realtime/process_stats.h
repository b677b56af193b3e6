// What the operating system says about this process: its CPU time, its peak memory, and
// the clock shared with the process that started it.
#pragma once

#include <cstdint>

namespace realtime {

// CPU time used by every thread of the process so far, in microseconds.
std::int64_t ProcessCpuMicros();

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process of the machine.
std::int64_t MonotonicNanos();

// The peak resident set size of the process so far (VmHWM), in megabytes of 10^6 bytes;
// a negative value when it cannot be read.
double PeakResidentMegabytes();

// CPU time the machine's host took from its processors while it had work for them
// ("steal" in /proc/stat, all processors together), in seconds; negative when unknown.
double StolenSeconds();

}  // namespace realtime
