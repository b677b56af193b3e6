#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform.h"

namespace plat {

Image LoadPicture(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw FatalError("cannot load the picture \"" + path + "\": no such file");
  }
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  if (!loaded) {
    throw FatalError("cannot load the picture \"" + path + "\": " + SDL_GetError());
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) {
    throw FatalError("cannot decode the picture \"" + path + "\": " + SDL_GetError());
  }
  Image image(surface->w, surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::memcpy(image.Row(y), row, static_cast<std::size_t>(surface->w) * sizeof(Pixel));
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  // Keep only the colour bits.
  for (int y = 0; y < image.Height(); ++y) {
    Pixel* row = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) row[x] &= 0x00FFFFFFu;
  }
  return image;
}

void SavePicture(const std::string& path, const Image& image) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 24, SDL_PIXELFORMAT_BGR24);
  if (!surface) throw FatalError("cannot write the picture \"" + path + "\": " + SDL_GetError());
  SDL_LockSurface(surface);
  for (int y = 0; y < image.Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const Pixel* src = image.Row(y);
    for (int x = 0; x < image.Width(); ++x) {
      row[3 * x] = static_cast<std::uint8_t>(BlueOf(src[x]));
      row[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(src[x]));
      row[3 * x + 2] = static_cast<std::uint8_t>(RedOf(src[x]));
    }
  }
  SDL_UnlockSurface(surface);
  const int rc = SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) throw FatalError("cannot write the picture \"" + path + "\": " + SDL_GetError());
}

}  // namespace plat
