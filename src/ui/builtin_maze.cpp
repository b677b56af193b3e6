#include "ui/builtin_maze.h"

#include "game/maze_layout.h"

namespace nomlet {

// Draws each 'W' cell of the layout as a blue square inset one pixel on every side, leaving gaps
// between neighbouring walls.
plat::Image BuiltInMazePicture() {
  plat::Image picture(kMazeWidth, kMazeHeight);
  for (int r = 0; r < kMazeRows; ++r) {
    for (int c = 0; c < kMazeCols; ++c) {
      if (kMazeLayout[r][c] == 'W')
        picture.FillRect({kCellSize * c + 1, kCellSize * r + 1, kCellSize - 2, kCellSize - 2},
                         plat::Rgb(0, 0, 160));
    }
  }
  return picture;
}

}  // namespace nomlet
