// The wave player of the page: one sound at a time, fed to the page's audio output from the
// browser's event loop. Each file is decoded and converted to the output's format once,
// then kept for the run. A sound played to its end makes the program stand still for its
// length, while the page goes on sounding it.
#include "platform/web/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/wave_bank.h"
#include "platform/web/run.h"

namespace plat {
namespace {

struct Player {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec layout{};
  WaveBank waves;
  const std::vector<std::uint8_t>* playing = nullptr;
  std::size_t position = 0;
};

Player& P() {
  static Player player;
  return player;
}

void SDLCALL Feed(void* userdata, Uint8* stream, int len) {
  Player& p = *static_cast<Player*>(userdata);
  const auto size = static_cast<std::size_t>(len);
  std::size_t written = 0;
  if (p.playing != nullptr) {
    written = std::min(size, p.playing->size() - p.position);
    std::memcpy(stream, p.playing->data() + p.position, written);
    p.position += written;
    if (p.position >= p.playing->size()) p.playing = nullptr;
  }
  std::memset(stream + written, p.layout.silence, size - written);
}

}  // namespace

void OpenAudio() {
  Player& p = P();
  if (p.device != 0) return;
  p.device = OpenOutput({SampleType::kF32, 2, 44100}, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, Feed, &p,
                        &p.layout);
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
  const BankedWave& wave = p.waves.Get(*real, p.device != 0 ? &p.layout : nullptr);
  if (!wave.playable) return;
  if (p.device != 0) {
    // The output's callback runs between the page's events, never inside this one.
    p.playing = wave.samples.empty() ? nullptr : &wave.samples;
    p.position = 0;
  }
  // Played to its end: the program stands still for its length, silent or not.
  if ((flags & SND_ASYNC) == 0) StandStillUntil(Now() + wave.length);
}

}  // namespace plat
