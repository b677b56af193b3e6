// The real wave player, on SDL's disk audio driver: what the device was given is read back
// from the file the driver writes.
#include "platform/sdl/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using nomlet::testing::TempDir;

class WavePlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output_.File("device.raw").c_str(), 1);
    // The player looks in the program's directory only.
    // The player looks in the program's directory only; each test process has its own
    // file names there, since tests may run side by side.
    dir_ = plat::AppPath();
    tag_ = std::to_string(getpid());
    std::ofstream(dir_ + "/Loud-" + tag_ + ".wav", std::ios::binary)
        << nomlet::testing::WaveBytes(400, 12000);
    std::ofstream(dir_ + "/quiet-" + tag_ + ".wav", std::ios::binary)
        << nomlet::testing::WaveBytes(150, -12000);
    plat::OpenAudio();
  }
  void TearDown() override {
    plat::CloseAudio();
    std::remove((dir_ + "/Loud-" + tag_ + ".wav").c_str());
    std::remove((dir_ + "/quiet-" + tag_ + ".wav").c_str());
  }
  std::vector<std::int16_t> DeviceSamples() const {
    std::ifstream in(output_.File("device.raw"), std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    return samples;
  }
  TempDir output_;
  std::string dir_, tag_;
};

TEST_F(WavePlayer, ANewSoundCutsOffTheOneStillPlayingAndAWaitingOneLastsItsLength) {
  plat::sndPlaySound(dir_ + "/LOUD-" + tag_ + ".WAV", plat::SND_ASYNC);  // found whatever the case
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  const auto start = Clock::now();
  plat::sndPlaySound(dir_ + "/Quiet-" + tag_ + ".wav", plat::SND_SYNC);
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  plat::CloseAudio();

  const auto samples = DeviceSamples();
  std::size_t first_loud = samples.size(), first_quiet = samples.size(), loud_after_quiet = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] > 6000 && first_loud == samples.size()) first_loud = i;
    if (samples[i] < -6000 && first_quiet == samples.size()) first_quiet = i;
    if (samples[i] > 6000 && i > first_quiet) ++loud_after_quiet;
  }
  ASSERT_LT(first_loud, samples.size()) << "the first sound never played";
  ASSERT_LT(first_quiet, samples.size()) << "the second sound never played";
  EXPECT_LT(first_loud, first_quiet);
  EXPECT_EQ(loud_after_quiet, 0u) << "the first sound went on after the second began";
}

TEST_F(WavePlayer, MissingFilesAndPathsOutsideTheProgramsDirectoryAreSilentAndDoNotWait) {
  output_.Write("Loud-" + tag_ + ".wav", nomlet::testing::WaveBytes(400, 12000));
  const auto start = Clock::now();
  plat::sndPlaySound(dir_ + "/no-such-cue.wav", plat::SND_SYNC);
  plat::sndPlaySound(output_.File("Loud-" + tag_ + ".wav"), plat::SND_SYNC);  // not the program's
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(400));
  plat::CloseAudio();
  for (const std::int16_t s : DeviceSamples()) ASSERT_EQ(s, 0);
}

}  // namespace
