// The floor under the game's CPU figures: a bare SDL window of the game's size that only
// pumps its events and waits on the game's 10 ms grid, and with --show also changes and
// shows a 48 x 48 square on every tick, as a tick of play shows its sprites. It prints the
// process's CPU time per wall time.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/nomlet_wait_floor [--seconds 20] [--show]
//       [--sdl-wait] [--scale N]
//
// --sdl-wait waits as SDL alone can: whole milliseconds in SDL's queue, then a sleep for the
// rest (two wakes per tick); otherwise it waits as the game does, once per tick.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/controls.h"
#include "platform/platform.h"
#include "platform/sdl/wait.h"

namespace {

// The process's peak resident memory in MB (10^6 bytes), as nomlet_realtime gives it.
double PeakResidentMegabytes() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  }
  std::fclose(status);
  return kib < 0 ? -1.0 : static_cast<double>(kib) * 1024.0 / 1e6;
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void WaitAsSdlAlone(plat::Micros due) {
  const plat::Micros left = due - plat::Now();
  if (left >= 1000) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(left / 1000))) SDL_PushEvent(&e);
  } else if (left > 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(left));
  }
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  int scale = 1;
  bool show = false, sdl_wait = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--show") {
      show = true;
    } else if (a == "--sdl-wait") {
      sdl_wait = true;
    } else if (a == "--seconds" && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (a == "--scale" && i + 1 < argc) {
      scale = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: nomlet_wait_floor [--seconds S] [--show] [--sdl-wait] [--scale N]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "nomlet_wait_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       plat::Form::kWidth * scale, plat::Form::kHeight * scale,
                       SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_SHOWN);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "nomlet_wait_floor: %s\n", SDL_GetError());
    return 1;
  }
  constexpr plat::Micros kInterval = 10000;
  const plat::Micros start = plat::Now();
  plat::Micros due = start + kInterval;
  double cpu_from = -1, wall_from = 0;
  long ticks = 0;
  Uint32 colour = 0;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const plat::Micros now = plat::Now();
    if (now < due) {
      if (sdl_wait || !plat::WaitForInput(window, due)) WaitAsSdlAlone(due);
      continue;
    }
    // A tick: the first second is left out, as the window settles.
    if (cpu_from < 0 && now - start >= 1000000) {
      cpu_from = CpuSeconds();
      wall_from = static_cast<double>(now) / 1e6;
    }
    if (cpu_from >= 0 && static_cast<double>(now) / 1e6 - wall_from >= seconds) break;
    if (show) {
      const SDL_Rect square{static_cast<int>(ticks * 2 % 400) * scale, 100 * scale, 48 * scale,
                            48 * scale};
      SDL_FillRect(surface, &square, colour += 0x010203);
      SDL_UpdateWindowSurfaceRects(window, &square, 1);
    }
    ++ticks;
    due = start + ((now - start) / kInterval + 1) * kInterval;
  }
  const double wall = static_cast<double>(plat::Now()) / 1e6 - wall_from;
  std::printf("%s, %s, scale %d: %.2f %% of a core over %.1f s (%ld ticks), peak memory %.1f MB\n",
              sdl_wait ? "SDL's wait (two wakes per tick)" : "one wake per tick",
              show ? "a 48 x 48 square shown per tick" : "nothing shown", scale,
              100.0 * (CpuSeconds() - cpu_from) / wall, wall, ticks, PeakResidentMegabytes());
  SDL_Quit();
  return 0;
}
