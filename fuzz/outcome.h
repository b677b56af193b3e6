// Feedback for the fuzzer from what the decoders made of an input. The decoding itself
// happens inside the system's SDL library, which carries no coverage instrumentation, so
// the fuzzer would not see one input take a new path there. Each target therefore sorts
// its result (refused, or decoded into a picture or a wave of some size) into one of
// these counters; libFuzzer treats the section's bytes as coverage, so an input with an
// outcome not seen before is kept. Without libFuzzer it is an ordinary array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

constexpr std::size_t kOutcomes = 4096;

__attribute__((section("__libfuzzer_extra_counters"),
               used)) static std::uint8_t outcome_counters[kOutcomes];

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

// A message's words, without its numbers: "5000 x 20 pixels" and "7000 x 9 pixels" are
// the same outcome.
inline std::uint64_t HashText(std::string_view text) {
  std::uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : text) {
    if (c < '0' || c > '9') h = (h ^ c) * 1099511628211ULL;
  }
  return h;
}

// The bucket of a non-negative size: 0, 1, 2-3, 4-7, ...
inline std::uint64_t Magnitude(std::uint64_t v) {
  std::uint64_t bits = 0;
  while (v != 0) {
    ++bits;
    v >>= 1;
  }
  return bits;
}

inline void NoteOutcome(std::uint64_t key) {
  std::uint8_t& counter = outcome_counters[key % kOutcomes];
  if (counter < 255) ++counter;
}

}  // namespace fuzz
