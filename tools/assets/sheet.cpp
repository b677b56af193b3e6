/*
 * Paints the sprite sheet for one look: each figure is rendered, pasted at its picture place and
 * folded into a MaskBuilder, whose union is then painted as the mask. For each direction, the four
 * coloured ghosts and the frightened ghost share one mask, the eyes get another, and each player
 * frame gets its own; each fruit level and both pills follow, each with its own mask. PaintAt must
 * run after every Add of its group, since it paints only what has been added.
 */
#include "sheet.h"

#include "characters.h"
#include "fruits.h"
#include "ui/sheet_layout.h"

namespace nomlet::art {
namespace {

// Pixels touched by any of a group of sprites that share one mask.
class MaskBuilder {
 public:
  explicit MaskBuilder(int size) : size_(size), covered_(size * size, false) {}

  void Add(const Sprite& sprite) {
    // Reads sprite.covered by index over size*size entries, so the sprite must be rendered at the
    // builder's size, as Place does.
    for (std::size_t i = 0; i < covered_.size(); ++i)
      covered_[i] = covered_[i] || sprite.covered[i];
  }

  void PaintAt(Canvas& sheet, SheetPoint at) const {
    for (int j = 0; j < size_; ++j)
      for (int i = 0; i < size_; ++i)
        sheet.Set(at.x + i, at.y + j, covered_[j * size_ + i] ? kBlack : kWhite);
  }

 private:
  int size_;
  std::vector<bool> covered_;
};

// Pastes the figure's picture at `at` and adds it to the mask.
void Place(Canvas& sheet, const Look& look, const Figure& figure, int size, SheetPoint at,
           MaskBuilder& mask) {
  const Sprite sprite = Render(figure, size, look);
  sheet.Paste(sprite.picture, at.x, at.y);
  mask.Add(sprite);
}

}  // namespace

Canvas PaintSheet(const Look& look) {
  Canvas sheet(kSheetWidth, kSheetHeight);
  for (int d = 0; d < 4; ++d) {
    // Fresh builders for each direction, so that masks never mix directions.
    MaskBuilder ghosts(kSpriteSize), eyes(kSpriteSize);
    for (int g = 0; g < 4; ++g)
      Place(sheet, look, Ghost(look, g, d), kSpriteSize, GhostPicture(g + 1, d), ghosts);
    Place(sheet, look, FrightenedGhost(look, d), kSpriteSize, FrightenedPicture(d), ghosts);
    Place(sheet, look, Eyes(look, d), kSpriteSize, EyesPicture(d), eyes);
    ghosts.PaintAt(sheet, GhostMask(d));
    eyes.PaintAt(sheet, EyesMask(d));

    for (int f = 0; f < 4; ++f) {
      MaskBuilder player(kSpriteSize);
      const SheetPoint at = PlayerPicture(d, f);
      Place(sheet, look, Player(look, d, f), kSpriteSize, at, player);
      player.PaintAt(sheet, MaskOf(at));
    }
  }
  for (int level = 1; level <= kFruitCount; ++level) {
    MaskBuilder fruit(kSpriteSize);
    const SheetPoint at = FruitPicture(level);
    Place(sheet, look, Fruit(look, level), kSpriteSize, at, fruit);
    fruit.PaintAt(sheet, MaskOf(at));
  }
  for (bool power : {false, true}) {
    MaskBuilder pill(kPillSize);
    Place(sheet, look, Pill(look, power), kPillSize, PillPicture(power), pill);
    pill.PaintAt(sheet, PillMask(power));
  }
  return sheet;
}

}  // namespace nomlet::art
