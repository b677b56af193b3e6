#include "wave_bank.h"

namespace plat {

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
    default:
      return std::nullopt;
  }
  return to;
}

const BankedWave& WaveBank::Get(const std::string& path, const SDL_AudioSpec* output) {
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
  return waves_.emplace(path, std::move(wave)).first->second;
}

}  // namespace plat
