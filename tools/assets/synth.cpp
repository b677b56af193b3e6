#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace nomlet::art {
namespace {

// Correction for a step in a wave at phase 0, spread over one sample each side so the
// pulse waves stay free of the harshest aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1;
  }
  if (t > 1 - dt) {
    const double x = (t - 1) / dt;
    return x * x + x + x + 1;
  }
  return 0;
}

double Pulse(double t, double dt, double duty) {
  double y = t < duty ? 1 : -1;
  y += PolyBlep(t, dt);
  y -= PolyBlep(std::fmod(t - duty + 1, 1.0), dt);
  return y - (2 * duty - 1);  // no DC
}

// A triangle on 16 levels, like the old sound chips'.
double SteppedTriangle(double t) {
  const double tri = 1 - 4 * std::abs(t - 0.5);
  return std::round(tri * 7.5 + 7.5) / 7.5 - 1;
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

}  // namespace

void Track::Add(const Tone& tone) {
  const std::size_t first = static_cast<std::size_t>(std::lround(tone.start * rate_));
  const std::size_t count = static_cast<std::size_t>(std::lround(tone.length * rate_));
  if (mix_.size() < first + count) mix_.resize(first + count, 0.0);

  const double to_hz = tone.to_hz > 0 ? tone.to_hz : tone.from_hz;
  Lcg noise;
  double phase = 0, held = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    double glide_t = t;
    if (tone.step > 0) glide_t = std::floor(t / tone.step) * tone.step;
    double hz = tone.from_hz * std::pow(to_hz / tone.from_hz, glide_t / tone.length);
    hz *= 1 + tone.vibrato_depth * std::sin(2 * std::numbers::pi * tone.vibrato_hz * t);
    const double dt = hz / rate_;

    double y = 0;
    switch (tone.wave) {
      case Wave::kPulse12:
        y = Pulse(phase, dt, 0.125);
        break;
      case Wave::kPulse25:
        y = Pulse(phase, dt, 0.25);
        break;
      case Wave::kPulse50:
        y = Pulse(phase, dt, 0.5);
        break;
      case Wave::kTriangle:
        y = SteppedTriangle(phase);
        break;
      case Wave::kNoise:
        y = held;
        break;
    }
    phase += dt;
    if (phase >= 1) {
      phase -= std::floor(phase);
      held = noise.Next();
    }

    const double left = tone.length - t;
    double level = tone.gain * std::exp(-tone.decay * t);
    if (t < tone.attack) level *= t / tone.attack;
    if (left < tone.release) level *= left / tone.release;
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

std::vector<std::int16_t> Track::Finish(double peak_db) const {
  std::vector<double> s = mix_;
  const std::size_t fade_in = rate_ * 3 / 1000, fade_out = rate_ * 10 / 1000;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i < fade_in) s[i] *= static_cast<double>(i) / fade_in;
    const std::size_t from_end = s.size() - 1 - i;
    if (from_end < fade_out) s[i] *= static_cast<double>(from_end) / fade_out;
  }
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  const double scale = peak > 0 ? std::pow(10.0, peak_db / 20) / peak : 0;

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
