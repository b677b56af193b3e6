// The waves an audio output plays, each decoded and converted to the output's format once
// and kept for the run, by the file's real path. Shared by the desktop's and the page's
// wave players.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controls.h"
#include "wave.h"

namespace plat {

struct BankedWave {
  bool playable = false;  // decoded, and converted to the output's format if there is one
  Micros length = 0;
  std::vector<std::uint8_t> samples;  // in the output's format; empty without an output
};

class WaveBank {
 public:
  // The wave in the file, for the output laid out as `output` (nullptr: no output, only
  // its length is known). A wave that cannot be decoded or converted is not playable.
  const BankedWave& Get(const std::string& path, const SDL_AudioSpec* output);

 private:
  std::map<std::string, BankedWave> waves_;
};

// Opens the default audio output as `want` asks (its rate, format and channels; what of
// them SDL may choose otherwise as `allowed` says, SDL converting the rest), with buffers
// of about 23 ms, fed by `feed`, and starts it; its layout goes to `layout`. 0 when there
// is no output.
SDL_AudioDeviceID OpenOutput(const AudioFormat& want, int allowed, SDL_AudioCallback feed,
                             void* userdata, SDL_AudioSpec* layout);

// An output's format as a conversion target; nothing for one the decoder cannot produce.
std::optional<AudioFormat> OutputFormat(const SDL_AudioSpec& layout);

}  // namespace plat
