// Unusual and damaged wave files on the real wave player (SDL's disk audio driver): each
// either plays as the loud sound it holds, for its real length, or is silence that holds
// nothing up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/audio.h"
#include "support/temp_dir.h"
#include "support/wave_cases.h"

namespace nomlet::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Samples of the device's output loud enough to be the square wave.
std::int64_t LoudSamples(const std::string& device_file) {
  std::ifstream in(device_file, std::ios::binary);
  std::int64_t loud = 0;
  std::int16_t s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) loud += s > 3000 || s < -3000;
  return loud;
}

TEST(DamagedWavesOnTheDevice, EachPlaysForItsRealLengthOrIsSilence) {
  TempDir output;
  const std::string device_file = output.File("device.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", device_file.c_str(), 1);
  const std::string tag = std::to_string(getpid());
  int n = 0;
  for (const WaveCase& c : UnusualWaves()) {
    SCOPED_TRACE(c.what);
    // A name of its own for each: the player keeps every file it has decoded.
    const std::string file =
        plat::AppPath() + "/unusual-" + tag + "-" + std::to_string(n++) + ".wav";
    std::ofstream(file, std::ios::binary) << c.bytes;
    plat::OpenAudio();
    const auto start = Clock::now();
    plat::sndPlaySound(file, plat::SND_SYNC);
    const auto waited = Clock::now() - start;
    std::this_thread::sleep_for(milliseconds(100));  // the device's last buffers
    plat::CloseAudio();
    std::remove(file.c_str());

    const std::int64_t loud = LoudSamples(device_file);
    if (c.length == 0) {
      EXPECT_EQ(loud, 0);
      EXPECT_LT(waited, milliseconds(200));
      continue;
    }
    // At least every frame of the sound, on one channel or more, at the game's 22050 Hz (the
    // disk device takes the format the game asks for).
    EXPECT_GE(loud, c.length * 22050 / 1000000 * 9 / 10);
    EXPECT_GE(waited, microseconds(c.length));
    // A stalled device is given up one second after the sound's end.
    EXPECT_LT(waited, microseconds(c.length) + milliseconds(1200));
  }
}

TEST(NoAudioDevice, SoundsAreSilentAndAWaitingOneStillTakesItsTime) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  plat::OpenAudio();  // finds no device, and goes on without one
  const std::string file = plat::AppPath() + "/silent-" + std::to_string(getpid()) + ".wav";
  std::ofstream(file, std::ios::binary) << UnusualWaves().front().bytes;  // 300 ms
  plat::sndPlaySound(file, plat::SND_ASYNC);
  const auto start = Clock::now();
  plat::sndPlaySound(file, plat::SND_SYNC);
  const auto waited = Clock::now() - start;
  plat::CloseAudio();
  std::remove(file.c_str());
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, milliseconds(1500));
}

}  // namespace
}  // namespace nomlet::testing
