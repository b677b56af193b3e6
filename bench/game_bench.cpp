// One game tick during play, with all its drawing into the surfaces and no presentation.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "game/tick.h"
#include "platform/platform.h"

namespace {

void BM_GameTick(benchmark::State& state) {
  bench::StartPlaying();
  // Steer so that the player keeps moving and eating.
  const int keys[] = {plat::VK_LEFT, plat::VK_UP, plat::VK_RIGHT, plat::VK_DOWN};
  int n = 0;
  for (auto _ : state) {
    if (n % 97 == 0) {
      for (int k : keys) plat::headless::Hold(k, false);
      plat::headless::Hold(keys[(n / 97) % 4], true);
    }
    ++n;
    nomlet::tmrKeyBoard_Timer();
    if (!nomlet::frmNomlet.tmrKeyBoard.Enabled()) {
      state.PauseTiming();
      bench::ResumePlay();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GameTick);

}  // namespace
