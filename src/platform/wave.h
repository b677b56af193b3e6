// Wave files: decoding through SDL and conversion to an output format, with nothing else
// of the audio system.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls.h"

namespace plat {

// Sample encodings of an output, in the machine's byte order.
enum class SampleType { kU8, kS16, kS32, kF32 };

// SDL's name for a sample type.
SDL_AudioFormat SdlFormat(SampleType type);

struct AudioFormat {
  SampleType type = SampleType::kS16;
  int channels = 2;
  int rate = 44100;  // frames a second
};

struct DecodedWave {
  Micros length = 0;                  // playing time of the decoded frames
  std::vector<std::uint8_t> samples;  // in the format asked for; empty when none was
};

// Waves longer than this, or files larger than this, are refused: the game's sounds last
// a few seconds, and a header claiming more must not make the program allocate it.
constexpr Micros kMaxWaveLength = 60'000'000;
constexpr std::size_t kMaxWaveFileBytes = 16 << 20;
// Rates outside these are no sound: a wave claiming 1 frame a second would stretch a
// few bytes over a minute of output.
constexpr int kMinWaveRate = 1000, kMaxWaveRate = 384000;

// Decodes the bytes of a wave file (PCM 8/16/24/32-bit, float, A-law, mu-law, MS and IMA
// ADPCM) and, when `to` is given, converts its samples to that format. Nothing when the
// bytes are no wave, or one that is refused or cannot be converted.
std::optional<DecodedWave> DecodeWave(const std::uint8_t* data, std::size_t size,
                                      const std::optional<AudioFormat>& to);

// The same for a file; nothing when it is missing, unreadable, no file or larger than allowed.
std::optional<DecodedWave> LoadWave(const std::string& path, const std::optional<AudioFormat>& to);

// The playing time of a wave file, or nothing when it is missing or cannot be decoded.
std::optional<Micros> WaveDuration(const std::string& path);

}  // namespace plat
