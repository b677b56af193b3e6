// Where every picture and mask sits on the 256 x 352 sprite sheet (top left corners). The game
// draws from these places, the picture generator paints into them and the tests read them, so
// this is the only place that knows them. d is a direction 0 to 3, i a ghost 1 to 4, f an
// animation frame 0 to 3 and level 1 to 8.
//
// A mask is white where the background shows through and black under the figure.
#pragma once

namespace nomlet {

// A top left corner on the sheet.
struct SheetPoint {
  int x = 0, y = 0;
  friend bool operator==(const SheetPoint&, const SheetPoint&) = default;
};

inline constexpr int kSheetWidth = 256;
inline constexpr int kSheetHeight = 352;
inline constexpr int kSpriteSize = 32;  // the figures and their masks, all but the pills
inline constexpr int kPillSize = 16;    // the pills and their masks

// The ghosts' block: one row per direction, one column per kind of picture.
inline constexpr int kFrightenedColumn = 128;
inline constexpr int kEyesColumn = 160;
inline constexpr int kGhostMaskColumn = 192;  // shared by the four ghosts and the frightened one
inline constexpr int kEyesMaskColumn = 224;

// The player's and the fruits' masks lie this far right of their pictures.
inline constexpr int kMaskOffset = 128;

inline constexpr int kPlayerTop = 128;  // the player's frame 0
inline constexpr int kFruitTop = 256;   // the fruits of levels 1 to 4, then 5 to 8 below them
inline constexpr int kFruitsPerRow = 4;
inline constexpr int kPillTop = 320;
inline constexpr int kPillMaskTop = 336;

constexpr SheetPoint GhostPicture(int i, int d) {
  return {(i - 1) * kSpriteSize, d * kSpriteSize};
}
constexpr SheetPoint FrightenedPicture(int d) {
  return {kFrightenedColumn, d * kSpriteSize};
}
constexpr SheetPoint EyesPicture(int d) {
  return {kEyesColumn, d * kSpriteSize};
}
constexpr SheetPoint GhostMask(int d) {
  return {kGhostMaskColumn, d * kSpriteSize};
}
constexpr SheetPoint EyesMask(int d) {
  return {kEyesMaskColumn, d * kSpriteSize};
}

constexpr SheetPoint PlayerPicture(int d, int f) {
  return {d * kSpriteSize, kPlayerTop + f * kSpriteSize};
}

constexpr SheetPoint FruitPicture(int level) {
  return {(level - 1) % kFruitsPerRow * kSpriteSize,
          kFruitTop + (level - 1) / kFruitsPerRow * kSpriteSize};
}

// The mask of a player or fruit picture.
constexpr SheetPoint MaskOf(SheetPoint picture) {
  return {picture.x + kMaskOffset, picture.y};
}

constexpr SheetPoint PillPicture(bool power) {
  return {power ? kPillSize : 0, kPillTop};
}
constexpr SheetPoint PillMask(bool power) {
  return {power ? kPillSize : 0, kPillMaskTop};
}

// The player facing right with its mouth open widest: the spare-life icon of the status bar
// and the player's picture at a round start.
inline constexpr SheetPoint kLifeIcon = PlayerPicture(3, 3);

}  // namespace nomlet
