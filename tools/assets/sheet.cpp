#include "sheet.h"

#include "characters.h"
#include "fruits.h"

namespace nomlet::art {
namespace {

constexpr int kCell = 32;

// Pixels touched by any of a group of sprites that share one mask.
class MaskBuilder {
 public:
  explicit MaskBuilder(int size) : size_(size), covered_(size * size, false) {}

  void Add(const Sprite& sprite) {
    for (std::size_t i = 0; i < covered_.size(); ++i)
      covered_[i] = covered_[i] || sprite.covered[i];
  }

  void PaintAt(Canvas& sheet, int x, int y) const {
    for (int j = 0; j < size_; ++j)
      for (int i = 0; i < size_; ++i)
        sheet.Set(x + i, y + j, covered_[j * size_ + i] ? kBlack : kWhite);
  }

 private:
  int size_;
  std::vector<bool> covered_;
};

// Pastes the figure's picture at (x, y) and adds it to the mask.
void Place(Canvas& sheet, const Look& look, const Figure& figure, int size, int x, int y,
           MaskBuilder& mask) {
  const Sprite sprite = Render(figure, size, look);
  sheet.Paste(sprite.picture, x, y);
  mask.Add(sprite);
}

}  // namespace

Canvas PaintSheet(const Look& look) {
  Canvas sheet(kSheetWidth, kSheetHeight);
  for (int d = 0; d < 4; ++d) {
    MaskBuilder ghosts(kCell), eyes(kCell);
    for (int g = 0; g < 4; ++g)
      Place(sheet, look, Ghost(look, g, d), kCell, g * kCell, d * kCell, ghosts);
    Place(sheet, look, FrightenedGhost(look, d), kCell, 128, d * kCell, ghosts);
    Place(sheet, look, Eyes(look, d), kCell, 160, d * kCell, eyes);
    ghosts.PaintAt(sheet, 192, d * kCell);
    eyes.PaintAt(sheet, 224, d * kCell);

    for (int f = 0; f < 4; ++f) {
      MaskBuilder player(kCell);
      const int x = d * kCell, y = 128 + f * kCell;
      Place(sheet, look, Player(look, d, f), kCell, x, y, player);
      player.PaintAt(sheet, x + 128, y);
    }
  }
  for (int level = 1; level <= kFruitCount; ++level) {
    MaskBuilder fruit(kCell);
    const int x = (level - 1) % 4 * kCell, y = 256 + (level - 1) / 4 * kCell;
    Place(sheet, look, Fruit(look, level), kCell, x, y, fruit);
    fruit.PaintAt(sheet, x + 128, y);
  }
  for (bool power : {false, true}) {
    MaskBuilder pill(16);
    const int x = power ? 16 : 0;
    Place(sheet, look, Pill(look, power), 16, x, 320, pill);
    pill.PaintAt(sheet, x, 336);
  }
  return sheet;
}

}  // namespace nomlet::art
