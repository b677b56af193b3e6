// The game in its real window, played from a game controller plugged in while it runs: an
// SDL virtual controller, driven by a thread of its own. Back twice must give two credits,
// Start a one-player game, the directional pad held left must steer the player off his
// start point and the stick held right back again; then the controller is unplugged and Esc
// ends the game. Exits 0 when all this was seen, 1 at the first thing that was not.
//
//   SDL_AUDIODRIVER=dummy xvfb-run -a nomlet_controller_test
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

#include "game/state.h"
#include "platform/platform.h"
#include "platform/sdl/run.h"
#include "support/virtual_pad.h"
#include "ui/form.h"

namespace {

using namespace std::chrono_literals;

// The game's state as the window's thread last saw it.
struct Seen {
  std::atomic<bool> shown{false};
  std::atomic<int> credits{0};
  std::atomic<bool> running{false};
  std::atomic<int> player_x{0};
};
Seen seen;

void Look() {
  seen.credits = nomlet::Settings.Credits;
  seen.running = nomlet::Settings.Running;
  seen.player_x = nomlet::Player.X;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "controller test: %s (credits %d, running %d, player at x %d)\n", what,
               seen.credits.load(), seen.running.load() ? 1 : 0, seen.player_x.load());
  std::fflush(stderr);
  std::_Exit(1);
}

// Waits, generously for a slow or loaded machine, until `done` holds.
void WaitFor(const std::function<bool()>& done, const char* what) {
  const auto give_up = std::chrono::steady_clock::now() + 60s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up)
      Fail(what != nullptr ? what : "SDL reading the controller");
    std::this_thread::sleep_for(10ms);
  }
  if (what == nullptr) return;
  std::printf("controller test: %s\n", what);
  std::fflush(stdout);
}

// Presses and lets go of a button, each step held until SDL has read it, since a virtual
// controller has no queue of its own and a press and release between two reads are lost.
void Tap(SDL_Joystick* pad, SDL_GameControllerButton button) {
  for (const Uint8 state : {SDL_PRESSED, SDL_RELEASED}) {
    SDL_JoystickSetVirtualButton(pad, button, state);
    WaitFor([&] { return SDL_JoystickGetButton(pad, button) == state; }, nullptr);
  }
}

void Play() {
  WaitFor([] { return seen.shown.load(); }, "the window is up");
  const int index = nomlet::testing::AttachVirtualPad();
  if (index < 0) Fail("no virtual controller");
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  if (pad == nullptr) Fail("the virtual controller does not open");
  const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
  WaitFor([id] { return SDL_GameControllerFromInstanceID(id) != nullptr; },
          "the game opened the controller plugged in");

  Tap(pad, SDL_CONTROLLER_BUTTON_BACK);
  WaitFor([] { return seen.credits == 1; }, "Back inserted a coin");
  Tap(pad, SDL_CONTROLLER_BUTTON_BACK);
  WaitFor([] { return seen.credits == 2; }, "Back inserted another");
  Tap(pad, SDL_CONTROLLER_BUTTON_START);
  WaitFor([] { return seen.running && seen.credits == 1; }, "Start started a one-player game");

  const int start_x = seen.player_x;
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  WaitFor([&] { return seen.player_x <= start_x - 24; }, "the pad steered the player left");
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_RELEASED);
  const int left_x = seen.player_x;
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  WaitFor([&] { return seen.player_x >= left_x + 24; }, "the stick steered him right");
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  std::this_thread::sleep_for(100ms);
  plat::PushKey(plat::VK_ESCAPE, true);
  std::this_thread::sleep_for(10s);
  Fail("Esc did not end the game");
}

}  // namespace

int main() {
  plat::LoopObserver observer;
  observer.frame_shown = [](plat::Micros, bool content) {
    Look();
    if (content) seen.shown = true;
  };
  observer.timer_firing = [](const plat::Timer&, plat::Micros, plat::Micros) { Look(); };
  plat::SetLoopObserver(&observer);
  std::thread player(Play);
  player.detach();
  try {
    return plat::RunWindow(nomlet::frmNomlet);  // ends the program on Esc, with status 0
  } catch (const plat::FatalError& e) {
    std::fprintf(stderr, "controller test: %s\n", e.what());
    return 1;
  }
}
