// The window's event loop: key and window events, and the form's timers on Now()'s clock.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#include "platform/keymap.h"
#include "platform/keys.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/controllers.h"
#include "platform/sdl/run.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/wait.h"
#include "platform/text.h"

namespace plat {
namespace {

struct Session {
  Form* form = nullptr;
  Screen screen;
  KeyLatch keys;
  PadArrows pads;
  const LoopObserver* observer = nullptr;
};

Session& S() {
  static Session session;
  return session;
}

void ShowChanges() {
  if (S().form != nullptr) S().screen.ShowChanges(*S().form);
}

void KeyDown(int code, std::int16_t shift) {
  if (S().form == nullptr) return;
  S().form->Form_KeyDown(static_cast<std::int16_t>(code), shift);
  ShowChanges();
}

void Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      EndProgram();
    case SDL_KEYDOWN:
      if (const auto down = KeyDownOf(e.key.keysym)) {
        S().keys.Press(down->code);
        KeyDown(down->code, down->shift);
      }
      break;
    case SDL_KEYUP:
      if (const auto vk = VirtualKeyOf(e.key.keysym.sym, e.key.keysym.scancode)) {
        S().keys.Release(*vk);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      if (const auto code = HandleControllerEvent(e, S().pads)) KeyDown(*code, 0);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          S().screen.Repaint();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys let go elsewhere never send their key-up here.
          for (int vk = 0; vk < 256; ++vk) S().keys.Release(vk);
          S().pads.Reset();
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void HandlePending() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

// Waits for the moment `due` on Now()'s clock, or until an event came: handled here, or
// left in the queue for the loop.
void WaitUntil(Micros due) {
  if (WaitForInput(S().screen.Window(), due)) return;  // one wake, where the system allows
  const Micros left = due - Now();
  if (left >= 1000) {
    // Whole milliseconds asleep in the event queue, so that a key press wakes it.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::min<Micros>(left / 1000, INT_MAX)))) {
      Handle(e);
    }
  } else if (left > 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(left));
  }
}

}  // namespace

int RunWindow(Form& form) {
  Now();      // the clock starts here
  AppPath();  // a program that cannot find its files ends before it opens its window
  LoadFonts();
  S().form = &form;
  S().screen.Open();
  OpenControllers();
  OpenAudio();
  form.Form_Load();
  ShowChanges();
  for (;;) {
    // Input goes first; a timer falls due only while nothing else waits, as on Windows.
    HandlePending();
    Timer* t = form.NextTimer();
    const LoopObserver* seen = S().observer;
    if (t == nullptr) {
      if (seen != nullptr && seen->waiting) seen->waiting(Now(), -1);
      SDL_Event e;
      if (SDL_WaitEvent(&e)) Handle(e);
      continue;
    }
    const Micros now = Now();
    if (t->Due() > now) {
      if (seen != nullptr && seen->waiting) seen->waiting(now, t->Due());
      WaitUntil(t->Due());
      continue;
    }
    if (seen != nullptr && seen->timer_firing) seen->timer_firing(*t, t->Due(), now);
    t->Fire(now);
    ShowChanges();
  }
}

void SetLoopObserver(const LoopObserver* observer) {
  S().observer = observer;
  S().screen.SetObserver(observer);
}

void DoEvents() {
  HandlePending();
  if (S().form != nullptr) S().screen.ShowChanges(*S().form, /*always=*/true);
}

void EndProgram() {
  CloseAudio();
  CloseControllers();
  S().screen.Close();
  SDL_Quit();
  std::exit(0);
}

std::int16_t GetAsyncKeyState(int vk) {
  // Both are asked, so that each forgets the presses it reported.
  const std::int16_t keyboard = S().keys.Query(vk);
  return EitherKeyState(keyboard, S().pads.Query(vk));
}

}  // namespace plat
