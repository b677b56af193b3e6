// The maze grid: walls, pills, and the ways out of every open cell.
#pragma once

namespace nomlet {

// Builds the grid from the layout for the player now playing, then draws the maze.
void BuildMaze();

}  // namespace nomlet
