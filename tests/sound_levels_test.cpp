// The generated sounds as they reach the ear: the synthesiser's notes carry only their own
// harmonics (none folded back from above half the sample rate), every cue file keeps its
// length, is about as loud as the others and clear of clipping, and no note starts or stops
// with a click. docs/sound.md has the measures and the figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "assets/cues.h"
#include "assets/synth.h"
#include "platform/wave.h"

namespace nomlet::testing {
namespace {

using art::Wave;

constexpr int kRate = art::kSampleRate;
constexpr int kMs = kRate / 1000;  // samples in a millisecond, rounded down
constexpr double kFullScale = 32768;

double Db(double ratio) {
  return 20 * std::log10(ratio);
}

// ---- the synthesiser ----

// The magnitudes of the discrete Fourier transform of x (its size a power of two), bins 0
// to size / 2.
std::vector<double> Magnitudes(const std::vector<double>& x) {
  const std::size_t n = x.size();
  std::vector<std::complex<double>> a(x.begin(), x.end());
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j |= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / len);
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < len / 2; ++k, w *= turn) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  std::vector<double> out(n / 2 + 1);
  for (std::size_t i = 0; i <= n / 2; ++i) out[i] = std::abs(a[i]);
  return out;
}

struct HeldNote {
  Wave wave;
  const char* what;
  const char* note;
};

// Each kind of wave at notes the cues play, from bass to the highest lead note, and above.
constexpr HeldNote kHeldNotes[] = {
    {Wave::kPulse12, "pulse 12%", "E6"}, {Wave::kPulse12, "pulse 12%", "A7"},
    {Wave::kPulse25, "pulse 25%", "A3"}, {Wave::kPulse25, "pulse 25%", "C7"},
    {Wave::kPulse50, "pulse 50%", "A2"}, {Wave::kPulse50, "pulse 50%", "A5"},
    {Wave::kTriangle, "triangle", "F2"}, {Wave::kTriangle, "triangle", "E5"},
    {Wave::kTriangle, "triangle", "C7"},
};

// A harmonic above half the sample rate folds back to a frequency that is no multiple of
// the note's: after a Blackman-Harris window (side lobes below -92 dB), every bin further
// than 8 bins from all multiples of the note must stay 60 dB below the fundamental.
TEST(Synth, HeldNotesCarryNoFoldedHarmonics) {
  constexpr std::size_t kSize = 8192;
  constexpr double kBinHz = static_cast<double>(kRate) / kSize;
  for (const HeldNote& held : kHeldNotes) {
    SCOPED_TRACE(std::string(held.what) + " at " + held.note);
    const double hz = art::NoteHz(held.note);
    art::Track track(kRate);
    track.Add({.length = 1.0, .from_hz = hz, .wave = held.wave, .gain = 0.5f});
    const std::vector<std::int16_t> samples = track.Finish();
    ASSERT_GE(samples.size(), kSize + kRate / 10);

    // The middle of the note, far from its edges.
    std::vector<double> x(kSize);
    const std::size_t from = (samples.size() - kSize) / 2;
    for (std::size_t i = 0; i < kSize; ++i) {
      const double p = 2 * std::numbers::pi * static_cast<double>(i) / kSize;
      const double window =
          0.35875 - 0.48829 * std::cos(p) + 0.14128 * std::cos(2 * p) - 0.01168 * std::cos(3 * p);
      x[i] = samples[from + i] * window;
    }
    const std::vector<double> bins = Magnitudes(x);

    const double fundamental_bin = hz / kBinHz;
    double fundamental = 0, worst = 0;
    std::size_t worst_bin = 0;
    for (std::size_t i = 0; i < bins.size(); ++i) {
      const double in_periods = static_cast<double>(i) / fundamental_bin;
      const double off = std::abs(in_periods - std::round(in_periods)) * fundamental_bin;
      if (std::abs(static_cast<double>(i) - fundamental_bin) <= 3)
        fundamental = std::max(fundamental, bins[i]);
      if (off > 8 && bins[i] > worst) worst = bins[i], worst_bin = i;
    }
    ASSERT_GT(fundamental, 0);
    EXPECT_LT(Db(worst / fundamental), -60) << "at " << worst_bin * kBinHz << " Hz";
  }
}

// Where a sound begins after silence: it steps off silence by at most 1% of full scale, and
// takes at least 1 ms to reach half its level (its loudest sample in its first 20 ms).
// Silence is 1 ms or more of samples within 1 step of 16 bits, or the outside of the
// samples; a sound whose level stays below 1% of full scale (a fading tail hovering about
// the last bit) is too faint to click. Returns a description of every beginning that is
// not so.
std::vector<std::string> AbruptBeginnings(const std::vector<double>& x) {
  std::vector<std::string> found;
  std::size_t quiet = kMs;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (std::abs(x[i]) * kFullScale <= 1.5) {
      ++quiet;
      continue;
    }
    if (quiet >= kMs) {
      const std::size_t end = std::min(x.size(), i + 20 * kMs);
      double level = 0;
      for (std::size_t j = i; j < end; ++j) level = std::max(level, std::abs(x[j]));
      std::size_t rise = i;
      while (std::abs(x[rise]) < level / 2) ++rise;
      if (level >= 0.01 && (std::abs(x[i]) > 0.01 || rise - i < kMs)) {
        found.push_back("at sample " + std::to_string(i) + ": first " +
                        std::to_string(std::abs(x[i])) + ", half level after " +
                        std::to_string(rise - i) + " samples");
      }
    }
    quiet = 0;
  }
  return found;
}

// Beginnings and, read backwards, endings.
void ExpectNoClicks(std::vector<double> x) {
  for (const std::string& where : AbruptBeginnings(x)) ADD_FAILURE() << "a note starts " << where;
  std::reverse(x.begin(), x.end());
  for (const std::string& where : AbruptBeginnings(x))
    ADD_FAILURE() << "a note ends (counted from the end) " << where;
}

std::vector<double> Scaled(const std::vector<std::int16_t>& samples) {
  std::vector<double> x;
  x.reserve(samples.size());
  for (std::int16_t s : samples) x.push_back(s / kFullScale);
  return x;
}

// A note in the middle of a track, away from the fades at its ends, that asks for no
// ramps at all: the synthesiser still brings it in and out gradually.
TEST(Synth, NotesStartAndStopWithoutAClickWhateverTheyAskFor) {
  const std::pair<Wave, const char*> kinds[] = {{Wave::kPulse12, "pulse 12%"},
                                                {Wave::kPulse25, "pulse 25%"},
                                                {Wave::kPulse50, "pulse 50%"},
                                                {Wave::kTriangle, "triangle"},
                                                {Wave::kNoise, "noise"}};
  for (const auto& [wave, what] : kinds) {
    for (const char* note : {"A2", "C6"}) {
      SCOPED_TRACE(std::string(what) + " at " + note);
      art::Track track(kRate);
      track.Add({.start = 0.1,
                 .length = 0.2,
                 .from_hz = art::NoteHz(note),
                 .wave = wave,
                 .gain = 0.5f,
                 .attack = 0,
                 .release = 0});
      track.Extend(0.4);
      const std::vector<double> x = Scaled(track.Finish());
      ASSERT_GT(*std::max_element(x.begin(), x.end()), 0.1) << "no note";
      ExpectNoClicks(x);
    }
  }
}

// ---- the cue files ----

struct CueFile {
  const char* name;
  std::size_t samples;
};

// The game waits for the whole of "killed", so its length is part of every replay; the
// others' lengths are what the tunes and effects were written for.
constexpr CueFile kCueFiles[] = {
    {"startMusic.wav", 88200}, {"startMusicold.wav", 89923}, {"eatpill.wav", 2206},
    {"fruiteat.wav", 5513},    {"ghosteat.wav", 8821},       {"killed.wav", 33075},
    {"extralife.wav", 15435},
};

std::vector<double> ReadCue(const char* name) {
  const auto wave = plat::LoadWave(std::string(NOMLET_ASSET_DIR) + "/" + name,
                                   plat::AudioFormat{plat::SampleType::kS16, 1, kRate});
  std::vector<std::int16_t> samples;
  if (wave) {
    samples.resize(wave->samples.size() / 2);
    std::copy(wave->samples.begin(), wave->samples.begin() + samples.size() * 2,
              reinterpret_cast<std::uint8_t*>(samples.data()));
  }
  return Scaled(samples);
}

// The loudness of a cue: the RMS, in dB of full scale, of its 10 ms blocks that are within
// 40 dB of its loudest block, so that silence after it or between its notes does not count.
double Loudness(const std::vector<double>& x) {
  constexpr std::size_t kBlock = 10 * kMs;
  std::vector<double> sums, sizes;
  for (std::size_t from = 0; from < x.size(); from += kBlock) {
    const std::size_t to = std::min(x.size(), from + kBlock);
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    sums.push_back(sum);
    sizes.push_back(static_cast<double>(to - from));
  }
  double loudest = 0;
  for (std::size_t b = 0; b < sums.size(); ++b) loudest = std::max(loudest, sums[b] / sizes[b]);
  double sum = 0, counted = 0;
  for (std::size_t b = 0; b < sums.size(); ++b) {
    if (Db(std::sqrt(sums[b] / sizes[b] / loudest)) > -40) sum += sums[b], counted += sizes[b];
  }
  return Db(std::sqrt(sum / counted));
}

TEST(SoundFiles, KeepTheirLengthsInSamples) {
  for (const CueFile& cue : kCueFiles) EXPECT_EQ(ReadCue(cue.name).size(), cue.samples) << cue.name;
}

TEST(SoundFiles, AreEquallyLoudAndPeakBelowOneDecibelUnderFullScale) {
  double quietest = 200, loudest = -200;
  std::string quietest_name, loudest_name;
  for (const CueFile& cue : kCueFiles) {
    SCOPED_TRACE(cue.name);
    const std::vector<double> x = ReadCue(cue.name);
    ASSERT_FALSE(x.empty());
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    EXPECT_LT(Db(peak), -1.0);
    const double loudness = Loudness(x);
    if (loudness < quietest) quietest = loudness, quietest_name = cue.name;
    if (loudness > loudest) loudest = loudness, loudest_name = cue.name;
  }
  EXPECT_LE(loudest - quietest, 2.0) << quietest_name << " at " << quietest << " dB, "
                                     << loudest_name << " at " << loudest << " dB";
}

TEST(SoundFiles, EnterAndLeaveSilenceWithoutAClick) {
  for (const CueFile& cue : kCueFiles) {
    SCOPED_TRACE(cue.name);
    const std::vector<double> x = ReadCue(cue.name);
    ASSERT_FALSE(x.empty());
    ExpectNoClicks(x);
  }
}

}  // namespace
}  // namespace nomlet::testing
