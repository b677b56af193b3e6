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
#include "platform/sdl/clock.h"
#include "platform/sdl/controllers.h"
#include "platform/sdl/input.h"
#include "platform/sdl/run.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/wait.h"
#include "platform/sdl/window_modes.h"
#include "platform/text.h"
#include "script/interpreter.h"

namespace plat {
namespace {

struct Session {
  Form* form = nullptr;
  Screen screen;
  KeyLatch keys;
  PadArrows pads;
  const LoopObserver* observer = nullptr;
  SessionListener* listener = nullptr;
  bool playing = false;  // showing a recording: the player's keys do nothing but Esc
};

Session& S() {
  static Session session;
  return session;
}

void ShowChanges() {
  if (S().form != nullptr) S().screen.ShowChanges(*S().form);
}

// The key query's state of the arrows, from the keyboard and the controllers together.
SessionListener::Arrows ArrowStates() {
  SessionListener::Arrows arrows;
  for (int i = 0; i < 4; ++i) {
    const KeyState k = S().keys.State(VK_LEFT + i);
    const KeyState p = S().pads.State(VK_LEFT + i);
    arrows[i] = {k.held || p.held, k.pressed || p.pressed};
  }
  return arrows;
}

void KeyDown(int code, std::int16_t shift) {
  if (S().form == nullptr) return;
  SessionListener* listener = S().listener;
  const Micros at = RealNow();
  if (listener != nullptr) {
    listener->BeforeHandler(ArrowStates());
    listener->KeyDown(code, shift, at);
  }
  BeginHandler(at);
  S().form->Form_KeyDown(static_cast<std::int16_t>(code), shift);
  const Micros end = EndHandler();
  if (listener != nullptr) listener->AfterKey(end, ArrowStates());
  ShowChanges();
}

// Runs a timer's handler as it falls due at `now`.
void Fire(Timer& t, Micros now) {
  SessionListener* listener = S().listener;
  if (listener != nullptr) listener->BeforeHandler(ArrowStates());
  const Micros due = t.Due();
  BeginHandler(now);
  t.Fire(now);
  const Micros end = EndHandler();
  if (listener != nullptr) {
    listener->AfterTimer(t, due, now, end, HandlerReadClock(), ArrowStates());
  }
  ShowChanges();
  if (listener != nullptr) listener->Idle(RealNow());
}

// While a recording plays, the window's own events go on but the player's keys do nothing,
// except Esc, which ends the program, and the keys of full screen.
bool PlayerInputWhilePlaying(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE) EndProgram();
      return !IsFullScreenKey(e.key.keysym);
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
      return e.type != SDL_WINDOWEVENT;
  }
}

void Handle(const SDL_Event& e) {
  if (S().playing && PlayerInputWhilePlaying(e)) return;
  if (e.type == SDL_QUIT) EndProgram();
  if (e.type == SDL_KEYDOWN && IsFullScreenKey(e.key.keysym)) {
    // One switch per press, however long the key is held.
    if (e.key.repeat == 0) ToggleFullScreen(S().screen.Window());
    return;
  }
  if (const auto down = ReadInput(e, S().keys, S().pads)) KeyDown(down->code, down->shift);
  if (e.type == SDL_WINDOWEVENT) {
    switch (e.window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:  // into or out of full screen
        S().screen.Repaint();
        break;
      default:
        break;
    }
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

// Shows a recording: its commands run at the pace they were recorded at, on the clock the
// handlers see, which runs `origin` behind Now()'s.
class PlayMachine : public replay::Machine {
 public:
  PlayMachine(Form& form, const WindowOptions& options, Micros origin)
      : form_(form), options_(options), origin_(origin) {}

  std::int64_t Time() const override { return clock_; }
  void AdvanceTo(std::int64_t t) override { clock_ = std::max(clock_, t); }
  std::int64_t NextDue() const override {
    const Timer* t = form_.NextTimer();
    return t != nullptr ? t->Due() : -1;
  }
  Ran Step(std::int64_t limit) override {
    Timer* t = form_.NextTimer();
    if (t == nullptr || t->Due() > limit) return Ran::Nothing;
    AdvanceTo(t->Due());
    WaitForClock();
    BeginHandler(clock_);
    t->Fire(clock_);
    clock_ = EndHandler();
    ShowChanges();
    return t == options_.tick_timer ? Ran::Tick : Ran::Handler;
  }
  void KeyEvent(int code, int shift) override {
    WaitForClock();
    BeginHandler(clock_);
    form_.Form_KeyDown(static_cast<std::int16_t>(code), static_cast<std::int16_t>(shift));
    clock_ = EndHandler();
    ShowChanges();
  }
  void SetKey(int vk, bool down) override {
    if (down) {
      S().keys.Press(vk);
    } else {
      S().keys.Release(vk);
    }
  }
  bool Ended() const override { return false; }
  bool GameRunning() const override { return options_.game_running && options_.game_running(); }
  void Shot(const replay::Command& /*c*/) override {}

 private:
  // Waits, with the window's own events going on, until the recording's clock is due.
  void WaitForClock() {
    HandlePending();
    while (Now() < origin_ + clock_) WaitUntil(origin_ + clock_);
  }

  Form& form_;
  const WindowOptions& options_;
  Micros origin_;
  std::int64_t clock_ = 0;
};

void Load(Form& form, Micros at) {
  BeginHandler(at);
  form.Form_Load();
  EndHandler();
  ShowChanges();
}

}  // namespace

int RunWindow(Form& form, const WindowOptions& options) {
  Now();      // the clock starts here
  AppPath();  // a program that cannot find its files ends before it opens its window
  LoadFonts();
  S().form = &form;
  S().screen.Open();
  OpenControllers();
  OpenAudio();
  if (options.play != nullptr) {
    S().playing = true;
    PlayMachine machine(form, options, RealNow());
    Load(form, 0);
    replay::RunCommands(*options.play, machine);
    // The recording is over; the window stays until Esc or a close.
    for (;;) {
      SDL_Event e;
      if (SDL_WaitEvent(&e)) Handle(e);
    }
  }
  S().listener = options.listener;
  const Micros loaded = RealNow();
  if (S().listener != nullptr) S().listener->Loading(loaded);
  Load(form, loaded);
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
    Fire(*t, now);
  }
}

void SetLoopObserver(const LoopObserver* observer) {
  S().observer = observer;
  S().screen.SetObserver(observer);
}

void DoEvents() {
  // Only the window's own events: keys wait for the loop, so that no key's handler runs
  // inside another handler.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1 ||
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
    Handle(e);
  }
  if (S().form != nullptr) S().screen.ShowChanges(*S().form, /*always=*/true);
}

void EndProgram() {
  if (SessionListener* listener = S().listener) {
    S().listener = nullptr;
    listener->Ending();
  }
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

void NoteSound(const std::string& path, std::uint32_t flags) {
  if (S().listener != nullptr) S().listener->SoundStarted(path, flags);
}

}  // namespace plat
