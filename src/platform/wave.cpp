#include "wave.h"

#include <SDL.h>

namespace plat {

std::optional<Micros> WaveDuration(const std::string& path) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) return std::nullopt;
  SDL_FreeWAV(data);
  const int frame_bytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frame_bytes <= 0 || spec.freq <= 0) return std::nullopt;
  return static_cast<Micros>(length / frame_bytes) * 1000000 / spec.freq;
}

}  // namespace plat
