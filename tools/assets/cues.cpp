/*
 * Synthesises each sound cue by adding timed notes and glides to a Track at kSampleRate and
 * returning what Track::Finish gives. Tunes are space-separated note:length strings passed to
 * AddLine with a unit length in seconds. Effects are single Add calls that set a start, length,
 * start and end frequency, waveform, gain and envelope times. StartMusic, StartMusicOld, Killed
 * and ExtraLife also call Extend with a length in seconds before Finish.
 */
#include "cues.h"

#include <cmath>

#include "synth.h"

namespace nomlet::art {

Samples StartMusic() {
  // C major at 144 beats a minute; one unit is a sixteenth note.
  constexpr double kUnit = 60.0 / 144 / 4;
  constexpr const char* kMelody =
      "C5:2 E5:2 G5:2 C6:2 B5:1 C6:1 B5:1 G5:1 E5:2 G5:2 "
      "F5:2 A5:2 C6:2 F6:2 E6:2 D6:2 B5:2 D6:2 "
      "C6:4";
  constexpr const char* kBass =
      "C3:2 G3:2 C3:2 G3:2 C3:2 G3:2 E3:2 G3:2 "
      "F2:2 C3:2 F2:2 C3:2 G2:2 D3:2 G2:2 B2:2 "
      "C3:4";
  Track track(kSampleRate);
  Tone lead{.wave = Wave::kPulse25, .gain = 0.34f, .release = 0.03, .decay = 1.2};
  track.AddLine(kMelody, 0, kUnit, lead, 0.85);
  // A quiet thin echo one sixteenth behind the lead.
  Tone echo = lead;
  echo.wave = Wave::kPulse12;
  echo.gain = 0.12f;
  // Same line and unit, but starting one unit later.
  track.AddLine(kMelody, kUnit, kUnit, echo, 0.85);
  Tone bass{.wave = Wave::kTriangle, .gain = 0.4f, .release = 0.02};
  track.AddLine(kBass, 0, kUnit, bass, 0.9);
  // Soft ticks on the off-beats.
  for (int beat = 0; beat < 8; ++beat) {
    track.Add({.start = (beat * 4 + 2) * kUnit,
               .length = 0.03,
               .from_hz = 9000,
               .wave = Wave::kNoise,
               .gain = 0.06f,
               .attack = 0.001,
               .release = 0.025});
  }
  // The last chord rings on.
  for (const char* note : {"E5", "G5"}) {
    // Unit 32 is where the closing C6:4 begins, so E5 and G5 join it to make a C major chord.
    track.Add({.start = 32 * kUnit,
               .length = 0.55,
               .from_hz = NoteHz(note),
               .wave = Wave::kPulse12,
               .gain = 0.14f,
               .release = 0.3,
               .decay = 2.0});
  }
  track.Extend(4.0);
  return track.Finish();
}

Samples StartMusicOld() {
  // A minor at 128 beats a minute, square waves, short notes.
  constexpr double kUnit = 60.0 / 128 / 4;
  constexpr const char* kMelody =
      "A4:2 C5:2 E5:2 A5:2 G5:1 A5:1 G5:1 E5:1 C5:2 E5:2 "
      "D5:2 F5:2 A5:2 F5:2 E5:2 G#5:2 B5:2 r:2 "
      "A5:4";
  constexpr const char* kBass =
      "A2:4 E3:4 A2:4 E3:4 "
      "D3:4 F3:4 E3:4 E2:4 "
      "A2:4";
  Track track(kSampleRate);
  track.AddLine(kMelody, 0, kUnit, {.wave = Wave::kPulse50, .gain = 0.3f, .release = 0.01}, 0.7);
  track.AddLine(kBass, 0, kUnit, {.wave = Wave::kPulse50, .gain = 0.22f, .release = 0.01}, 0.6);
  track.Extend(4.0);
  return track.Finish();
}

Samples EatPill() {
  Track track(kSampleRate);
  // A 50 ms triangle glide up from 330 to 620 Hz, then down to 380 Hz over the next 50 ms, giving
  // the 0.1 s blip.
  track.Add({.length = 0.05,
             .from_hz = 330,
             .to_hz = 620,
             .wave = Wave::kTriangle,
             .gain = 0.5f,
             .release = 0.01});
  track.Add({.start = 0.05,
             .length = 0.05,
             .from_hz = 620,
             .to_hz = 380,
             .wave = Wave::kTriangle,
             .gain = 0.5f,
             .attack = 0.002,
             .release = 0.015});
  return track.Finish();
}

Samples FruitEat() {
  Track track(kSampleRate);
  track.Add({.length = 0.25,
             .from_hz = 420,
             .to_hz = 1700,
             .wave = Wave::kPulse25,
             .gain = 0.4f,
             .release = 0.05,
             .step = 0.018});
  // Runs alongside the first sweep, exactly an octave above it (840 = 2 × 420, 3400 = 2 × 1700),
  // and much quieter.
  track.Add({.length = 0.25,
             .from_hz = 840,
             .to_hz = 3400,
             .wave = Wave::kPulse12,
             .gain = 0.12f,
             .release = 0.05,
             .step = 0.018});
  return track.Finish();
}

Samples GhostEat() {
  Track track(kSampleRate);
  // Down into the gulp, then a bright rise out of it.
  track.Add({.length = 0.16,
             .from_hz = 700,
             .to_hz = 140,
             .wave = Wave::kPulse50,
             .gain = 0.4f,
             .release = 0.02});
  // Begins 10 ms before the falling gulp ends, so the two overlap; the rise ends at 0.4 s.
  track.Add({.start = 0.15,
             .length = 0.25,
             .from_hz = 220,
             .to_hz = 1500,
             .wave = Wave::kPulse25,
             .gain = 0.35f,
             .release = 0.06,
             .step = 0.02});
  return track.Finish();
}

Samples Killed() {
  Track track(kSampleRate);
  // A wailing fall in short swoops, then two low blips.
  constexpr int kSwoops = 8;
  constexpr double kSwoop = 0.145;
  for (int i = 0; i < kSwoops; ++i) {
    // Each swoop starts 22% lower than the one before: 900 Hz, then 702 Hz, down to about 158 Hz
    // for the eighth. Each falls to 62% of its own start.
    const double top = 900 * std::pow(0.78, i);
    track.Add({.start = i * kSwoop,
               .length = kSwoop,
               .from_hz = top,
               .to_hz = top * 0.62,
               .wave = Wave::kPulse25,
               .gain = 0.35f,
               .attack = 0.006,
               .release = 0.02});
  }
  for (int i = 0; i < 2; ++i) {
    // The swoops end at 8 × 0.145 = 1.16 s; the blips start at 1.22 and 1.36 s and last 90 ms
    // each, ending at 1.45 s.
    track.Add({.start = kSwoops * kSwoop + 0.06 + i * 0.14,
               .length = 0.09,
               .from_hz = 180,
               .to_hz = 90,
               .wave = Wave::kTriangle,
               .gain = 0.5f,
               .release = 0.03});
  }
  track.Extend(1.5);
  return track.Finish();
}

Samples ExtraLife() {
  Track track(kSampleRate);
  constexpr double kUnit = 0.085;
  const Tone voice{.wave = Wave::kPulse25, .gain = 0.32f, .release = 0.02, .decay = 3.0};
  // The line is 8 units, 0.68 s, and AddLine's return value is kept as end.
  const double end = track.AddLine("C6:1 E6:1 G6:1 C7:1 G6:1 C7:3", 0, kUnit, voice, 0.9);
  // Three units before end is where the held C7:3 begins, so the E6 sounds under it.
  track.Add({.start = end - 3 * kUnit,
             .length = 0.2,
             .from_hz = NoteHz("E6"),
             .wave = Wave::kPulse12,
             .gain = 0.15f,
             .release = 0.12,
             .decay = 3.0});
  track.Extend(0.7);
  return track.Finish();
}

}  // namespace nomlet::art
