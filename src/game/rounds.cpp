/*
 * Runs the cycle of a game. StartGame resets the player's record, loads the sprite sheet for the
 * chosen style, builds the maze and places the actors. PlayIntro then stops the game tick and
 * starts the READY timer, and tmrReady_Timer turns the tick back on when its count runs out.
 * NomletDied stores the current player's record, passes the turn in a two-player game, and either
 * begins the next round or ends the game and turns tmrGlimmo and tmrFlash back on.
 */
#include "game/rounds.h"

#include <string>
#include <utility>

#include "game/actors.h"
#include "game/maze.h"
#include "game/scoring.h"
#include "game/state.h"
#include "platform/platform.h"
#include "sound/cues.h"
#include "ui/form.h"
#include "ui/playfield.h"
#include "ui/sheet_layout.h"

namespace nomlet {

void StartGame() {
  FrmNomlet& f = frmNomlet;
  f.tmrGlimmo.SetEnabled(false);
  f.tmrFlash.SetEnabled(false);
  f.pctScreen.SetVisible(true);
  f.pctScreen.SetLeft(0);
  f.lblKeys.SetVisible(false);
  Player.Lives = 3;
  Player.Level = 1;
  Player.Score = 0;
  Player.Ticks = 0;
  f.lblHiscore.SetCaption(std::to_string(Settings.HiScore));
  f.lblScore.SetCaption(std::to_string(Player.Score));
  f.lblHiscore.Refresh();
  f.lblScore.Refresh();
  Player.Fresh = true;
  const char* sheet = Settings.NewStyle ? "/nomletpics.bmp" : "/nomletpicsold.bmp";
  f.pctTiles.SetPicture(plat::LoadPicture(plat::AppPath() + sheet));
  BuildMaze();
  ResetPositions();
  DrawStats();
  PlayStartMusic();
  PlayIntro();
}

void ResetPositions() {
  Player.X = 224;
  Player.Y = 376;
  Player.Dir = kRight;
  // X 224 lies between the centres of columns 13 and 14 (216 and 232), so a Phase of 8 puts the
  // player half a cell from a centre. Y 376 is the centre of row 23.
  Player.Phase = 8;
  Player.Speed = Settings.Speed;
  Player.Frame = 0;
  Player.FrameStep = 1;
  Player.FrameTicks = 0;
  // The player's first picture is the life icon, drawn into sprite slot 0.
  DrawSprite(SpriteCorner(Player.X), SpriteCorner(Player.Y), static_cast<Int>(kLifeIcon.x),
             static_cast<Int>(kLifeIcon.y), 0);

  GhostState& g1 = Ghosts[1];
  g1.X = kHouseDoorX;
  g1.Y = kHouseDoorY;
  // If Rnd gives a fraction in [0, 1), this rounds to 2 or 3, so ghost 1 starts facing left or
  // right. 2.5 rounds to 2.
  g1.Dir = static_cast<Int>(plat::RoundHalfEven(2 + plat::Rnd()));
  g1.Phase = 8;
  g1.Speed = Settings.Speed;
  g1.Released = false;
  g1.Eaten = false;
  g1.Fright = 0;
  const SheetPoint g1_picture = GhostPicture(1, g1.Dir);
  DrawSprite(SpriteCorner(g1.X), SpriteCorner(g1.Y), static_cast<Int>(g1_picture.x),
             static_cast<Int>(g1_picture.y), 1);

  // Ghosts 2 to 4: start point, direction and phase.
  struct Start {
    Int x, y, dir, phase;
  };
  // Ghosts 2 and 4 start in the side bays at the high point and ghost 3 starts in the middle bay
  // at the low point. Only ghost 4 starts at phase 0.
  constexpr Start kStarts[] = {{kHouseLeftX, kHouseHighY, kUp, 8},
                               {kHouseMiddleX, kHouseLowY, kDown, 8},
                               {kHouseRightX, kHouseHighY, kUp, 0}};
  for (int i = 2; i <= 4; ++i) {
    GhostState& g = Ghosts[i];
    const Start& s = kStarts[i - 2];
    g.X = s.x;
    g.Y = s.y;
    g.Dir = s.dir;
    g.Phase = s.phase;
    g.Released = false;
    g.Eaten = false;
    g.HousePasses = 0;
    g.Speed = Settings.Speed;
    g.Fright = 0;
    const SheetPoint picture = GhostPicture(i, g.Dir);
    DrawSprite(SpriteCorner(g.X), SpriteCorner(g.Y), static_cast<Int>(picture.x),
               static_cast<Int>(picture.y), static_cast<Int>(i));
  }
  frmNomlet.pctScreen.Refresh();
}

void PlayStartMusic() {
  PlayWave(Settings.NewStyle ? "startMusic" : "startMusicold", 1);
}

void PlayIntro() {
  FrmNomlet& f = frmNomlet;
  f.tmrKeyBoard.SetEnabled(false);
  f.lblReady.SetForeColor(plat::Rgb(255, 255, 0));
  f.tmrReady.SetEnabled(true);
}

void tmrReady_Timer() {
  FrmNomlet& f = frmNomlet;
  // Odd counts show the label and even counts blank it. With a limit of 6 it shows on ticks 1, 3
  // and 5; with 9 it also shows on tick 7.
  const int limit = Player.Fresh ? 9 : 6;
  ++f.ReadyTicks;
  if (f.ReadyTicks == limit) {
    f.lblReady.SetCaption("");
    f.lblPlayer.SetCaption("");
    f.lblReady.Refresh();
    f.ReadyTicks = 0;
    f.tmrReady.SetEnabled(false);
    f.tmrKeyBoard.SetEnabled(true);
  }
  // On the last tick ReadyTicks has just been set back to 0, so this even branch blanks both
  // labels.
  if (f.ReadyTicks % 2 == 1) {
    f.lblReady.SetCaption("开始!");
    if (Settings.Players == 2)
      f.lblPlayer.SetCaption("PLAYER " + std::to_string(Settings.CurrentPlayer + 1));
  } else {
    f.lblReady.SetCaption("");
    f.lblPlayer.SetCaption("");
  }
  f.lblReady.Refresh();
}

void NomletDied() {
  FrmNomlet& f = frmNomlet;
  Player.Dying = false;
  --Player.Lives;
  // Stored before any switch, so the record kept is the one with the life already taken off.
  SavedPlayers[Settings.CurrentPlayer] = Player;

  // The turn passes only when the other player still has lives left.
  if (Settings.Players == 2 && SavedPlayers[1 - Settings.CurrentPlayer].Lives > 0) {
    // The turn passes: the maze takes the other player's pills.
    for (int row = 0; row < kMazeRows; ++row) {
      for (int col = 0; col < kMazeCols; ++col) {
        MazeCell& cell = Maze(row, col);
        // Content holds the active player's pills and OtherContent the resting player's, so
        // swapping every cell exchanges the two mazes. PillsLeft comes with the swapped Player
        // record.
        std::swap(cell.Content, cell.OtherContent);
      }
    }
    DrawLevel();
    Settings.CurrentPlayer = static_cast<Int>(1 - Settings.CurrentPlayer);
    Player = SavedPlayers[Settings.CurrentPlayer];
    if (Player.Fresh) {  // this player's first turn
      // StartGame sets this player's lives, level and score, and rebuilds the maze from the
      // layout.
      StartGame();
      return;
    }
  }

  // These are the lives of the player now current. After a pass they are above zero, so the game
  // ends only when neither player has lives left.
  if (Player.Lives > 0) {
    DrawStats();
    // Adding 0 crosses no extra-life threshold. It only rewrites the score labels for the player
    // now current.
    AddScore(0);
    ResetPositions();
    PlayIntro();
  } else {
    Settings.Running = false;
    f.pctScreen.SetVisible(false);
    f.tmrKeyBoard.SetEnabled(false);
    f.pctStats.Cls();
    f.lblKeys.SetVisible(true);
    f.tmrGlimmo.SetEnabled(true);
    f.tmrFlash.SetEnabled(true);
  }
}

}  // namespace nomlet
