// The page's sound, for the wave player.
#pragma once

namespace plat {

// Opens the page's audio output (it starts sounding once the page has had a key press or a
// click, as browsers want). Without one the game runs silently.
void OpenAudio();
void CloseAudio();

}  // namespace plat
