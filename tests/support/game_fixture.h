// A fresh run of the game on the headless backend for each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/state.h"
#include "platform/headless/headless.h"
#include "ui/form.h"

namespace nomlet::testing {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Key-down events, by the key's character ('I', '1', ...) or code.
  static void Key(int code) { plat::headless::KeyDown(code); }
  static void Wait(int ms) { plat::headless::Wait(ms); }
  // Runs timers until n more game ticks have run, or no game is running any more.
  // Returns the number of ticks run.
  static int Ticks(int n);
  // Runs timers until the game tick is running (the READY countdown is over).
  static void UntilPlay();
  // Inserts coins and starts a game for 1 or 2 players, then waits out the countdown.
  static void StartPlaying(int players = 1);
  // Starts a one-player game and leaves it in its countdown with the sound log empty:
  // the maze is built and nothing moves on its own.
  static void StartInCountdown();
  // Cue names started since the last ClearSounds.
  static std::vector<std::string> Cues();

  static FrmNomlet& form() { return frmNomlet; }
};

}  // namespace nomlet::testing
