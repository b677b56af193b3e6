#include "game/maze.h"

#include "game/maze_layout.h"
#include "game/state.h"
#include "ui/playfield.h"

namespace nomlet {

void BuildMaze() {
  Player.PillsLeft = 0;
  for (int row = 0; row < kMazeRows; ++row) {
    for (int col = 0; col < kMazeCols; ++col) {
      switch (kMazeLayout[row][col]) {
        case 'W':
          Maze(row, col).Content = -1;
          break;
        case '.':
          Maze(row, col).Content = 1;
          ++Player.PillsLeft;
          break;
        case 'o':
          Maze(row, col).Content = 2;
          ++Player.PillsLeft;
          break;
        default:  // a blank keeps what the cell holds
          break;
      }
    }
  }

  // The outer ring of cells never gets a way out.
  for (int row = 1; row <= kMazeRows - 2; ++row) {
    for (int col = 1; col <= kMazeCols - 2; ++col) {
      MazeCell& cell = Maze(row, col);
      if (cell.Content == -1) continue;
      int mask = 0;
      if (Maze(row - 1, col).Content != -1) cell.CanUp = true, mask |= 1;
      if (Maze(row + 1, col).Content != -1) cell.CanDown = true, mask |= 2;
      if (Maze(row, col - 1).Content != -1) cell.CanLeft = true, mask |= 4;
      if (Maze(row, col + 1).Content != -1) cell.CanRight = true, mask |= 8;
      // Straight corridors and dead ends are not junctions.
      cell.Junction = !(mask < 5 || mask == 8 || mask == 12);
    }
  }

  DrawLevel();
}

}  // namespace nomlet
