/*
 * Runs the game without a window on a simulated clock. State holds the form, the current time, the
 * key latch and the sounds started. Step fires the earliest due timer when it falls within a limit
 * and moves the clock to its due time. Start must come first: it resets the state and runs
 * Form_Load. Every handler runs through Run, which turns the exception EndProgram throws into the
 * ended flag, after which no handler runs again. Now, GetAsyncKeyState and sndPlaySound answer the
 * game from this state.
 */
#include "headless.h"

#include <algorithm>
#include <optional>

#include "platform/compose.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/wave.h"

namespace plat {
namespace {

struct ProgramEnded {};

struct State {
  Form* form = nullptr;
  Micros now = 0;
  KeyLatch keys;
  std::vector<headless::SoundEvent> sounds;
  std::optional<std::string> app_path;  // the executable's directory until set
  bool ended = false;
  bool clock_read = false;  // since the last handler began
};

State& S() {
  static State state;
  return state;
}

// Runs a piece of the program; ending the program stops it where it stands.
template <typename F>
void Run(F&& f) {
  // Cleared before each handler, so ClockRead() tells whether the latest handler read Now().
  S().clock_read = false;
  if (S().ended) return;
  try {
    f();
  } catch (const ProgramEnded&) {
    S().ended = true;
  }
}

}  // namespace

Micros Now() {
  S().clock_read = true;
  return S().now;
}
const std::string& AppPath() {
  std::optional<std::string>& path = S().app_path;
  if (!path) path = ExecutableDirectory();
  return *path;
}
void DoEvents() {}
void EndProgram() {
  throw ProgramEnded{};
}
std::int16_t GetAsyncKeyState(int vk) {
  return S().keys.Query(vk);
}

void sndPlaySound(const std::string& path, std::uint32_t flags) {
  // A sound played while waiting moves the clock by its length, but only when its file is found
  // and its length is known.
  S().sounds.push_back({CueName(path), flags, S().now});
  if (flags & SND_ASYNC) return;
  // Waiting for a sound holds up the whole program for its length.
  if (const auto real = FindInDirectory(AppPath(), path)) {
    if (const auto length = WaveDuration(*real)) S().now += *length;
  }
}

namespace headless {

void Start(Form& form) {
  State& s = S();
  s.form = &form;
  s.now = 0;
  s.keys.Reset();
  s.sounds.clear();
  s.ended = false;
  AppPath();  // a program that cannot find its files ends before it starts
  ResetRnd();
  Run([&] { form.Form_Load(); });
}

void SetAppPath(const std::string& dir) {
  S().app_path = dir;
}

Micros Time() {
  return S().now;
}

Timer* Step(Micros limit) {
  State& s = S();
  if (s.ended || !s.form) return nullptr;
  Timer* t = s.form->NextTimer();
  if (!t || t->Due() > limit) return nullptr;
  // max keeps the clock from going back when earlier work ran past the timer's due time.
  s.now = std::max(s.now, t->Due());
  Run([&] { t->Fire(s.now); });
  return t;
}

void AdvanceTo(Micros t) {
  S().now = std::max(S().now, t);
}

void Wait(int ms) {
  const Micros target = S().now + static_cast<Micros>(ms) * 1000;
  // Fires every timer due up to target, including timers rescheduled within it: from 0, a 50 ms
  // timer and Wait(120) fire at 50 and 100.
  while (Step(target)) {
  }
  S().now = std::max(S().now, target);
}

void KeyDown(int code, int shift) {
  if (!S().form) return;
  // Only the arrow keys are latched as held; every key still goes to the form as an event.
  if (code >= VK_LEFT && code <= VK_DOWN) S().keys.Press(code);
  KeyEvent(code, shift);
}

void KeyEvent(int code, int shift) {
  State& s = S();
  if (!s.form) return;
  Run([&] {
    s.form->Form_KeyDown(static_cast<std::int16_t>(code), static_cast<std::int16_t>(shift));
  });
}

void Hold(int vk, bool down) {
  if (down) {
    S().keys.Press(vk);
  } else {
    S().keys.Release(vk);
  }
}

const std::vector<SoundEvent>& Sounds() {
  return S().sounds;
}
void ClearSounds() {
  S().sounds.clear();
}
bool ClockRead() {
  return S().clock_read;
}

KeyState Key(int vk) {
  return S().keys.State(vk);
}

bool Ended() {
  return S().ended;
}

Image Screen() {
  if (!S().form) return Image(Form::kWidth, Form::kHeight);
  return ComposeWindow(*S().form);
}

}  // namespace headless
}  // namespace plat
