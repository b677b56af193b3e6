/*
 * Opens the default SDL audio output and keeps each wave file decoded and converted for that
 * output. OpenOutput fills an SDL_AudioSpec with the layout SDL chose. OutputFormat turns that
 * layout into a conversion target. WaveBank::Get decodes a path once against that target and
 * caches the result, failures included.
 */
#include "wave_bank.h"

namespace plat {

SDL_AudioDeviceID OpenOutput(const AudioFormat& want, int allowed, SDL_AudioCallback feed,
                             void* userdata, SDL_AudioSpec* layout) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec asked{};
  asked.freq = want.rate;
  asked.format = SdlFormat(want.type);
  asked.channels = static_cast<Uint8>(want.channels);
  // A power of two near 23 ms.
  asked.samples = want.rate > 32000 ? 1024 : 512;
  asked.callback = feed;
  asked.userdata = userdata;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &asked, layout, allowed);
  if (device == 0) {
    // Undoes the SDL_InitSubSystem above, so a failed open leaves the audio subsystem as it found
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  // SDL opens devices paused; unpausing is what starts `feed` being called.
  SDL_PauseAudioDevice(device, 0);
  return device;
}

std::optional<AudioFormat> OutputFormat(const SDL_AudioSpec& layout) {
  AudioFormat to;
  to.channels = layout.channels;
  to.rate = layout.freq;
  switch (layout.format) {
    case AUDIO_U8:
      to.type = SampleType::kU8;
      break;
    case AUDIO_S16SYS:
      to.type = SampleType::kS16;
      break;
    case AUDIO_S32SYS:
      to.type = SampleType::kS32;
      break;
    case AUDIO_F32SYS:
      to.type = SampleType::kF32;
      break;
    // For example, a big-endian format on a little-endian host ends here, and Get then leaves the
    // wave unplayable.
    default:
      return std::nullopt;
  }
  return to;
}

const BankedWave& WaveBank::Get(const std::string& path, const SDL_AudioSpec* output) {
  // Keyed only by path, so a failed decode is cached too and never retried.
  auto it = waves_.find(path);
  if (it != waves_.end()) return it->second;
  BankedWave wave;
  std::optional<DecodedWave> decoded;
  if (output == nullptr) {
    decoded = LoadWave(path, std::nullopt);
  } else if (const auto to = OutputFormat(*output)) {
    decoded = LoadWave(path, *to);
  }
  if (decoded) {
    wave.playable = true;
    wave.length = decoded->length;
    wave.samples = std::move(decoded->samples);
  }
  // Map nodes never move on later inserts, so callers may keep this reference and its `samples`
  // for the run.
  return waves_.emplace(path, std::move(wave)).first->second;
}

}  // namespace plat
