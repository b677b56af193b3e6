#include "wave.h"

#include <SDL.h>

#include <climits>
#include <map>

#include "files.h"
#include "wave_chunks.h"

namespace plat {
namespace {

// The most a conversion may ask for: a minute of 8-channel float at 96 kHz is 184 MB, and
// SDL's estimate of a conversion's need is at most a few times the real size.
constexpr std::size_t kMaxConversionBytes = 256u << 20;
static_assert(kMaxWaveFileBytes <= INT_MAX, "SDL reads memory of an int's size");

// The decoded samples converted to `to`. (SDL_AudioStream would drop the last few
// milliseconds of a resampled sound, so this uses SDL_AudioCVT.)
bool Convert(const SDL_AudioSpec& from, const Uint8* data, std::size_t bytes, const AudioFormat& to,
             std::vector<std::uint8_t>& out) {
  SDL_AudioCVT cvt;
  if (to.channels < 1 || to.channels > 255 || to.rate < kMinWaveRate || to.rate > kMaxWaveRate ||
      SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, SdlFormat(to.type),
                        static_cast<Uint8>(to.channels), to.rate) < 0) {
    return false;
  }
  out.assign(data, data + bytes);
  if (!cvt.needed) return true;
  if (cvt.len_mult <= 0 || bytes > kMaxConversionBytes / static_cast<std::size_t>(cvt.len_mult)) {
    return false;
  }
  out.resize(bytes * static_cast<std::size_t>(cvt.len_mult));
  cvt.buf = out.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt < 0 ||
      static_cast<std::size_t>(cvt.len_cvt) > out.size()) {
    return false;
  }
  out.resize(static_cast<std::size_t>(cvt.len_cvt));
  return true;
}

}  // namespace

SDL_AudioFormat SdlFormat(SampleType type) {
  switch (type) {
    case SampleType::kU8:
      return AUDIO_U8;
    case SampleType::kS16:
      return AUDIO_S16SYS;
    case SampleType::kS32:
      return AUDIO_S32SYS;
    case SampleType::kF32:
      return AUDIO_F32SYS;
  }
  return AUDIO_S16SYS;
}

std::optional<DecodedWave> DecodeWave(const std::uint8_t* data, std::size_t size,
                                      const std::optional<AudioFormat>& to) {
  if (size == 0 || size > kMaxWaveFileBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes(data, data + size);
  if (!PrepareWaveChunks(bytes)) return std::nullopt;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (stream == nullptr) return std::nullopt;
  SDL_AudioSpec layout;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(stream, 1, &layout, &samples, &length) == nullptr) return std::nullopt;

  std::optional<DecodedWave> wave;
  const std::size_t frame = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
  if (frame > 0 && layout.freq >= kMinWaveRate && layout.freq <= kMaxWaveRate) {
    const std::size_t frames = length / frame;
    const Micros micros = static_cast<Micros>(frames) * 1000000 / layout.freq;
    if (micros <= kMaxWaveLength) {
      wave.emplace();
      wave->length = micros;
      if (to && !Convert(layout, samples, frames * frame, *to, wave->samples)) wave.reset();
    }
  }
  SDL_FreeWAV(samples);
  return wave;
}

std::optional<DecodedWave> LoadWave(const std::string& path, const std::optional<AudioFormat>& to) {
  const auto bytes = ReadFile(path, kMaxWaveFileBytes);
  if (!bytes) return std::nullopt;
  return DecodeWave(bytes->data(), bytes->size(), to);
}

std::optional<Micros> WaveDuration(const std::string& path) {
  // Asked at every death for the same file: it is read once for as long as it stays the same.
  struct Known {
    FileStamp stamp;
    std::optional<Micros> length;
  };
  static std::map<std::string, Known> known;
  const std::optional<FileStamp> stamp = SettledStamp(path);
  if (stamp) {
    const auto it = known.find(path);
    if (it != known.end() && it->second.stamp == *stamp) return it->second.length;
  }
  const auto wave = LoadWave(path, std::nullopt);
  const std::optional<Micros> length = wave ? std::optional<Micros>(wave->length) : std::nullopt;
  if (stamp) known.insert_or_assign(path, Known{*stamp, length});
  return length;
}

}  // namespace plat
