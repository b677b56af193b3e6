// The sound card, for the wave player.
#pragma once

namespace plat {

// Opens the default output device. Without one the game runs silently.
void OpenAudio();
void CloseAudio();

}  // namespace plat
