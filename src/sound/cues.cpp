#include "sound/cues.h"

#include "platform/platform.h"

namespace nomlet {

void PlayWave(const std::string& cue, std::int32_t flags) {
  // Paths are UTF-8 throughout, so the name goes to the player as it is.
  const std::string path = plat::AppPath() + "/" + cue + ".wav";
  plat::sndPlaySound(path, static_cast<std::uint32_t>(flags));
}

}  // namespace nomlet
