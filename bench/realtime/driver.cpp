/*
 * Runs a whole measured session from its own thread: it waits for the first frame with content,
 * measures CPU on the attract screen, presses the coin key, plays with random steering, then times
 * arrow presses at cell centres. Keys reach the game only through plat::PushKey, and the game is
 * read only through the probe's snapshots and logs. Run copies those logs and hands them to the
 * summarising functions once input has ended. Stages are set on the probe before Play and
 * PressArrows, so each tick is tagged with the part of the session that produced it.
 */
#include "driver.h"

#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "process_stats.h"

namespace realtime {
namespace {

// Indexed by the direction numbers that the snapshot's turns and the frames' dir use.
constexpr int kArrowOfDir[4] = {plat::VK_UP, plat::VK_DOWN, plat::VK_LEFT, plat::VK_RIGHT};

void SleepMs(double ms) {
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<std::int64_t>(ms * 1000)));
}

// Returns at once when t has already passed.
void SleepUntil(Micros t) {
  const Micros left = t - plat::Now();
  if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(left));
}

}  // namespace

// Down and up are pushed back to back, so the key is never left held.
void Driver::Press(int vk) {
  plat::PushKey(vk, true);
  plat::PushKey(vk, false);
}

void Driver::Hold(int vk) {
  if (held_ != 0) plat::PushKey(held_, false);
  held_ = vk;
  if (vk != 0) plat::PushKey(vk, true);
}

Figures Driver::Run() {
  Figures f;
  probe_.WaitFor([](const GameSnapshot& s) { return s.content_shown; }, 20000);
  const std::int64_t first = probe_.FirstContentFrame();
  // Both times are CLOCK_MONOTONIC nanoseconds, so dividing by 1e6 gives milliseconds. The value
  // is -1 when no content frame came within the 20 s wait.
  f.startup_ms = first > 0 ? static_cast<double>(first - settings_.process_start_ns) / 1e6 : -1;

  MeasureAttract(f);
  PressCoins();
  probe_.SetStage(kPlay);
  Play();
  probe_.SetStage(kArrowKeys);
  PressArrows();
  // Releases the last held arrow before the logs are copied.
  Hold(0);

  const std::vector<TickRecord> ticks = probe_.Ticks();
  const std::vector<FrameRecord> frames = probe_.Frames();
  SummarisePlay(ticks, frames, kPlay, nomlet::frmNomlet.tmrKeyBoard.Interval(), f);
  f.coin_keys = SummariseCoinKeys(coin_samples_, frames);
  f.arrow_keys = SummariseArrowKeys(arrow_samples_, ticks, frames);
  f.peak_mb = PeakResidentMegabytes();
  if (!settings_.log_path.empty()) {
    WriteLog(settings_.log_path, ticks, frames, coin_samples_, arrow_samples_);
  }
  return f;
}

void Driver::MeasureAttract(Figures& f) {
  SleepMs(1000);  // start-up's last work settles
  const std::int64_t cpu0 = ProcessCpuMicros();
  const Micros t0 = plat::Now();
  SleepMs(settings_.attract_seconds * 1000);
  const std::int64_t cpu1 = ProcessCpuMicros();
  const Micros t1 = plat::Now();
  f.attract_seconds = static_cast<double>(t1 - t0) / 1e6;
  // CPU microseconds over wall microseconds; for example, 30,000 µs of CPU in 10 s gives 0.3 %.
  f.attract_cpu_percent = 100.0 * static_cast<double>(cpu1 - cpu0) / static_cast<double>(t1 - t0);
}

void Driver::PressCoins() {
  std::uniform_real_distribution<double> gap(60, 160);
  for (int i = 0; i < settings_.coin_presses; ++i) {
    SleepMs(gap(random_));
    const GameSnapshot s = probe_.Snapshot();
    // Stops at 99 credits, beyond which a sample would want 100.
    if (s.credits >= 99) break;
    KeySample k;
    k.wanted_credits = s.credits + 1;
    k.pushed = plat::Now();
    Press('I');
    coin_samples_.push_back(k);
    // Waits up to 2 s for the credit to show, so the next sample's wanted count starts from the
    // new total.
    probe_.WaitFor([&](const GameSnapshot& now) { return now.credits >= k.wanted_credits; }, 2000);
  }
}

// Starts a new game after a game over, with a coin when none is left.
void Driver::KeepPlaying(const GameSnapshot& s) {
  if (s.running) return;
  if (s.credits < 1) Press('I');
  Press('1');
  probe_.WaitFor([](const GameSnapshot& now) { return now.running; }, 2000);
}

void Driver::Play() {
  std::uniform_int_distribution<int> arrow(0, 3);
  std::uniform_real_distribution<double> steer_gap(250, 900);
  // Caps the loop at eight times the play time plus 60 s (30 s of play gives 300 s), because time
  // with the tick stopped does not count towards play_seconds.
  const Micros give_up = plat::Now() + static_cast<Micros>(settings_.play_seconds * 8e6) + 60000000;
  Micros next_steer = 0;
  while (probe_.PlaySeconds(kPlay) < settings_.play_seconds && plat::Now() < give_up) {
    KeepPlaying(probe_.Snapshot());
    if (plat::Now() >= next_steer) {
      Hold(kArrowOfDir[arrow(random_)]);
      next_steer = plat::Now() + static_cast<Micros>(steer_gap(random_) * 1000);
    }
    SleepMs(20);
  }
}

void Driver::PressArrows() {
  Hold(0);
  std::uniform_int_distribution<Micros> offset(0, 9999);
  std::uniform_real_distribution<double> pause(20, 120);
  const Micros give_up = plat::Now() + 180000000;
  while (static_cast<int>(arrow_samples_.size()) < settings_.arrow_presses &&
         plat::Now() < give_up) {
    KeepPlaying(probe_.Snapshot());
    const int before = probe_.Snapshot().ticks;
    bool met = false;
    const GameSnapshot s = probe_.WaitFor(
        [before](const GameSnapshot& now) {
          return now.ticks > before && now.at_centre && now.turn_count > 0;
        },
        1000, &met);
    // On a 1 s timeout the loop tries again; KeepPlaying restarts the game if it has ended.
    if (!met) continue;
    // Tick s.ticks has run; the next one polls the arrow keys with the player on a cell
    // centre. The key comes at a random moment of the interval between the two, as a
    // person's would; one that comes after the next tick began is counted as late.
    const int dir = s.turns[std::uniform_int_distribution<int>(0, s.turn_count - 1)(random_)];
    // The offset is 0 to 9,999 µs after the last tick's grid point, so with the 10 ms interval the
    // push comes before the next grid point.
    SleepUntil(s.last_due + offset(random_));
    KeySample k;
    k.wanted_dir = dir;
    // Ticks are numbered from 1, so the tick after s.ticks is the one that polls this key.
    k.tick = s.ticks + 1;
    k.pushed = plat::Now();
    plat::PushKey(kArrowOfDir[dir], true);
    arrow_samples_.push_back(k);
    // The arrow stays down until its tick has run, or for 500 ms, and is then released.
    probe_.WaitFor([&](const GameSnapshot& now) { return now.ticks >= k.tick; }, 500);
    plat::PushKey(kArrowOfDir[dir], false);
    SleepMs(pause(random_));
  }
}

}  // namespace realtime
