// A game on the headless backend for the benchmarks.
#pragma once

#include "game/state.h"
#include "platform/headless/headless.h"
#include "ui/form.h"

namespace bench {

// Starts the program, inserts a coin and starts a one-player game; returns once play runs.
inline void StartPlaying() {
  namespace hl = plat::headless;
  hl::SetAppPath(NOMLET_ASSET_DIR);
  hl::Start(nomlet::frmNomlet);
  hl::KeyDown('I');
  hl::KeyDown('1');
  while (!nomlet::frmNomlet.tmrKeyBoard.Enabled() && hl::Step(INT64_MAX)) {
  }
}

// Runs timers until the game tick is running again, starting a new game after a game over.
inline void ResumePlay() {
  namespace hl = plat::headless;
  if (!nomlet::Settings.Running) {
    hl::KeyDown('I');
    hl::KeyDown('1');
  }
  while (!nomlet::frmNomlet.tmrKeyBoard.Enabled() && hl::Step(INT64_MAX)) {
  }
}

}  // namespace bench
