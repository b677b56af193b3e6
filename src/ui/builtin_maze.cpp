#include "ui/builtin_maze.h"

#include "game/maze_layout.h"

namespace nomlet {

plat::Image BuiltInMazePicture() {
  plat::Image picture(448, 496);
  for (int r = 0; r < kMazeRows; ++r) {
    for (int c = 0; c < kMazeCols; ++c) {
      if (kMazeLayout[r][c] == 'W')
        picture.FillRect({16 * c + 1, 16 * r + 1, 14, 14}, plat::Rgb(0, 0, 160));
    }
  }
  return picture;
}

}  // namespace nomlet
