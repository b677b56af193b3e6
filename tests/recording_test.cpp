// Recordings of live sessions. A live session is played here on the headless backend as the
// window's loop plays one, at the mercy of the machine: keys come at any microsecond, timers
// run late, sometimes so late that they miss grid points, and the death sound holds
// everything up. Its recording, replayed, must give the very trace the session had.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/state.h"
#include "game/trace.h"
#include "platform/headless/headless.h"
#include "runner.h"
#include "script/recorder.h"
#include "script/script.h"
#include "ui/form.h"

namespace {

namespace hl = plat::headless;
using replay::ScriptRecorder;

// A FILE writing into memory.
class MemoryFile {
 public:
  MemoryFile() : file_(open_memstream(&data_, &size_)) {}
  ~MemoryFile() {
    std::fclose(file_);
    std::free(data_);
  }
  std::FILE* get() { return file_; }
  std::string Text() {
    std::fflush(file_);
    return {data_, size_};
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

ScriptRecorder::Arrows Arrows() {
  ScriptRecorder::Arrows arrows;
  for (int i = 0; i < 4; ++i) {
    const plat::KeyState k = hl::Key(plat::VK_LEFT + i);
    arrows[i] = {k.held, k.pressed};
  }
  return arrows;
}

std::size_t Hash(const plat::Image& image) {
  std::string_view pixels(reinterpret_cast<const char*>(image.Row(0)),
                          sizeof(plat::Pixel) * image.Width() * image.Height());
  return std::hash<std::string_view>()(pixels);
}

struct Session {
  std::string script, trace;
  std::vector<std::size_t> screens;  // hashes of the window, every few steps
  int missed = 0;                    // timer runs that missed a grid point
  int keys = 0;
};

// Plays `steps` steps of a session driven by the seed, recording it.
Session PlayLive(unsigned seed, int steps) {
  std::mt19937 rng(seed);
  const auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
  const auto upto = [&](int n) { return std::uniform_int_distribution<>(0, n)(rng); };
  // Coins, starts, speeds and arrows, never Esc; the first kind of key only after a while
  // on the attract screen, where two timers run side by side.
  const int codes[] = {73, 73, 49, 50, 83, 69, 37, 38, 39, 40, 37, 38, 39, 40};
  constexpr int kAttractSteps = 4000;
  MemoryFile script, trace;
  Session s;
  {
    nomlet::ResetRecords();
    hl::Start(nomlet::frmNomlet);
    ScriptRecorder recorder(script.get(), 0);
    replay::TraceWriter tracer(trace.get());
    std::int64_t ticks = 0;
    for (int step = 0; step < steps; ++step) {
      if (step % (step < kAttractSteps ? 3 : 500) == 0) {
        // A shot in the recording, of the window as the session shows it.
        EXPECT_TRUE(recorder.Flush());
        std::fputs("shot window.bmp\n", script.get());
        s.screens.push_back(Hash(hl::Screen()));
      }
      if (chance(0.01)) {
        // A key-down at any moment, an arrow pressed for the key query as it comes.
        const int first = step < kAttractSteps ? 4 : 0;
        const int code = codes[first + upto(static_cast<int>(std::size(codes)) - 1 - first)];
        hl::AdvanceTo(hl::Time() + upto(30'000));
        if (code >= plat::VK_LEFT && code <= plat::VK_DOWN) hl::Hold(code, true);
        recorder.BeforeHandler(Arrows());
        recorder.KeyDown(code, 0, hl::Time());
        hl::KeyEvent(code, 0);
        recorder.AfterKey(hl::Time(), Arrows());
        ++s.keys;
        continue;
      }
      if (chance(0.02)) hl::Hold(plat::VK_LEFT + upto(3), false);  // a key-up
      const plat::Timer* next = nomlet::frmNomlet.NextTimer();
      if (next == nullptr) break;
      const plat::Micros due = next->Due();
      const plat::Micros period = next->Interval() * 1000;
      const plat::Micros late = chance(0.004)  ? upto(700'000)
                                : chance(0.02) ? upto(90'000)
                                               : upto(400);
      const plat::Micros start = std::max(hl::Time(), due + late);
      if (start - due >= period) ++s.missed;
      hl::AdvanceTo(start);
      recorder.BeforeHandler(Arrows());
      hl::ClearSounds();
      const plat::Timer* ran = hl::Step(start);
      recorder.AfterTimer(due, start, hl::Time(), hl::ClockRead(), period, Arrows());
      if (ran == &nomlet::frmNomlet.tmrKeyBoard) {
        tracer.Tick(++ticks, hl::Sounds().data(), hl::Sounds().size());
      }
    }
    EXPECT_TRUE(recorder.Flush());
    tracer.Flush();
  }
  s.script = script.Text();
  s.trace = trace.Text();
  return s;
}

Session Replay(const std::string& script) {
  MemoryFile trace;
  Session s;
  nomlet::ResetRecords();
  replay::Limits limits;
  limits.max_shots = 1'000'000;
  replay::RunScript(
      replay::ParseScript(script, limits).commands, trace.get(),
      [&](std::string_view, const plat::Image& window) { s.screens.push_back(Hash(window)); });
  s.trace = trace.Text();
  return s;
}

TEST(Recording, ReplaysToTheTraceOfTheLiveSessionHoweverLateItsTimersRan) {
  hl::SetAppPath(NOMLET_ASSET_DIR);
  for (const unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    const Session live = PlayLive(seed, 20'000);
    // The sessions really played games, with stalls and keys.
    EXPECT_GT(live.missed, 10);
    EXPECT_GT(live.keys, 50);
    EXPECT_NE(live.trace.find("\"killed\""), std::string::npos);
    EXPECT_EQ(live.script.rfind("nomlet-script 1\n", 0), 0u);
    EXPECT_NE(live.script.find("\nlate "), std::string::npos);
    EXPECT_NE(live.script.find("\nfire "), std::string::npos);
    const Session replayed = Replay(live.script);
    ASSERT_GT(std::count(live.trace.begin(), live.trace.end(), '\n'), 1000);
    EXPECT_TRUE(replayed.trace == live.trace)
        << "the traces part at byte "
        << std::mismatch(replayed.trace.begin(), replayed.trace.end(), live.trace.begin(),
                         live.trace.end())
                   .first -
               replayed.trace.begin();
    // The screens too, the attract screen's blinking included, which no trace line shows.
    ASSERT_EQ(replayed.screens.size(), live.screens.size());
    for (std::size_t i = 0; i < live.screens.size(); ++i) {
      ASSERT_EQ(replayed.screens[i], live.screens[i]) << "shot " << i;
    }
  }
}

// The key query's state reaches the replay with the fewest lines: a press, a release, or
// both for a key pressed and let go between two handlers.
TEST(Recording, BringsTheReplaysKeysToTheLiveOnes) {
  using Key = ScriptRecorder::Key;
  const struct {
    Key known, live;
    const char* lines;
  } cases[] = {
      {{false, false}, {false, false}, ""},
      {{false, false}, {true, true}, "press 37\n"},
      {{true, false}, {true, true}, "press 37\n"},  // pressed again while held
      {{true, true}, {false, true}, "release 37\n"},
      {{false, false}, {false, true}, "press 37\nrelease 37\n"},
      {{true, false}, {false, false}, "release 37\n"},
      {{true, false}, {false, true}, "press 37\nrelease 37\n"},
  };
  for (const auto& c : cases) {
    MemoryFile out;
    ScriptRecorder recorder(out.get(), 0);
    ScriptRecorder::Arrows known{}, live{};
    known[0] = c.known;
    live[0] = c.live;
    recorder.AfterKey(0, known);
    recorder.BeforeHandler(live);
    ASSERT_TRUE(recorder.Flush());
    EXPECT_EQ(out.Text(), std::string("nomlet-script 1\n") + c.lines)
        << c.known.held << c.known.pressed << " -> " << c.live.held << c.live.pressed;
  }
}

// A timer's run is written as on time, in a count with the others, unless it missed a grid
// point or read the clock; a key-down at the moment it came.
TEST(Recording, WritesTheTimeOfARunOnlyWhereItMatters) {
  MemoryFile out;
  ScriptRecorder recorder(out.get(), 1000);  // the program loaded at 1 ms
  const ScriptRecorder::Arrows none{};
  recorder.AfterTimer(11'000, 11'200, 11'200, false, 10'000, none);  // late, but in its period
  recorder.AfterTimer(21'000, 21'050, 21'050, false, 10'000, none);
  recorder.AfterTimer(31'000, 41'000, 41'000, false, 10'000, none);  // a whole period late
  recorder.AfterTimer(51'000, 51'010, 51'010, true, 10'000, none);   // read the clock
  recorder.BeforeHandler(none);
  recorder.KeyDown(73, 0, 52'000);
  recorder.AfterKey(52'000, none);
  recorder.KeyDown(83, 1, 52'000);     // at the same moment: no time passes
  recorder.AfterKey(1'652'000, none);  // it waited 1.6 s for a sound
  recorder.AfterTimer(61'000, 1'652'000, 1'652'000, false, 10'000, none);
  ASSERT_TRUE(recorder.Flush());
  EXPECT_EQ(out.Text(),
            "nomlet-script 1\nfire 2\nlate 10000\nlate 10\nafter 990\ndown 73 0\ndown 83 1\n"
            "late 1591000\n");
}

}  // namespace
