// The wave player: one sound at a time on the default output device. Each file is decoded
// and converted to the device's format once, then kept for the run.
#include "platform/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"

namespace plat {
namespace {

struct Wave {
  bool playable = false;
  Micros length = 0;
  std::vector<Uint8> samples;  // in the device's format; empty without a device
};

struct Player {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec layout{};
  std::map<std::string, Wave> waves;  // by real path

  // Shared with the callback under the device lock.
  const std::vector<Uint8>* playing = nullptr;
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

Micros LengthOf(const SDL_AudioSpec& layout, Uint32 bytes) {
  const int frame = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
  if (frame <= 0 || layout.freq <= 0) return 0;
  return static_cast<Micros>(bytes / frame) * 1000000 / layout.freq;
}

// The wave's samples converted to the device's format. (SDL_AudioStream would drop the
// last few milliseconds of a resampled sound.)
bool Convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 bytes, const SDL_AudioSpec& to,
             std::vector<Uint8>& out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format, to.channels,
                        to.freq) < 0) {
    return false;
  }
  out.assign(data, data + bytes);
  if (!cvt.needed) return true;
  out.resize(static_cast<std::size_t>(bytes) * cvt.len_mult);
  cvt.buf = out.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) return false;
  out.resize(static_cast<std::size_t>(cvt.len_cvt));
  return true;
}

const Wave& Load(Player& p, const std::string& path) {
  auto it = p.waves.find(path);
  if (it != p.waves.end()) return it->second;
  Wave wave;
  SDL_AudioSpec layout;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (SDL_LoadWAV(path.c_str(), &layout, &data, &bytes) != nullptr) {
    wave.length = LengthOf(layout, bytes);
    wave.playable = p.device == 0 || Convert(layout, data, bytes, p.layout, wave.samples);
    SDL_FreeWAV(data);
  }
  return p.waves.emplace(path, std::move(wave)).first->second;
}

}  // namespace

void OpenAudio() {
  Player& p = P();
  if (p.device != 0) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Feed;
  want.userdata = &p;
  p.device =
      SDL_OpenAudioDevice(nullptr, 0, &want, &p.layout,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (p.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(p.device, 0);
}

void CloseAudio() {
  Player& p = P();
  if (p.device == 0) return;
  SDL_CloseAudioDevice(p.device);
  p.device = 0;
  p.playing = nullptr;
}

void sndPlaySound(const std::string& path, std::uint32_t flags) {
  const auto real = FindInDirectory(AppPath(), path);
  if (!real) return;
  Player& p = P();
  const Wave& wave = Load(p, *real);
  if (!wave.playable) return;
  const bool wait = (flags & SND_ASYNC) == 0;
  if (p.device == 0) {
    // Silent, but waiting still takes the sound's time.
    if (wait) std::this_thread::sleep_for(std::chrono::microseconds(wave.length));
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
}

}  // namespace plat
