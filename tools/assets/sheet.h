// The 256x352 sprite sheet: every picture next to the mask the game draws it with.
//
//   ghost i (1..4) facing d     ((i-1)*32, d*32)     frightened ghost      (128, d*32)
//   eyes                        (160, d*32)          mask of the ghosts    (192, d*32)
//   mask of the eyes            (224, d*32)
//   player facing d, frame f    (d*32, 128+f*32)     its mask               128 further right
//   fruit of level L            (((L-1)%4)*32, 256+((L-1)/4)*32), mask 128 further right
//   pill, power pill            (0, 320), (16, 320)  their masks           (0, 336), (16, 336)
//
// Masks are white where the background shows and black under the figure; pictures are
// black outside their figure. A mask shared by several pictures covers all of them.
#pragma once

#include "canvas.h"
#include "look.h"

namespace nomlet::art {

inline constexpr int kSheetWidth = 256;
inline constexpr int kSheetHeight = 352;

Canvas PaintSheet(const Look& look);

}  // namespace nomlet::art
