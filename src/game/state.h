// The game's records and tables. There is one of each for the whole run; every part of the
// game reads and writes them directly.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

#include "game/maze_layout.h"

namespace nomlet {

using Int = std::int16_t;   // the game's plain numbers
using Long = std::int32_t;  // the fields that need 32 bits
using Flag = bool;

// An array indexed First..Last, checked on every access.
template <typename T, int First, int Last>
class IndexedArray {
 public:
  T& operator[](int i) { return items_[Slot(i)]; }
  const T& operator[](int i) const { return items_[Slot(i)]; }
  static constexpr int first = First;
  static constexpr int last = Last;

 private:
  static std::size_t Slot(int i) {
    if (i < First || i > Last) std::abort();  // a fault in the program, never in its input
    return static_cast<std::size_t>(i - First);
  }
  std::array<T, Last - First + 1> items_{};
};

// Directions: 0 up, 1 down, 2 left, 3 right.
enum : Int { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

struct PlayerState {
  Flag FruitShown = false;  // the bonus fruit is up and can be eaten
  Flag FruitGone = false;   // this level's fruit has been taken off the screen
  Flag Dying = false;       // caught during this tick
  Flag AtePill = false;     // ate a pill or power pill during this tick
  Flag Fresh = false;       // the round starting is the first of a game or level
  Long Score = 0;
  Long Ticks = 0;  // game ticks since the level began
  Int X = 0, Y = 0;
  Int Lives = 0;
  Int Dir = 0;
  Int Phase = 0;  // position within the cell along the line of travel, 0 at its centre
  Int Speed = 0;
  Int Level = 0;
  Int GhostChain = 0;  // ghosts eaten since the last power pill
  Int FlashCount = 0;
  Int PillsLeft = 0;
  Int Frame = 0;
  Int FrameStep = 0;
  Int FrameTicks = 0;
  friend bool operator==(const PlayerState&, const PlayerState&) = default;
};

struct GhostState {
  Flag Released = false;  // out of the house, steering through the maze
  Flag Eaten = false;     // only the eyes, heading home
  Int X = 0, Y = 0;
  Int Dir = 0;
  Int Phase = 0;
  Int HousePasses = 0;
  Int Speed = 0;
  Int Fright = 0;      // ticks of fright left
  Int MoveToggle = 0;  // a frightened ghost moves only when this is 1
};

struct MazeCell {
  Flag Junction = false;
  Flag CanUp = false, CanDown = false, CanLeft = false, CanRight = false;
  Int Content = 0;  // -1 wall, 0 empty, 1 pill, 2 power pill
  Int OtherContent = 0;
};

struct SpriteSlot {
  Int OldX = 0, OldY = 0;  // where it was drawn last tick
  Int X = 0, Y = 0;        // where it is drawn now
  Int SrcX = 0, SrcY = 0;  // its picture on the sprite sheet
};

struct GameSettings {
  Flag NewStyle = false;
  Long HiScore = 0;
  Int Credits = 0;
  Int Players = 0;
  Int CurrentPlayer = 0;
  Int Speed = 0;  // 1, 2 or 4 pixels per tick
  Flag Running = false;
};

class MazeGrid {
 public:
  MazeCell& operator()(int row, int col) { return rows_[row][col]; }
  const MazeCell& operator()(int row, int col) const { return rows_[row][col]; }

 private:
  IndexedArray<IndexedArray<MazeCell, 0, kMazeCols - 1>, 0, kMazeRows - 1> rows_;
};

inline PlayerState Player;
inline IndexedArray<PlayerState, 0, 1> SavedPlayers;
inline IndexedArray<GhostState, 1, 4> Ghosts;
inline MazeGrid Maze;
inline IndexedArray<SpriteSlot, 0, 4> Sprites;
inline GameSettings Settings;

inline IndexedArray<Int, 0, 3> DirX;
inline IndexedArray<Int, 0, 3> DirY;
inline IndexedArray<Int, 0, 3> DirSign;
inline IndexedArray<Int, 0, 3> Reverse;
inline IndexedArray<Long, 1, 4> GhostBonus;

// Whether the bonus fruit's picture is on the playfield now: set when the fruit is drawn,
// cleared when it is wiped and whenever the maze is drawn anew. The fruit can be eaten only
// while its picture is there.
inline Flag FruitOnScreen = false;

// The bonus fruit's centre: the centre of row 17, column 14.
inline constexpr Int kFruitX = 232;
inline constexpr Int kFruitY = 280;

// The start-up values of the tables, set once by the window's load event.
void SetStartupValues();

// Puts every record and table back to zero, as in a program that has not started yet.
void ResetRecords();

}  // namespace nomlet
