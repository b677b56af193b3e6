/*
 * Checks the game's global records against rules that must hold after every event. Check goes
 * through the settings, the pill count, the player and each ghost (these two only while a game
 * runs) and the scores. It stops at the first rule that breaks and returns its message, or an
 * empty string. Most checks are plain range tests on the state as it is now. CheckScores keeps the
 * high score and each player's score from the previous call, so the checker must see every event
 * in turn for a fall to be caught. CheckLine ties an actor's Phase to its offset within a 16-pixel
 * cell.
 */
#include "invariants.h"

#include <sstream>

namespace soak {
namespace {

using namespace nomlet;

// Playfield centres a maze position can take: the tunnel wraps x round within 16 to 431,
// rows 1 to 29.
constexpr int kMinX = 16, kMaxX = 431;
// 24 and 472 are the centres of rows 1 and 29: 1 × 16 + 8 and 29 × 16 + 8.
constexpr int kMinY = 24, kMaxY = 472;

bool InRange(int v, int lo, int hi) {
  return v >= lo && v <= hi;
}

std::string Fail(const char* what, int value) {
  std::ostringstream s;
  s << what << " is " << value;
  return s.str();
}

// An actor on its line: along its direction the position is 8 + Phase within the cell,
// across it the actor stands on the cells' centre line.
std::string CheckLine(const char* who, int x, int y, int dir, int phase) {
  const bool sideways = dir >= kLeft;
  const int along = sideways ? x : y;
  const int across = sideways ? y : x;
  // Adding 512 keeps the left side non-negative, since % of a negative number is negative in C++.
  // For example, an actor at (28, 24) moving sideways has along = 28, and (28 − 8 + 512) % 16 = 4,
  // so its Phase must be 4. Across it, (24 − 8 + 512) % 16 = 0.
  if ((along - 8 + 512) % 16 != phase || (across - 8 + 512) % 16 != 0) {
    std::ostringstream s;
    s << who << " at (" << x << ", " << y << ") heading " << dir << " has Phase " << phase;
    return s.str();
  }
  return {};
}

}  // namespace

int CountPills() {
  int n = 0;
  for (int r = 0; r < kMazeRows; ++r)
    for (int c = 0; c < kMazeCols; ++c) {
      const Int content = Maze(r, c).Content;
      n += content == 1 || content == 2;
    }
  return n;
}

std::string InvariantChecker::Check() {
  ++checks_;
  std::string failure = CheckSettings();
  // Checked between games too: PillsLeft must match the maze at every check.
  if (failure.empty() && Player.PillsLeft != CountPills()) {
    failure = "PillsLeft is " + std::to_string(Player.PillsLeft) + " with " +
              std::to_string(CountPills()) + " pills in the maze";
  }
  if (failure.empty() && Settings.Running) failure = CheckPlayer();
  for (int i = 1; i <= 4 && failure.empty() && Settings.Running; ++i) failure = CheckGhost(i);
  if (failure.empty()) failure = CheckScores();
  return failure;
}

std::string InvariantChecker::CheckSettings() const {
  const GameSettings& s = Settings;
  if (!InRange(s.Credits, 0, 99)) return Fail("Credits", s.Credits);
  if (s.Speed != 1 && s.Speed != 2 && s.Speed != 4) return Fail("the speed setting", s.Speed);
  // A one-player game keeps the CurrentPlayer a two-player game left behind.
  if (!InRange(s.CurrentPlayer, 0, 1)) return Fail("CurrentPlayer", s.CurrentPlayer);
  if (s.Running && !InRange(s.Players, 1, 2)) return Fail("Players", s.Players);
  return {};
}

std::string InvariantChecker::CheckPlayer() const {
  const PlayerState& p = Player;
  if (!InRange(p.Lives, 0, 20)) return Fail("Lives", p.Lives);
  if (!InRange(p.Level, 1, 8)) return Fail("Level", p.Level);
  if (!InRange(p.GhostChain, 0, 4)) return Fail("GhostChain", p.GhostChain);
  if (!InRange(p.Dir, 0, 3)) return Fail("the player's Dir", p.Dir);
  if (!InRange(p.Phase, 0, 15)) return Fail("the player's Phase", p.Phase);
  if (p.Speed != Settings.Speed) return Fail("the player's Speed", p.Speed);
  if (!InRange(p.Frame, 0, 3)) return Fail("Frame", p.Frame);
  if (p.FrameStep != 1 && p.FrameStep != -1) return Fail("FrameStep", p.FrameStep);
  if (!InRange(p.FlashCount, 0, 15)) return Fail("FlashCount", p.FlashCount);
  if (!InRange(p.X, kMinX, kMaxX)) return Fail("the player's X", p.X);
  if (!InRange(p.Y, kMinY, kMaxY)) return Fail("the player's Y", p.Y);
  if (p.Score < 0) return Fail("Score", p.Score);
  return CheckLine("the player", p.X, p.Y, p.Dir, p.Phase);
}

std::string InvariantChecker::CheckGhost(int i) const {
  const GhostState& g = Ghosts[i];
  const std::string who = "ghost " + std::to_string(i);
  // The longest fright: a power pill on level 1 at the normal speed.
  if (!InRange(g.Fright, 0, 900)) return Fail((who + "'s Fright").c_str(), g.Fright);
  if (!InRange(g.Dir, 0, 3)) return Fail((who + "'s Dir").c_str(), g.Dir);
  if (!InRange(g.Phase, 0, 15)) return Fail((who + "'s Phase").c_str(), g.Phase);
  if (!InRange(g.MoveToggle, 0, 1)) return Fail((who + "'s MoveToggle").c_str(), g.MoveToggle);
  const int speed = Settings.Speed;
  if (g.Speed != speed && g.Speed != 2 * speed) return Fail((who + "'s Speed").c_str(), g.Speed);
  if (!InRange(g.X, kMinX, kMaxX)) return Fail((who + "'s X").c_str(), g.X);
  if (!InRange(g.Y, kMinY, kMaxY)) return Fail((who + "'s Y").c_str(), g.Y);
  // A ghost not yet released skips CheckLine and need only lie within the house's box.
  if (!g.Released) {
    // Inside the house, or climbing out of it through the door.
    if (!InRange(g.X, 192, 256) || !InRange(g.Y, 184, 240)) {
      return who + " is in the house at (" + std::to_string(g.X) + ", " + std::to_string(g.Y) + ")";
    }
    return {};
  }
  return CheckLine(who.c_str(), g.X, g.Y, g.Dir, g.Phase);
}

std::string InvariantChecker::CheckScores() {
  // The high score may never fall, not even from one game to the next.
  if (Settings.HiScore < last_hiscore_) return Fail("the high score fell to", Settings.HiScore);
  last_hiscore_ = Settings.HiScore;
  if (!Settings.Running) {
    was_running_ = false;
    return {};
  }
  const int who = Settings.CurrentPlayer;
  // Zeroing on a game's first check keeps a fresh score of 0 from being compared with the last
  // game's score.
  if (!was_running_) {
    // A new game: both scores start again.
    last_score_[0] = last_score_[1] = 0;
  } else if (Player.Score < last_score_[who]) {
    return "player " + std::to_string(who + 1) + "'s score fell from " +
           std::to_string(last_score_[who]) + " to " + std::to_string(Player.Score);
  }
  was_running_ = true;
  last_player_ = who;
  last_score_[who] = Player.Score;
  return {};
}

}  // namespace soak
