// The maze, row 0 at the top, one character per column 0 to 27:
// 'W' wall, '.' pill, 'o' power pill, ' ' an empty open cell.
#pragma once

#include <array>
#include <string_view>

namespace nomlet {

inline constexpr int kMazeRows = 31;
inline constexpr int kMazeCols = 28;
// Cell (row r, column c) covers the 16 x 16 pixels from (16c, 16r) of the playfield and of
// the maze pictures, which are 448 x 496.
inline constexpr int kCellSize = 16;
inline constexpr int kMazeWidth = kMazeCols * kCellSize;
inline constexpr int kMazeHeight = kMazeRows * kCellSize;

// The ghost house, as places of a ghost's centre on the playfield: the door a ghost leaves
// by, the three bays inside it, and the two heights a waiting ghost bobs between.
inline constexpr int kHouseDoorX = 224;
inline constexpr int kHouseDoorY = 184;
inline constexpr int kHouseLeftX = 192;
inline constexpr int kHouseMiddleX = 224;
inline constexpr int kHouseRightX = 256;
inline constexpr int kHouseHighY = 224;
inline constexpr int kHouseLowY = 240;

inline constexpr std::array<std::string_view, kMazeRows> kMazeLayout = {
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWW",  //  0
    "W............WW............W",  //  1
    "W.WWWW.WWWWW.WW.WWWWW.WWWW.W",  //  2
    "WoWWWW.WWWWW.WW.WWWWW.WWWWoW",  //  3
    "W.WWWW.WWWWW.WW.WWWWW.WWWW.W",  //  4
    "W..........................W",  //  5
    "W.WWWW.WW.WWWWWWWW.WW.WWWW.W",  //  6
    "W.WWWW.WW.WWWWWWWW.WW.WWWW.W",  //  7
    "W......WW....WW....WW......W",  //  8
    "WWWWWW.WWWWW WW WWWWW.WWWWWW",  //  9
    "     W.WWWWW WW WWWWW.W     ",  // 10
    "     W.WW          WW.W     ",  // 11
    "     W.WW WWWWWWWW WW.W     ",  // 12
    "WWWWWW.WW W      W WW.WWWWWW",  // 13
    "      .   W      W   .      ",  // 14
    "WWWWWW.WW W      W WW.WWWWWW",  // 15
    "     W.WW WWWWWWWW WW.W     ",  // 16
    "     W.WW          WW.W     ",  // 17
    "     W.WW WWWWWWWW WW.W     ",  // 18
    "WWWWWW.WW WWWWWWWW WW.WWWWWW",  // 19
    "W............WW............W",  // 20
    "W.WWWW.WWWWW.WW.WWWWW.WWWW.W",  // 21
    "W.WWWW.WWWWW.WW.WWWWW.WWWW.W",  // 22
    "Wo..WW.......  .......WW..oW",  // 23
    "WWW.WW.WW.WWWWWWWW.WW.WW.WWW",  // 24
    "WWW.WW.WW.WWWWWWWW.WW.WW.WWW",  // 25
    "W......WW....WW....WW......W",  // 26
    "W.WWWWWWWWWW.WW.WWWWWWWWWW.W",  // 27
    "W.WWWWWWWWWW.WW.WWWWWWWWWW.W",  // 28
    "W..........................W",  // 29
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWW",  // 30
};

}  // namespace nomlet
