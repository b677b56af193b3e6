// Writes a live session as a script while it plays: what ran in which order, at the times
// that matter, so that the replay tool runs every handler of the session in the same order
// with the same key states and the same clock readings.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace replay {

class ScriptRecorder {
 public:
  // The key query's state of one key: held now, and pressed since the last query.
  struct Key {
    bool held = false;
    bool pressed = false;
    bool operator==(const Key&) const = default;
  };
  // The four arrows, in the order of their key codes (left, up, right, down).
  using Arrows = std::array<Key, 4>;

  // Writes to `out` (kept open by the caller), starting with the version line. Times given
  // to it are on the session's clock, whose `origin` is the moment the program loaded.
  ScriptRecorder(std::FILE* out, std::int64_t origin);

  // The arrows as they are just before a handler runs.
  void BeforeHandler(const Arrows& live);
  // The key-down handler is about to run at time t.
  void KeyDown(int code, int shift, std::int64_t t);
  // A handler has run; the clock stood at `end` when it ended (a wait for a sound moves it)
  // and the arrows were as given.
  void AfterKey(std::int64_t end, const Arrows& live);
  // A timer's handler, due at `due`, ran from `start` to `end`; it asked the clock the time
  // when clock_read. The timer's period is in microseconds.
  void AfterTimer(std::int64_t due, std::int64_t start, std::int64_t end, bool clock_read,
                  std::int64_t period, const Arrows& live);

  // Writes out all so far; false, with errno set, when it cannot be written.
  bool Flush();

 private:
  void Line(const char* verb, std::int64_t a, std::int64_t b = -1);
  void WritePendingFires();

  std::FILE* out_;
  std::int64_t origin_;
  std::int64_t clock_ = 0;  // where the replay's clock stands
  Arrows known_{};          // the arrows as the replay has them
  std::int64_t pending_fires_ = 0;
  std::string buf_;
};

}  // namespace replay
