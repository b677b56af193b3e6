// A small chip-style synthesiser: pulse, triangle and noise voices with gliding pitch,
// mixed into a mono track and finished as 16-bit samples. The waves are built from their
// harmonics below half the sample rate, so none folds back as a false tone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nomlet::art {

enum class Wave { kPulse12, kPulse25, kPulse50, kTriangle, kNoise };

// One note or sound effect. Times are in seconds.
struct Tone {
  double start = 0, length = 0.1;
  double from_hz = 440;
  double to_hz = 0;  // glides exponentially from from_hz to to_hz; 0 holds from_hz
  Wave wave = Wave::kPulse25;
  float gain = 0.3f;
  double attack = 0.004, release = 0.02;  // fades in and out, each at least 3 ms
  double decay = 0;                       // the level falls as exp(-decay * t)
  double vibrato_hz = 0;                  // with vibrato_depth a fraction of the pitch
  double vibrato_depth = 0;
  double step = 0;  // > 0: the glide moves in held steps of this length, chip fashion
};

// Every cue is finished at the same loudness, with its peaks below the ceiling (dB of full
// scale); the loudness leaves room under the ceiling for the spikiest cue, the new tune.
inline constexpr double kCueLoudnessDb = -16, kPeakCeilingDb = -1.5;

class Track {
 public:
  explicit Track(int sample_rate) : rate_(sample_rate) {}

  void Add(const Tone& tone);

  // Plays a line of notes such as "C5:2 E5:2 r:1 F#5:4" (name or r for a rest, then its
  // length in units of `unit` seconds) in the given voice from time `start`; each note
  // sounds for `gate` of its length. Returns the time the line ends.
  double AddLine(std::string_view notes, double start, double unit, const Tone& voice,
                 double gate = 0.9);

  // Makes the track at least this long.
  void Extend(double seconds);

  // Fades the very ends, scales the track to `loudness_db`, or less where its loudest
  // sample would pass kPeakCeilingDb, and rounds to 16 bits. The loudness is the RMS, in
  // dB of full scale, of the track's 10 ms blocks that are within 40 dB of its loudest
  // block, so that silence after a cue or between its notes does not count: plain RMS,
  // with no weighting by frequency.
  std::vector<std::int16_t> Finish(double loudness_db = kCueLoudnessDb) const;

 private:
  int rate_;
  std::vector<double> mix_;
};

// The frequency of a note name such as "A4" (440 Hz), "C5" or "F#3".
double NoteHz(std::string_view name);

}  // namespace nomlet::art
