// The game's loop in a web page. The browser calls Step every few milliseconds from its
// own event loop: it takes the keys that came, then runs the timers that fell due, one at a
// time, and shows what changed, as the desktop loop does. Nothing may block the page, so a
// sound played to its end makes the program stand still instead: until its end no event is
// taken, no timer runs and nothing new is shown, and the clock reports that end.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "platform/keymap.h"
#include "platform/keys.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "platform/sdl/controllers.h"
#include "platform/sdl/screen.h"
#include "platform/text.h"
#include "platform/web/audio.h"
#include "platform/web/run.h"

namespace plat {
namespace {

struct Session {
  Form* form = nullptr;
  Screen screen;
  KeyLatch keys;
  PadArrows pads;
  Micros still_until = 0;  // the program stands still until then
  bool running = false;
};

Session& S() {
  static Session session;
  return session;
}

// The browser's clock, from the program's start.
Micros RealNow() {
  static const double start = emscripten_get_now();
  return static_cast<Micros>((emscripten_get_now() - start) * 1000.0);
}

bool StandingStill() {
  return RealNow() < S().still_until;
}

void ShowChanges() {
  if (S().form != nullptr && !StandingStill()) S().screen.ShowChanges(*S().form);
}

void KeyDown(int code, std::int16_t shift) {
  S().form->Form_KeyDown(static_cast<std::int16_t>(code), shift);
  ShowChanges();
}

// As the desktop window takes its events.
void Handle(const SDL_Event& e) {
  switch (e.type) {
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
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go elsewhere never send their key-up here.
        for (int vk = 0; vk < 256; ++vk) S().keys.Release(vk);
        S().pads.Reset();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        S().screen.Repaint();
      }
      break;
    default:
      break;
  }
}

void HandlePending() {
  SDL_Event e;
  while (!StandingStill() && SDL_PollEvent(&e)) Handle(e);
}

// Ends the page's game: no more steps, no sound; the canvas keeps its last picture.
void Stop() {
  S().running = false;
  emscripten_cancel_main_loop();
  CloseAudio();
  CloseControllers();
}

void Step() {
  Session& s = S();
  if (!s.running || StandingStill()) return;
  try {
    for (;;) {
      HandlePending();
      if (StandingStill()) break;
      Timer* t = s.form->NextTimer();
      if (t == nullptr || t->Due() > Now()) break;
      t->Fire(Now());
      ShowChanges();
    }
    ShowChanges();
  } catch (const FatalError& e) {
    std::fprintf(stderr, "nomlet: %s\n", e.what());
    Stop();
    emscripten_force_exit(1);
  }
}

}  // namespace

void RunPage(Form& form) {
  Now();  // the clock starts here
  LoadFonts();
  S().form = &form;
  S().screen.Open();
  OpenControllers();
  OpenAudio();
  S().running = true;
  form.Form_Load();
  ShowChanges();
  // Steps on the browser's timeouts rather than its frames: the game's tick is 10 ms.
  emscripten_set_main_loop(Step, 0, 0);
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1);
}

void StandStillUntil(Micros until) {
  S().still_until = std::max(S().still_until, until);
}

Micros Now() {
  return std::max(RealNow(), S().still_until);
}

const std::string& AppPath() {
  static const std::string path = "/nomlet";  // where the page's files are unpacked
  return path;
}

void DoEvents() {
  HandlePending();
  if (S().form != nullptr && !StandingStill()) S().screen.ShowChanges(*S().form, true);
}

void EndProgram() {
  Stop();
  S().screen.Close();
  emscripten_force_exit(0);
  __builtin_unreachable();
}

std::int16_t GetAsyncKeyState(int vk) {
  // Both are asked, so that each forgets the presses it reported.
  const std::int16_t keyboard = S().keys.Query(vk);
  return EitherKeyState(keyboard, S().pads.Query(vk));
}

}  // namespace plat
