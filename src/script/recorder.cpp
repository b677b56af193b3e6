#include "script/recorder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>

namespace replay {
namespace {

constexpr int kFirstArrow = 37;

}  // namespace

ScriptRecorder::ScriptRecorder(std::FILE* out, std::int64_t origin) : out_(out), origin_(origin) {
  buf_ = "nomlet-script 1\n";
}

void ScriptRecorder::Line(const char* verb, std::int64_t a, std::int64_t b) {
  WritePendingFires();
  char digits[24];
  buf_ += verb;
  buf_ += ' ';
  buf_.append(digits, std::to_chars(digits, digits + sizeof digits, a).ptr);
  if (b >= 0) {
    buf_ += ' ';
    buf_.append(digits, std::to_chars(digits, digits + sizeof digits, b).ptr);
  }
  buf_ += '\n';
}

void ScriptRecorder::WritePendingFires() {
  if (pending_fires_ == 0) return;
  const std::int64_t n = pending_fires_;
  pending_fires_ = 0;
  Line("fire", n);
}

// Brings the replay's key state to the live one. A key-down sets both flags and a key-up
// clears the first, so any state reached live is reached by at most a press and a release.
void ScriptRecorder::BeforeHandler(const Arrows& live) {
  for (int i = 0; i < 4; ++i) {
    Key& known = known_[i];
    const Key want = live[i];
    if (known == want) continue;
    if ((want.pressed && !known.pressed) || (want.held && !known.held)) {
      Line("press", kFirstArrow + i);
      known = {true, true};
    }
    if (!want.held && known.held) {
      Line("release", kFirstArrow + i);
      known.held = false;
    }
  }
}

void ScriptRecorder::KeyDown(int code, int shift, std::int64_t t) {
  t -= origin_;
  if (t > clock_) {
    Line("after", t - clock_);
    clock_ = t;
  }
  Line("down", code, shift);
}

void ScriptRecorder::AfterKey(std::int64_t end, const Arrows& live) {
  clock_ = std::max(clock_, end - origin_);
  known_ = live;
}

void ScriptRecorder::AfterTimer(std::int64_t due, std::int64_t start, std::int64_t end,
                                bool clock_read, std::int64_t period, const Arrows& live) {
  due -= origin_;
  start -= origin_;
  end -= origin_;
  // Run at its due time, or at once when the replay's clock has passed that, the handler
  // finds the same next grid point unless the live one had missed some; and the exact start
  // matters besides only when the handler read the clock.
  const bool missed = period > 0 && start - due >= period;
  std::int64_t replay_start = std::max(clock_, due);
  if (missed || clock_read) {
    Line("late", start - due);
    replay_start = std::max(clock_, start);
  } else {
    ++pending_fires_;
  }
  clock_ = replay_start + (end - start);
  known_ = live;
}

bool ScriptRecorder::Flush() {
  WritePendingFires();
  errno = 0;
  const bool written = std::fwrite(buf_.data(), 1, buf_.size(), out_) == buf_.size();
  buf_.clear();
  return written && std::fflush(out_) == 0;
}

}  // namespace replay
