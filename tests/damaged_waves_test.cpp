// Unusual and damaged wave files on the headless backend: a waiting sound holds the game for
// exactly its real length, and one that cannot play is silence that holds nothing; a game
// whose every sound is garbage plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/game_copy.h"
#include "support/no_window.h"
#include "support/temp_dir.h"
#include "support/wave_cases.h"

namespace nomlet::testing {
namespace {

namespace fs = std::filesystem;

std::string Case(const std::string& what) {
  for (const WaveCase& c : UnusualWaves())
    if (c.what == what) return c.bytes;
  ADD_FAILURE() << "no case " << what;
  return {};
}

TEST(DamagedWaves, AWaitingSoundHoldsTheGameForItsRealLengthOrNotAtAll) {
  NoWindow form;
  plat::headless::Start(form);
  TempDir dir;
  plat::headless::SetAppPath(dir.path());
  for (const WaveCase& c : UnusualWaves()) {
    SCOPED_TRACE(c.what);
    dir.Write("killed.wav", c.bytes);
    const plat::Micros before = plat::headless::Time();
    plat::sndPlaySound(dir.File("killed.wav"), plat::SND_SYNC);
    EXPECT_EQ(plat::headless::Time() - before, c.length);
  }
  plat::headless::SetAppPath(fs::path(NOMLET_REPLAY).parent_path().string());
}

TEST(DamagedWaves, AGameWithGarbageForEverySoundPlaysToTheEnd) {
  GameCopy copy;
  std::vector<std::string> waves;
  for (const auto& entry : fs::directory_iterator(copy.path())) {
    if (entry.path().extension() == ".wav") waves.push_back(entry.path().filename().string());
  }
  for (const std::string& name : waves) copy.Replace(name, Case("random bytes"));
  // One missing, one wrapped garbage, and one that plays under a name in capitals.
  copy.Remove("killed.wav");
  copy.Replace("eatpill.wav", Case("random bytes in a wave's wrapping"));
  copy.Remove("fruiteat.wav");
  copy.Replace("FRUITEAT.WAV", Case("16-bit mono at 8000 Hz"));
  const ReplayResult r = copy.Play("key 73\nkey 49\nticks 100000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = r.Trace();
  ASSERT_GT(trace.size(), 1000u);
  // The game went on to its end: all lives lost.
  EXPECT_EQ(trace.back()["Settings"]["Running"], false);
}

}  // namespace
}  // namespace nomlet::testing
