// The wave player: one sound at a time on the default output device. Each file is decoded
// and converted to the device's format once, then kept for the run.
#include "platform/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sdl/clock.h"
#include "platform/sdl/run.h"
#include "platform/wave_bank.h"

namespace plat {
namespace {

struct Player {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec layout{};
  WaveBank waves;

  // Shared with the callback under the device lock.
  const std::vector<std::uint8_t>* playing = nullptr;
  std::size_t position = 0;
  std::uint64_t cue = 0;  // number of the sound started last
  bool draining = false;  // its last samples are in the device's buffer

  // The callback reports here the number of the last sound it finished.
  std::mutex mutex;
  std::condition_variable finished_changed;
  std::uint64_t finished = 0;
};

Player& P() {
  // Never destroyed: the device's thread may still run while the program exits.
  static Player* player = new Player();
  return *player;
}

void Report(Player& p, std::uint64_t cue) {
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    p.finished = cue;
  }
  p.finished_changed.notify_all();
}

void SDLCALL Feed(void* userdata, Uint8* stream, int len) {
  Player& p = *static_cast<Player*>(userdata);
  const auto size = static_cast<std::size_t>(len);
  std::size_t written = 0;
  if (p.draining) {
    // The buffer holding the end of the sound has been taken by the device.
    p.draining = false;
    Report(p, p.cue);
  }
  if (p.playing != nullptr) {
    written = std::min(size, p.playing->size() - p.position);
    std::memcpy(stream, p.playing->data() + p.position, written);
    p.position += written;
    if (p.position >= p.playing->size()) {
      p.playing = nullptr;
      p.draining = true;
    }
  }
  std::memset(stream + written, p.layout.silence, size - written);
}

}  // namespace

void OpenAudio() {
  Player& p = P();
  if (p.device != 0) return;
  // The game's own sounds' format: they are kept as they are in the files, a quarter of
  // their size at the usual 44.1 kHz stereo, and SDL converts them as they play.
  p.device = OpenOutput({SampleType::kS16, 1, 22050}, 0, Feed, &p, &p.layout);
}

void CloseAudio() {
  Player& p = P();
  if (p.device == 0) return;
  SDL_CloseAudioDevice(p.device);
  p.device = 0;
  p.playing = nullptr;
}

void sndPlaySound(const std::string& path, std::uint32_t flags) {
  NoteSound(path, flags);
  const auto real = FindInDirectory(AppPath(), path);
  if (!real) return;
  Player& p = P();
  const BankedWave& wave = p.waves.Get(*real, p.device != 0 ? &p.layout : nullptr);
  if (!wave.playable) return;
  const bool wait = (flags & SND_ASYNC) == 0;
  if (p.device == 0) {
    // Silent, but waiting still takes the sound's time.
    if (wait) {
      std::this_thread::sleep_for(std::chrono::microseconds(wave.length));
      HoldHandlerClock(wave.length);
    }
    return;
  }
  SDL_LockAudioDevice(p.device);
  const std::uint64_t cue = ++p.cue;
  p.playing = wave.samples.empty() ? nullptr : &wave.samples;
  p.position = 0;
  p.draining = p.playing == nullptr;
  SDL_UnlockAudioDevice(p.device);
  if (!wait) return;
  // The device may take the samples ahead of playing them, so the wait lasts at least the
  // sound's length; and a stalled device must not hold the program for good.
  const auto start = std::chrono::steady_clock::now();
  const auto length = std::chrono::microseconds(wave.length);
  {
    std::unique_lock<std::mutex> lock(p.mutex);
    p.finished_changed.wait_until(lock, start + length + std::chrono::seconds(1),
                                  [&] { return p.finished >= cue; });
  }
  std::this_thread::sleep_until(start + length);
  HoldHandlerClock(wave.length);
}

}  // namespace plat
