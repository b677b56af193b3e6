// The wave path on any bytes: decoded alone for its length, and decoded and converted to
// the formats sound devices commonly give. A wave that is accepted must last no longer
// than allowed, and its converted samples must be whole frames lasting about its length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "check.h"
#include "outcome.h"
#include "platform/wave.h"

namespace {

using plat::AudioFormat;
using plat::SampleType;

constexpr AudioFormat kTargets[] = {
    {SampleType::kS16, 2, 44100},
    {SampleType::kF32, 2, 48000},
    {SampleType::kU8, 1, 22050},
};

std::size_t SampleBytes(SampleType type) {
  switch (type) {
    case SampleType::kU8:
      return 1;
    case SampleType::kS16:
      return 2;
    case SampleType::kS32:
    case SampleType::kF32:
      return 4;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto measured = plat::DecodeWave(data, size, std::nullopt);
  fuzz::NoteOutcome(measured ? fuzz::Mix(3, fuzz::Magnitude(measured->length)) : 4);
  if (measured) {
    FUZZ_CHECK(measured->length >= 0 && measured->length <= plat::kMaxWaveLength);
    FUZZ_CHECK(measured->samples.empty());
  }
  for (std::size_t i = 0; i < std::size(kTargets); ++i) {
    const AudioFormat& to = kTargets[i];
    const auto wave = plat::DecodeWave(data, size, to);
    fuzz::NoteOutcome(fuzz::Mix(5 + i, wave ? fuzz::Magnitude(wave->samples.size()) : 0));
    if (!wave) continue;
    // Converting may fail where decoding did not, never the other way round.
    FUZZ_CHECK(measured && wave->length == measured->length);
    const std::size_t frame = SampleBytes(to.type) * to.channels;
    FUZZ_CHECK(wave->samples.size() % frame == 0);
    // Resampling may round the frame count at either end, no more.
    const auto frames = static_cast<std::int64_t>(wave->samples.size() / frame);
    const std::int64_t expected = wave->length * to.rate / 1000000;
    FUZZ_CHECK(std::llabs(frames - expected) <= 4 + expected / 100);
  }
  return 0;
}
