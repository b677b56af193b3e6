#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace {

// A window with four timers that log when they run; handlers can do extra work.
struct LogForm : plat::Form {
  plat::Timer a, b, c, d;
  std::vector<std::string> log;
  std::function<void()> on_a;
  LogForm() { timers = {&a, &b, &c, &d}; }
  void Form_Load() override {}
  void Form_KeyDown(std::int16_t, std::int16_t) override {}
  void Note(const char* name) {
    log.push_back(name + std::string("@") + std::to_string(plat::Now() / 1000));
  }
};

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::headless::Start(f);
    f.a.Design(100, false, [this] {
      f.Note("a");
      if (f.on_a) f.on_a();
    });
    f.b.Design(30, false, [this] { f.Note("b"); });
    f.c.Design(50, false, [this] { f.Note("c"); });
    f.d.Design(10, false, [this] { f.Note("d"); });
  }
  LogForm f;
};

TEST_F(Timers, FallDueOnTheGridFromWhenTheyWereEnabled) {
  plat::headless::Wait(7);
  f.b.SetEnabled(true);
  plat::headless::Wait(60);
  f.b.SetEnabled(true);  // already running: no new grid
  plat::headless::Wait(40);
  EXPECT_EQ(f.log, (std::vector<std::string>{"b@37", "b@67", "b@97"}));
}

TEST_F(Timers, DisablingDropsThePendingExpiryAndReenablingStartsANewGrid) {
  f.b.SetEnabled(true);
  plat::headless::Wait(50);  // b@30
  f.b.SetEnabled(false);     // the one due at 60 never comes
  plat::headless::Wait(15);
  f.b.SetEnabled(true);  // new grid from 65
  plat::headless::Wait(40);
  EXPECT_EQ(f.log, (std::vector<std::string>{"b@30", "b@95"}));
}

TEST_F(Timers, TimesThatPassDuringAHandlerGiveOneExpiryAndNoCatchUp) {
  // Timer a's handler waits for a 45 ms sound; the 10 ms timer d then runs once, late,
  // and goes on on its own grid.
  nomlet::testing::TempDir dir;
  dir.WriteWave("pause.wav", 45);
  plat::headless::SetAppPath(dir.path());
  f.on_a = [&] { plat::sndPlaySound(dir.File("pause.wav"), plat::SND_SYNC); };
  f.d.SetEnabled(true);
  f.a.SetEnabled(true);
  plat::headless::Wait(170);
  const std::vector<std::string> expected = {"d@10",  "d@20",  "d@30",  "d@40", "d@50",
                                             "d@60",  "d@70",  "d@80",  "d@90", "a@100",
                                             "d@145", "d@150", "d@160", "d@170"};
  EXPECT_EQ(f.log, expected);
}

TEST_F(Timers, SimultaneousExpiriesRunInWindowOrder) {
  f.d.SetEnabled(true);
  f.c.SetEnabled(true);
  f.b.SetEnabled(true);
  f.a.SetEnabled(true);
  plat::headless::Wait(100);
  // At 100: a (first in order), c, d; b is not due then.
  const std::vector<std::string> tail(f.log.end() - 3, f.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"a@100", "c@100", "d@100"}));
}

}  // namespace
