// The replay tool on a long scripted game, trace output included.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>

#include "runner.h"
#include "script/script.h"

namespace {

replay::Script LongGame() {
  std::ostringstream s;
  for (int i = 0; i < 20; ++i) s << "key 73\n";
  // Twenty games, steered round the maze with a change of keys now and then.
  const char* holds[] = {"L", "U", "R", "D", "LU", "RD"};
  for (int game = 0; game < 20; ++game) {
    s << "key 49\n";
    for (int i = 0; i < 60; ++i) s << "hold " << holds[(game + i) % 6] << "\nticks 250\n";
  }
  return replay::ParseScript(s.str());
}

void BM_ReplayLongGame(benchmark::State& state) {
  const replay::Script script = LongGame();
  std::FILE* sink = std::fopen("/dev/null", "w");
  std::int64_t ticks = 0;
  for (auto _ : state) ticks += replay::RunScript(script.commands, sink);
  std::fclose(sink);
  state.counters["ticks_per_second"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayLongGame)->Unit(benchmark::kMillisecond);

}  // namespace
