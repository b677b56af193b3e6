/*
 * Records what the window's loop does, for a driver on another thread. The observer callbacks run
 * on the loop's thread, and the public getters are called from the driver's thread. mutex_ guards
 * all shared state, and changed_ wakes WaitFor after each frame and each wait of the loop.
 * TimerFiring logs every tick of tmrKeyBoard and opens a new stretch on the first tick after a
 * snapshot has seen the timer disabled; other timers only refresh the snapshot.
 */
#include "probe.h"

#include <chrono>

#include "game/state.h"
#include "process_stats.h"

namespace realtime {

Probe::Probe(nomlet::FrmNomlet& form) : form_(form) {
  // Reserved up front so that pushes made under the lock during a run seldom reallocate.
  ticks_.reserve(1 << 16);
  frames_.reserve(1 << 17);
  observer_.timer_firing = [this](const plat::Timer& timer, Micros due, Micros now) {
    TimerFiring(timer, due, now);
  };
  observer_.frame_shown = [this](Micros now, bool content) { FrameShown(now, content); };
  observer_.waiting = [this](Micros, Micros) { Waiting(); };
}

void Probe::SetStage(int stage) {
  std::lock_guard<std::mutex> lock(mutex_);
  stage_ = stage;
  // Grows play_ so that the new stage can index it.
  if (static_cast<int>(play_.size()) <= stage) play_.resize(stage + 1, 0);
}

std::int64_t Probe::FirstContentFrame() {
  std::lock_guard<std::mutex> lock(mutex_);
  return first_content_frame_;
}

void Probe::TimerFiring(const plat::Timer& timer, Micros due, Micros now) {
  const std::int64_t cpu = ProcessCpuMicros();
  std::lock_guard<std::mutex> lock(mutex_);
  if (&timer != &form_.tmrKeyBoard) {
    TakeSnapshot();
    return;
  }
  if (!stretch_open_) {
    stretch_open_ = true;
    ++stretch_;
    // The stretch is taken to begin one interval before its first due; for example, a due of
    // 1,010,000 µs at 10 ms gives 1,000,000.
    stretch_on_ = due - static_cast<Micros>(timer.Interval()) * 1000;
    last_start_ = stretch_on_;
  }
  // Adds the time since the previous tick's start, or since the stretch was enabled for its first
  // tick.
  play_[stage_] += now - last_start_;
  last_start_ = now;
  ticks_.push_back({due, now, cpu, stretch_, stage_, stretch_on_});
}

void Probe::FrameShown(Micros now, bool content) {
  // Uses the same clock as process_start_ns. Frames without content give 0, which leaves
  // first_content_frame_ unset.
  const std::int64_t shown = content ? MonotonicNanos() : 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (first_content_frame_ == 0) first_content_frame_ = shown;
    TakeSnapshot();
    frames_.push_back(
        {now, static_cast<int>(ticks_.size()), nomlet::Settings.Credits, nomlet::Player.Dir});
    snapshot_.frames = static_cast<int>(frames_.size());
    snapshot_.content_shown = first_content_frame_ != 0;
  }
  changed_.notify_all();
}

void Probe::Waiting() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    TakeSnapshot();
  }
  changed_.notify_all();
}

void Probe::TakeSnapshot() {
  using nomlet::Player;
  GameSnapshot& s = snapshot_;
  s.running = nomlet::Settings.Running;
  s.ticking = form_.tmrKeyBoard.Enabled();
  s.credits = nomlet::Settings.Credits;
  s.dir = Player.Dir;
  s.ticks = static_cast<int>(ticks_.size());
  s.last_due = ticks_.empty() ? 0 : ticks_.back().due;
  // Each snapshot that finds the tick disabled closes the stretch, so the next tick of tmrKeyBoard
  // starts a new one.
  if (!s.ticking) stretch_open_ = false;
  s.at_centre = s.ticking && Player.Phase == 0;
  s.turn_count = 0;
  if (!s.at_centre) return;
  // Pixel centres map to cells of 16 pixels offset by 8; for example, Y 40 gives row 2.
  const int row = (Player.Y - 8) / 16, col = (Player.X - 8) / 16;
  for (int d = 0; d < 4; ++d) {
    const int r = row + nomlet::DirY[d], c = col + nomlet::DirX[d];
    if (d == Player.Dir || r < 0 || r > 30 || c < 0 || c > 27) continue;
    // A direction counts as a turn when its neighbouring cell's Content is not -1; the current
    // direction is skipped.
    if (nomlet::Maze(r, c).Content != -1) s.turns[s.turn_count++] = d;
  }
}

GameSnapshot Probe::WaitFor(const std::function<bool(const GameSnapshot&)>& ready, int timeout_ms,
                            bool* met) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate is checked before waiting, so the call returns at once when it already holds.
  const bool ok = changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                    [&] { return ready(snapshot_); });
  if (met != nullptr) *met = ok;
  return snapshot_;
}

GameSnapshot Probe::Snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  return snapshot_;
}

double Probe::PlaySeconds(int stage) {
  std::lock_guard<std::mutex> lock(mutex_);
  return stage < static_cast<int>(play_.size()) ? static_cast<double>(play_[stage]) / 1e6 : 0.0;
}

std::vector<TickRecord> Probe::Ticks() {
  std::lock_guard<std::mutex> lock(mutex_);
  return ticks_;
}

std::vector<FrameRecord> Probe::Frames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_;
}

}  // namespace realtime
