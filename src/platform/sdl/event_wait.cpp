#include "platform/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>

#include "platform/platform.h"

namespace plat {
namespace {

int display_fd = -1;           // the X11 connection, or -1: SDL's wait
std::atomic<int> wake_fd{-1};  // an eventfd that WakeEventWait() signals

}  // namespace

void OpenEventWait(SDL_Window* window) {
  // Sleeps of this thread end when asked, not up to 50 µs later.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  const int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0) return;
  display_fd = ConnectionNumber(info.info.x11.display);
  wake_fd = wake;
}

void CloseEventWait() {
  display_fd = -1;
  const int wake = wake_fd.exchange(-1);
  if (wake >= 0) close(wake);
}

bool WaitForEvent(Micros due, SDL_Event& taken) {
  const Micros left = due - Now();
  if (left <= 0) return false;
  if (display_fd >= 0) {
    // Events that came in while the loop worked, some of them maybe read already from the
    // connection into the X library's queue, go first; the requests made are sent. After
    // that, anything new makes the connection readable.
    SDL_PumpEvents();
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return false;
    pollfd fds[2] = {{display_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    const timespec timeout{static_cast<time_t>(left / 1000000),
                           static_cast<long>(left % 1000000) * 1000};
    if (ppoll(fds, 2, &timeout, nullptr) > 0 && (fds[1].revents & POLLIN) != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = read(fds[1].fd, &count, sizeof count);
    }
    return false;
  }
  if (left >= 1000) {
    // Whole milliseconds asleep in the event queue, so that a key press wakes it.
    return SDL_WaitEventTimeout(&taken, static_cast<int>(std::min<Micros>(left / 1000, INT_MAX)));
  }
  std::this_thread::sleep_for(std::chrono::microseconds(left));
  return false;
}

void WakeEventWait() {
  const int wake = wake_fd;
  if (wake < 0) return;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = write(wake, &one, sizeof one);
}

}  // namespace plat
