/*
 * Sets up and clears the global tables: SetStartupValues fills the direction steps, reversals,
 * signs, ghost bonuses and default settings, and ResetRecords zeroes everything.
 */
#include "game/state.h"

namespace nomlet {

void SetStartupValues() {
  // DirX for up and down and DirY for left and right stay at their zero start.
  DirY[0] = -1;
  DirY[1] = 1;
  DirX[2] = -1;
  DirX[3] = 1;
  Reverse[0] = 1;
  Reverse[1] = 0;
  Reverse[2] = 3;
  Reverse[3] = 2;
  DirSign[0] = -1;
  DirSign[1] = 1;
  DirSign[2] = -1;
  DirSign[3] = 1;
  Settings.Speed = 1;
  Settings.NewStyle = true;
  Settings.Running = false;
  GhostBonus[1] = 200;
  GhostBonus[2] = 400;
  GhostBonus[3] = 800;
  GhostBonus[4] = 1600;
  Settings.HiScore = 10000;
}

void ResetRecords() {
  Player = {};
  SavedPlayers = {};
  Ghosts = {};
  Maze = {};
  Sprites = {};
  Settings = {};
  DirX = {};
  DirY = {};
  DirSign = {};
  Reverse = {};
  GhostBonus = {};
  FruitOnScreen = false;
}

}  // namespace nomlet
