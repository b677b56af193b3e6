#include "game/keyboard.h"

#include "game/rounds.h"
#include "game/state.h"
#include "platform/platform.h"
#include "sound/cues.h"
#include "ui/form.h"

namespace nomlet {

void Form_KeyDown(std::int16_t KeyCode, std::int16_t /*Shift*/) {
  FrmNomlet& f = frmNomlet;
  if (KeyCode == 27) QuitGame();
  if (KeyCode == 'E' && !Settings.Running) {
    Settings.NewStyle = !Settings.NewStyle;
    f.lblTitle.SetCaption(Settings.NewStyle ? "新玩法" : "老玩法");
  }
  if (KeyCode == 'S' && !Settings.Running) {
    // The speed doubles on each press; when 4 doubles to 8 it goes back to 1, so the cycle is 1,
    // 2, 4, 1.
    Settings.Speed = static_cast<Int>(Settings.Speed * 2);
    if (Settings.Speed == 8) Settings.Speed = 1;
    const char* name = Settings.Speed == 1   ? "一般速度"
                       : Settings.Speed == 2 ? "超快速度"
                                             : "疯狂速度";
    f.lblSpeed.SetCaption(name);
  }
  if (KeyCode == 'I' && Settings.Credits < 99) {
    ++Settings.Credits;
    PlayWave("fruiteat", 1);
    ShowCredits();
  }
  if (KeyCode == '1' && Settings.Credits > 0 && !Settings.Running) {
    --Settings.Credits;
    Settings.Players = 1;
    ShowCredits();
    StartGame();
    // Set after StartGame returns.
    Settings.Running = true;
  }
  // Needs at least two credits. The second player's saved record gets three lives and Fresh, so
  // that NomletDied starts a whole game for them on their first turn.
  if (KeyCode == '2' && Settings.Credits > 1 && !Settings.Running) {
    Settings.Credits = static_cast<Int>(Settings.Credits - 2);
    Settings.Players = 2;
    Settings.CurrentPlayer = 0;
    SavedPlayers[1].Lives = 3;
    SavedPlayers[1].Fresh = true;
    ShowCredits();
    StartGame();
    Settings.Running = true;
  }
}

void QuitGame() {
  plat::EndProgram();
}

}  // namespace nomlet
