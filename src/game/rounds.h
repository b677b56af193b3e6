// Games, rounds and turns: the start of a game, the start of a round with its READY
// countdown, and what follows when the player is caught.
#pragma once

namespace nomlet {

void StartGame();
void ResetPositions();
void PlayStartMusic();
void PlayIntro();
void tmrReady_Timer();
void NomletDied();

}  // namespace nomlet
