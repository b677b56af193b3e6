#include <SDL.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

#include "files.h"
#include "platform.h"

namespace plat {
namespace {

// The game's pictures are a few hundred pixels a side; a header claiming more than this is
// refused before anything is allocated for it.
constexpr std::int64_t kMaxPictureSide = 4096;

std::int64_t LittleEndian(const std::uint8_t* p, int bytes, bool is_signed) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  if (is_signed && (v >> (8 * bytes - 1)) != 0) {
    return static_cast<std::int64_t>(v) - (std::int64_t{1} << (8 * bytes));
  }
  return static_cast<std::int64_t>(v);
}

// Refuses a bitmap whose header gives an absurd size or an unknown compression; anything that is no
// bitmap is left to the decoder to turn down.
void CheckDimensions(const std::uint8_t* data, std::size_t size, const std::string& name) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return;
  std::int64_t w = 0;
  std::int64_t h = 0;
  const std::int64_t info_size = LittleEndian(data + 14, 4, false);
  if (info_size >= 40 && size >= 34) {
    // Plain, run-length (8 and 4 bits) or bit-field pixels; JPEG, PNG and the rest would be
    // taken for plain pixels by the decoder.
    const std::int64_t compression = LittleEndian(data + 30, 4, false);
    if (compression > 3) {
      throw FatalError("cannot load the picture \"" + name + "\": its pixels are compressed (" +
                       std::to_string(compression) + ") in a way the game cannot read");
    }
  }
  if (info_size == 12) {  // the oldest header, with 16-bit sizes
    w = LittleEndian(data + 18, 2, false);
    h = LittleEndian(data + 20, 2, false);
  } else {
    w = LittleEndian(data + 18, 4, true);
    h = LittleEndian(data + 22, 4, true);
  }
  if (std::llabs(w) > kMaxPictureSide || std::llabs(h) > kMaxPictureSide) {
    throw FatalError("cannot load the picture \"" + name + "\": its header gives " +
                     std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
                     std::to_string(kMaxPictureSide) + " a side");
  }
}

}  // namespace

Image DecodePicture(const std::uint8_t* data, std::size_t size, const std::string& name) {
  if (size == 0) throw FatalError("cannot load the picture \"" + name + "\": the file is empty");
  if (size > INT_MAX)
    throw FatalError("cannot load the picture \"" + name + "\": the file is too large");
  CheckDimensions(data, size, name);
  SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
  if (!loaded) {
    const std::string why = SDL_GetError();
    throw FatalError("cannot load the picture \"" + name + "\": " +
                     (why == "Error reading from datastream" ? "the file ends too soon" : why));
  }
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!surface) {
    throw FatalError("cannot decode the picture \"" + name + "\": " + SDL_GetError());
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

Image LoadPicture(const std::string& path) {
  // A picture is decoded once for as long as its file stays the same: a new game loads its
  // maze again.
  struct Decoded {
    FileStamp stamp;
    Image image;
  };
  static std::map<std::string, Decoded> decoded;
  const std::optional<FileStamp> stamp = SettledStamp(path);
  if (stamp) {
    const auto it = decoded.find(path);
    if (it != decoded.end() && it->second.stamp == *stamp) return it->second.image;
  }
  // A bitmap bigger than this would be far beyond any the game draws from.
  constexpr std::size_t kMaxFileBytes = 4 * kMaxPictureSide * kMaxPictureSide + 65536;
  std::string why;
  const auto data = ReadFile(path, kMaxFileBytes, &why);
  if (!data) throw FatalError("cannot load the picture \"" + path + "\": " + why);
  Image image = DecodePicture(data->data(), data->size(), path);
  if (stamp) decoded.insert_or_assign(path, Decoded{*stamp, image});
  return image;
}

std::vector<std::uint8_t> EncodePicture(const Image& image) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 24, SDL_PIXELFORMAT_BGR24);
  if (!surface) throw FatalError(std::string("cannot encode a picture: ") + SDL_GetError());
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
  // Room for the largest headers SDL writes and the rows.
  std::vector<std::uint8_t> bytes(14 + 124 +
                                  static_cast<std::size_t>(surface->pitch) *
                                      static_cast<std::size_t>(image.Height()));
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  const int rc = rw ? SDL_SaveBMP_RW(surface, rw, 0) : -1;
  const Sint64 size = rw ? SDL_RWtell(rw) : -1;
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  if (rc != 0 || size < 0) {
    throw FatalError(std::string("cannot encode a picture: ") + SDL_GetError());
  }
  bytes.resize(static_cast<std::size_t>(size));
  return bytes;
}

}  // namespace plat
