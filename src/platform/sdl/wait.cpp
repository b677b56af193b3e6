// SDL waits for events a whole number of milliseconds at a time, so a wait for a moment in
// between took two: a wait in SDL for the whole milliseconds, then a sleep for the rest.
// On X11 the window's input comes on one socket, and a wait on it with a timeout to the
// microsecond wakes once, at the moment or at the input, whichever comes first.
#include "platform/sdl/wait.h"

#include <SDL_syswm.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <ctime>

#include "platform/platform.h"

namespace plat {
namespace {

// Written when an event is put into SDL's queue from inside the program.
int WakeFd() {
  static const int fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  return fd;
}

// The socket of the X display that the window is on, or -1 on another window system.
int DisplaySocket(SDL_Window* window) {
  static SDL_Window* known = nullptr;
  static int fd = -1;
  if (window != known) {
    known = window;
    fd = -1;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
#if defined(SDL_VIDEO_DRIVER_X11)
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
      fd = ConnectionNumber(info.info.x11.display);
    }
#endif
  }
  return fd;
}

}  // namespace

bool WaitForInput(SDL_Window* window, Micros due) {
  const int display = DisplaySocket(window);
  // A game controller's input comes on devices that SDL reads only when it pumps its
  // events, and SDL's own wait then looks at them every millisecond.
  if (display < 0 || WakeFd() < 0 || SDL_NumJoysticks() > 0) return false;
  const Micros left = due - Now();
  if (left <= 0) return true;
  pollfd fds[2] = {{display, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
  const timespec timeout{static_cast<time_t>(left / 1000000),
                         static_cast<long>(left % 1000000 * 1000)};
  if (ppoll(fds, 2, &timeout, nullptr) > 0 && (fds[1].revents & POLLIN) != 0) {
    eventfd_t count = 0;
    eventfd_read(WakeFd(), &count);
  }
  return true;
}

void WakeWaitingLoop() {
  if (WakeFd() >= 0) eventfd_write(WakeFd(), 1);
}

}  // namespace plat
