// The raster copy and the drawing routines.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "game/maze.h"
#include "platform/compose.h"
#include "platform/image.h"
#include "ui/form.h"
#include "ui/playfield.h"

namespace {

void BM_BitBlt32x32(benchmark::State& state) {
  const auto op = static_cast<plat::RasterOp>(state.range(0));
  plat::Image screen(448, 495, 0x00102030);
  plat::Image sheet(256, 352, 0x00FFFFFF);
  int x = 0;
  for (auto _ : state) {
    plat::BitBlt(screen, x, 100, 32, 32, sheet, 192, 32, op);
    x = (x + 7) % 416;
    benchmark::ClobberMemory();
  }
  state.SetLabel(op == plat::SRCCOPY ? "SRCCOPY" : op == plat::SRCAND ? "SRCAND" : "SRCPAINT");
}
BENCHMARK(BM_BitBlt32x32)->Arg(plat::SRCCOPY)->Arg(plat::SRCAND)->Arg(plat::SRCPAINT);

void BM_ComposeWholeWindow(benchmark::State& state) {
  bench::StartPlaying();
  plat::Image out(plat::Form::kWidth, plat::Form::kHeight);
  for (auto _ : state) {
    plat::ComposeWindow(nomlet::frmNomlet, out, {0, 0, plat::Form::kWidth, plat::Form::kHeight});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeWholeWindow);

void BM_BuildMazeAndDrawLevel(benchmark::State& state) {
  bench::StartPlaying();
  for (auto _ : state) nomlet::BuildMaze();
}
BENCHMARK(BM_BuildMazeAndDrawLevel);

void BM_DrawStats(benchmark::State& state) {
  bench::StartPlaying();
  for (auto _ : state) nomlet::DrawStats();
}
BENCHMARK(BM_DrawStats);

}  // namespace
