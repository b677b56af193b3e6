#include "wave.h"

#include <SDL.h>

namespace plat {

std::optional<Micros> WaveDuration(const std::string& path) {
  SDL_AudioSpec layout;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &layout, &data, &length)) return std::nullopt;
  SDL_FreeWAV(data);
  const int frame_bytes = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
  if (frame_bytes <= 0 || layout.freq <= 0) return std::nullopt;
  return static_cast<Micros>(length / frame_bytes) * 1000000 / layout.freq;
}

}  // namespace plat
