// The game's sound cues, synthesised.
#pragma once

#include <cstdint>
#include <vector>

namespace nomlet::art {

inline constexpr int kSampleRate = 22050;

using Samples = std::vector<std::int16_t>;

Samples StartMusic();     // a cheerful tune of about 4 s
Samples StartMusicOld();  // an older-sounding tune of about 4 s
Samples EatPill();        // a quick blip, about 0.1 s
Samples FruitEat();       // a rising chirp, about 0.25 s
Samples GhostEat();       // a gulp, about 0.4 s
Samples Killed();         // a falling tone, about 1.5 s
Samples ExtraLife();      // a jingle, about 0.7 s

}  // namespace nomlet::art
