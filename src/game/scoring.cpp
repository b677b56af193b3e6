/*
 * Keeps the score and settles contacts. AddScore adds points, gives an extra life on the add that
 * first brings the score to 10000, 50000 or 100000, and updates the score and high-score labels.
 * CheckCollisions either eats frightened ghosts, marks the player as caught, or scores the fruit.
 */
#include "game/scoring.h"

#include <cstdlib>
#include <string>

#include "sound/cues.h"
#include "ui/form.h"
#include "ui/playfield.h"
#include "ui/sheet_layout.h"

namespace nomlet {
namespace {

// True only for the add that takes the score from below the threshold to at or above it. 9990 + 10
// passes 10000, but a further 10 from 10000 does not.
bool Crossed(Long threshold, Long points) {
  return Player.Score >= threshold && Player.Score - points < threshold;
}

// Snaps an eaten ghost onto the grid of its doubled speed.
Int SnapMask() {
  // Each mask clears the low bits of a value under 4096: 4094 makes it even, 4092 a multiple of 4,
  // 4088 a multiple of 8. For example, 233 & 4094 gives 232.
  switch (Settings.Speed) {
    case 1:
      return 4094;
    case 2:
      return 4092;
    default:
      return 4088;
  }
}

}  // namespace

void AddScore(Long points) {
  Player.Score += points;
  if (Crossed(10000, points)) ExtraLife();
  if (Crossed(50000, points)) ExtraLife();
  if (Crossed(100000, points)) ExtraLife();
  frmNomlet.lblScore.SetCaption(std::to_string(Player.Score));
  if (Settings.HiScore < Player.Score) {
    Settings.HiScore = Player.Score;
    frmNomlet.lblHiscore.SetCaption(std::to_string(Settings.HiScore));
  }
}

void ExtraLife() {
  ++Player.Lives;
  PlayWave("extralife", 1);
  DrawStats();
}

void CheckCollisions() {
  const int px = Player.X;
  const int py = Player.Y;
  for (int i = 1; i <= 4; ++i) {
    GhostState& g = Ghosts[i];
    // The centres are less than one cell apart on both axes.
    if (std::abs(px - g.X) < 16 && std::abs(py - g.Y) < 16) {
      if (g.Fright > 0) {
        PlayWave("ghosteat", 1);
        ++Player.GhostChain;
        // The chain is counted before the look-up, so the first ghost after a power pill scores
        // 200 and the fourth 1600.
        AddScore(GhostBonus[Player.GhostChain]);
        g.Eaten = true;
        g.Fright = 0;
        // The doubled speed needs positions on its coarser grid, hence the mask.
        g.Speed = static_cast<Int>(g.Speed * 2);
        const Int mask = SnapMask();
        g.Phase &= mask;
        g.X &= mask;
        g.Y &= mask;
      } else if (!g.Eaten && !Player.Dying) {
        Player.Dying = true;
        PlayWave("killed", 0);
      }
    }
    // Applied on every tick while the ghost stays eaten, whether or not it touched the player this
    // tick.
    if (g.Eaten) Sprites[i].SrcX = kEyesColumn;
  }

  // The fruit counts only while its picture is on the playfield.
  if (Player.FruitShown && !Player.FruitGone && FruitOnScreen && std::abs(px - kFruitX) < 16 &&
      py == kFruitY) {
    Player.FruitShown = false;
    AddScore(500 * static_cast<Long>(Player.Level));
    PlayWave("Fruiteat", 1);
  }
}

}  // namespace nomlet
