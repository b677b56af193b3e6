// The game's loop in a web page. The browser calls Step every few milliseconds from its
// own event loop: it takes the keys that came, then runs the timers that fell due, one at a
// time, and shows what changed, as the desktop loop does. Nothing may block the page, so a
// sound played to its end makes the program stand still instead: until its end no event is
// taken, no timer runs and nothing new is shown, and the clock reports that end.
//
// The page's script sends the keys of touch and of its buttons (PageTap, PageSteer): they
// come as events of their own among the keyboard's, and go the keyboard's way from there.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/keymap.h"
#include "platform/keys.h"
#include "platform/pad.h"
#include "platform/platform.h"
#include "platform/sdl/controllers.h"
#include "platform/sdl/input.h"
#include "platform/sdl/screen.h"
#include "platform/text.h"
#include "platform/web/audio.h"
#include "platform/web/run.h"

namespace plat {
namespace {

// How the 10 ms timers (the game's tick) kept their times, for the page's benchmark: their
// firings, how late each came after its grid point (in 50 us steps), and the firings and
// time of their runs (a gap of more than 100 ms, a stand-still or a pause, ends a run).
struct TickStats {
  static constexpr int kSteps = 1000;  // the last step holds 50 ms and more
  static constexpr Micros kStep = 50;
  static constexpr Micros kRunGap = 100000;
  std::uint32_t ticks = 0;
  std::array<std::uint32_t, kSteps> lateness{};
  Micros last = -1;  // the last firing
  std::uint32_t run_ticks = 0;
  Micros run_time = 0;
};

struct Session {
  Form* form = nullptr;
  Screen screen;
  KeyLatch keys;
  PadArrows pads;
  Micros still_until = 0;  // the program stands still until then
  bool running = false;
  Uint32 touch_event = 0;  // the event type of the page's keys (0: none registered)
  int steer = 0;           // the arrow the last swipe holds, 0 for none
  TickStats stats;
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

// A key of the page's: a tap is a key pressed and let go; a swipe's arrow is held, as a
// held key is, until the next swipe's.
void HandlePageKey(int code, bool steer) {
  Session& s = S();
  if (steer) {
    if (s.steer != 0 && s.steer != code) s.keys.Release(s.steer);
    s.steer = code;
    s.keys.Press(code);
    KeyDown(code, 0);
  } else {
    s.keys.Press(code);
    KeyDown(code, 0);
    s.keys.Release(code);
  }
}

// The keys a tap may give, and the arrows a swipe may hold.
bool IsTapKey(int code) {
  return code == 'I' || code == '1' || code == '2' || code == 'S' || code == 'E' || code == 27;
}
bool IsArrow(int code) {
  return code >= VK_LEFT && code <= VK_DOWN;
}

void SendPageKey(int code, bool steer) {
  if (!S().running || S().touch_event == 0) return;
  SDL_Event e{};
  e.type = S().touch_event;
  e.user.code = code;
  e.user.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(steer));
  SDL_PushEvent(&e);
}

// As the desktop window takes its events.
void Handle(const SDL_Event& e) {
  if (S().touch_event != 0 && e.type == S().touch_event) {
    HandlePageKey(e.user.code, e.user.data1 != nullptr);
    return;
  }
  if (const auto down = ReadInput(e, S().keys, S().pads)) KeyDown(down->code, down->shift);
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    S().steer = 0;  // as the keys and pads, let go
  } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
    S().screen.Repaint();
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

void Count(Micros due) {
  TickStats& st = S().stats;
  const Micros now = Now();
  ++st.ticks;
  const Micros late = std::max<Micros>(now - due, 0) / TickStats::kStep;
  ++st.lateness[static_cast<std::size_t>(std::min<Micros>(late, TickStats::kSteps - 1))];
  if (st.last >= 0 && now - st.last <= TickStats::kRunGap) {
    ++st.run_ticks;
    st.run_time += now - st.last;
  }
  st.last = now;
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
      if (t->Interval() == 10) Count(t->Due());
      // After a long gap (a hidden tab's throttled timeouts), each timer fires once and
      // goes on from the next grid point: the missed ones are not made up.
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
  S().touch_event = SDL_RegisterEvents(1);
  if (S().touch_event == static_cast<Uint32>(-1)) S().touch_event = 0;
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

// Called by the page's script.
extern "C" {

// A button or a tap: the key pressed and let go (I, 1, 2, S, E or Esc; others are ignored).
EMSCRIPTEN_KEEPALIVE void PageTap(int code) {
  if (plat::IsTapKey(code)) plat::SendPageKey(code, false);
}

// A swipe: its arrow (VK_LEFT..VK_DOWN) is held until the next swipe.
EMSCRIPTEN_KEEPALIVE void PageSteer(int code) {
  if (plat::IsArrow(code)) plat::SendPageKey(code, true);
}

// For the benchmark: the 10 ms timers' firings so far, and how many came `step` 50 us
// steps late (the last step counts all later ones); the firings within runs, and the
// milliseconds those took.
EMSCRIPTEN_KEEPALIVE std::uint32_t PageTicks() {
  return plat::S().stats.ticks;
}
EMSCRIPTEN_KEEPALIVE std::uint32_t PageLateTicks(int step) {
  const auto& st = plat::S().stats;
  return step >= 0 && step < plat::TickStats::kSteps ? st.lateness[static_cast<std::size_t>(step)]
                                                     : 0;
}
EMSCRIPTEN_KEEPALIVE std::uint32_t PageRunTicks() {
  return plat::S().stats.run_ticks;
}
EMSCRIPTEN_KEEPALIVE double PageRunMillis() {
  return static_cast<double>(plat::S().stats.run_time) / 1000.0;
}

}  // extern "C"
