#include "synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>
#include <utility>

namespace nomlet::art {
namespace {

constexpr double kPi = std::numbers::pi;

// Harmonics sound in full up to kFullBand of the sample rate and fade out above it, gone
// by kTopBand: none reaches half the rate, where it would fold back as a tone that is no
// harmonic of the note, and a gliding note's top harmonics fade rather than pop in or out.
constexpr double kFullBand = 0.40, kTopBand = 0.45;

// The shortest fade into or out of a note: a note that starts or stops at once clicks.
constexpr double kShortestRamp = 0.003;

// One period of a wave as the sum of its harmonics: the wave at phase p (in periods) is
// the sum over k >= 1 of amplitude[k] * cos(2 pi k (p - shift)). None has a DC part.
struct Harmonics {
  double shift = 0;
  std::vector<double> amplitude;  // [0] unused
};

// A pulse, 1 for `duty` of its period from phase 0 and -1 for the rest, less its mean.
Harmonics Pulse(double duty, int count) {
  Harmonics h{.shift = duty / 2, .amplitude = std::vector<double>(count + 1, 0.0)};
  for (int k = 1; k <= count; ++k) h.amplitude[k] = 4 * std::sin(kPi * k * duty) / (kPi * k);
  return h;
}

// The triangle on 16 levels of the old sound chips: -1 at phase 0, 1 at phase 1/2, each
// level 2/15 above the last. It rises in 15 steps where the straight triangle 4p - 1
// crosses the middle between two levels, and falls in 15 mirrored ones; a step of height
// s at phase q adds -s sin(2 pi k q) / (pi k) to the amplitude of harmonic k.
Harmonics SteppedTriangle(int count) {
  Harmonics h{.shift = 0, .amplitude = std::vector<double>(count + 1, 0.0)};
  for (int k = 1; k <= count; ++k) {
    double sum = 0;
    for (int step = 0; step < 15; ++step) {
      const double at = (1 + (step - 7) / 7.5) / 4;
      sum += std::sin(2 * kPi * k * at);
    }
    h.amplitude[k] = -2 * (2.0 / 15) * sum / (kPi * k);  // the rise and the mirrored fall
  }
  return h;
}

// The wave at `phase` for a pitch of `per_sample` periods a sample, band-limited.
double Sound(const Harmonics& h, double phase, double per_sample) {
  const double cos1 = std::cos(2 * kPi * (phase - h.shift));
  double before = 1, now = cos1, y = 0;  // cos of k - 1 and k times the angle
  for (std::size_t k = 1; k < h.amplitude.size(); ++k) {
    const double band = static_cast<double>(k) * per_sample;
    if (band >= kTopBand) break;
    double weight = 1;
    if (band > kFullBand)
      weight = 0.5 + 0.5 * std::cos(kPi * (band - kFullBand) / (kTopBand - kFullBand));
    y += weight * h.amplitude[k] * now;
    const double next = 2 * cos1 * now - before;
    before = now;
    now = next;
  }
  return y;
}

// A fixed-seed generator, so every run makes the same noise.
class Lcg {
 public:
  double Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) * 2 - 1;
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// White noise through a two-pole low-pass (Butterworth, by the bilinear transform), at the
// power of the unfiltered noise whatever the cutoff.
class FilteredNoise {
 public:
  double Next(double cutoff_hz, int rate) {
    if (cutoff_hz != cutoff_hz_) Tune(cutoff_hz, rate);
    const double x = white_.Next() * gain_;
    const double y = b0_ * x + b1_ * x1_ + b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  void Tune(double cutoff_hz, int rate) {
    cutoff_hz_ = cutoff_hz;
    const double w = 2 * kPi * cutoff_hz / rate, alpha = std::sin(w) / std::numbers::sqrt2;
    const double a0 = 1 + alpha;
    b0_ = (1 - std::cos(w)) / 2 / a0;
    b1_ = (1 - std::cos(w)) / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
    // The filter passes about pi / (2 sqrt 2) times its cutoff of the rate's half.
    gain_ = std::sqrt(rate / 2.0 / (kPi / (2 * std::numbers::sqrt2) * cutoff_hz));
  }

  Lcg white_;
  double cutoff_hz_ = -1, gain_ = 1, b0_ = 0, b1_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Rises from 0 at x = 0 to 1 at x = 1 along half a cosine, with no corner at either end.
double Ramp(double x) {
  return 0.5 - 0.5 * std::cos(kPi * x);
}

// The loudness Finish sets, of samples of full scale 1 (see synth.h); minus infinity for
// silence.
double Loudness(const std::vector<double>& samples, int rate) {
  const std::size_t block = rate / 100;
  std::vector<std::pair<double, std::size_t>> blocks;  // sum of squares, samples
  double loudest = 0;
  for (std::size_t from = 0; from < samples.size(); from += block) {
    const std::size_t to = std::min(samples.size(), from + block);
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    blocks.emplace_back(sum, to - from);
    loudest = std::max(loudest, sum / static_cast<double>(to - from));
  }
  double sum = 0;
  std::size_t counted = 0;
  for (const auto& [block_sum, size] : blocks) {
    if (block_sum / static_cast<double>(size) > loudest * 1e-4) sum += block_sum, counted += size;
  }
  if (counted == 0) return -std::numeric_limits<double>::infinity();
  return 10 * std::log10(sum / static_cast<double>(counted));
}

}  // namespace

void Track::Add(const Tone& tone) {
  const std::size_t first = static_cast<std::size_t>(std::lround(tone.start * rate_));
  const std::size_t count = static_cast<std::size_t>(std::lround(tone.length * rate_));
  if (mix_.size() < first + count) mix_.resize(first + count, 0.0);

  const double to_hz = tone.to_hz > 0 ? tone.to_hz : tone.from_hz;
  const double lowest_hz = std::min(tone.from_hz, to_hz) * (1 - std::abs(tone.vibrato_depth));
  const int harmonics = lowest_hz > 0 ? static_cast<int>(kTopBand * rate_ / lowest_hz) + 1 : 1;
  Harmonics wave;
  switch (tone.wave) {
    case Wave::kPulse12:
      wave = Pulse(0.125, harmonics);
      break;
    case Wave::kPulse25:
      wave = Pulse(0.25, harmonics);
      break;
    case Wave::kPulse50:
      wave = Pulse(0.5, harmonics);
      break;
    case Wave::kTriangle:
      wave = SteppedTriangle(harmonics);
      break;
    case Wave::kNoise:
      break;
  }
  FilteredNoise noise;
  const double attack = std::max(tone.attack, kShortestRamp);
  const double release = std::max(tone.release, kShortestRamp);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    double glide_t = t;
    if (tone.step > 0) glide_t = std::floor(t / tone.step) * tone.step;
    double hz = tone.from_hz * std::pow(to_hz / tone.from_hz, glide_t / tone.length);
    hz *= 1 + tone.vibrato_depth * std::sin(2 * kPi * tone.vibrato_hz * t);
    const double per_sample = hz / rate_;

    // The noise chips held each value for a period of `hz`, which puts most of the
    // noise's energy below half of it.
    const double y = tone.wave == Wave::kNoise
                         ? noise.Next(std::min(hz / 2, kFullBand * rate_), rate_)
                         : Sound(wave, phase, per_sample);
    phase += per_sample;
    phase -= std::floor(phase);

    // Up from silence and back down to it: the sample after the last is silent again.
    const double left = static_cast<double>(count - i) / rate_;
    double level = tone.gain * std::exp(-tone.decay * t);
    if (t < attack) level *= Ramp(t / attack);
    if (left < release) level *= Ramp(left / release);
    mix_[first + i] += y * level;
  }
}

double Track::AddLine(std::string_view notes, double start, double unit, const Tone& voice,
                      double gate) {
  double time = start;
  std::size_t pos = 0;
  while (pos < notes.size()) {
    while (pos < notes.size() && notes[pos] == ' ') ++pos;
    if (pos == notes.size()) break;
    std::size_t end = notes.find(' ', pos);
    if (end == std::string_view::npos) end = notes.size();
    const std::string_view token = notes.substr(pos, end - pos);
    pos = end;

    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("note without length");
    const std::string_view name = token.substr(0, colon);
    const double length = std::stod(std::string(token.substr(colon + 1))) * unit;
    if (name != "r") {
      Tone tone = voice;
      tone.start = time;
      tone.length = length * gate;
      tone.from_hz = NoteHz(name);
      Add(tone);
    }
    time += length;
  }
  return time;
}

void Track::Extend(double seconds) {
  const std::size_t count = static_cast<std::size_t>(std::lround(seconds * rate_));
  if (mix_.size() < count) mix_.resize(count, 0.0);
}

std::vector<std::int16_t> Track::Finish(double loudness_db) const {
  std::vector<double> s = mix_;
  const std::size_t fade_in = rate_ * 3 / 1000, fade_out = rate_ * 10 / 1000;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i < fade_in) s[i] *= static_cast<double>(i) / fade_in;
    const std::size_t from_end = s.size() - 1 - i;
    if (from_end < fade_out) s[i] *= static_cast<double>(from_end) / fade_out;
  }
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  double scale = 0;
  if (peak > 0) {
    scale = std::min(std::pow(10.0, (loudness_db - Loudness(s, rate_)) / 20),
                     std::pow(10.0, kPeakCeilingDb / 20) / peak);
  }

  std::vector<std::int16_t> out;
  out.reserve(s.size());
  for (double v : s) out.push_back(static_cast<std::int16_t>(std::lround(v * scale * 32767)));
  return out;
}

double NoteHz(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad note name");
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t pos = 1;
  if (name[pos] == '#') ++semitone, ++pos;
  const int octave = std::stoi(std::string(name.substr(pos)));
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace nomlet::art
