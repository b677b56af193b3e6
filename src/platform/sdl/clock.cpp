// The timers' clock and the program's directory.
#include "platform/sdl/clock.h"

#include <SDL.h>

#include "platform/files.h"
#include "platform/platform.h"

namespace plat {
namespace {

// While `running` is set, Now() returns `at` instead of the real time and sets `read`.
struct HandlerClock {
  bool running = false;
  bool read = false;
  Micros at = 0;
};

HandlerClock& H() {
  static HandlerClock clock;
  return clock;
}

}  // namespace

Micros Now() {
  HandlerClock& h = H();
  if (h.running) {
    h.read = true;
    return h.at;
  }
  return RealNow();
}

void BeginHandler(Micros at) {
  // Resets `read` too, so that HandlerReadClock reports only on the handler begun here.
  H() = {true, false, at};
}

void HoldHandlerClock(Micros us) {
  if (H().running) H().at += us;
}

Micros EndHandler() {
  H().running = false;
  return H().at;
}

bool HandlerReadClock() {
  return H().read;
}

Micros RealNow() {
  static const Uint64 start = SDL_GetPerformanceCounter();
  static const Uint64 per_second = SDL_GetPerformanceFrequency();
  const Uint64 t = SDL_GetPerformanceCounter() - start;
  // Whole seconds and the remainder are turned into microseconds apart, so that t times a million
  // cannot overflow; at 10^9 counts a second, t = 2.5×10^9 gives 2,000,000 + 500,000 µs.
  return static_cast<Micros>(t / per_second * 1000000 + t % per_second * 1000000 / per_second);
}

const std::string& AppPath() {
  static const std::string path = [] {
    char* base = SDL_GetBasePath();
    std::string dir = base != nullptr ? base : ExecutableDirectory();
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
  }();
  return path;
}

}  // namespace plat
