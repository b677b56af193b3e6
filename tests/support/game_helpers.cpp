#include "support/game_helpers.h"

#include <map>
#include <ostream>

#include "game/actors.h"
#include "game/state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "ui/form.h"
#include "ui/playfield.h"
#include "ui/sheet_layout.h"

namespace nomlet::testing {
namespace {

const plat::Image& FileOnce(const std::string& name) {
  static std::map<std::string, plat::Image> loaded;
  const std::string path = plat::AppPath() + name;
  auto it = loaded.find(path);
  if (it == loaded.end()) it = loaded.emplace(path, plat::LoadPicture(path)).first;
  return it->second;
}

constexpr int kFieldWidth = 448;
constexpr int kFieldHeight = 495;

}  // namespace

const plat::Image& SheetFile() {
  return FileOnce(Settings.NewStyle ? "/nomletpics.bmp" : "/nomletpicsold.bmp");
}

const plat::Image& MazeFile() {
  return FileOnce(Settings.NewStyle ? "/level1.bmp" : "/levelold.bmp");
}

plat::Image Crop(const plat::Image& from, int x, int y, int w, int h) {
  plat::Image out(w, h);
  plat::BitBlt(out, 0, 0, w, h, from, x, y, plat::SRCCOPY);
  return out;
}

::testing::AssertionResult SameImage(const plat::Image& actual, const plat::Image& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    return ::testing::AssertionFailure()
           << "size " << actual.Width() << "x" << actual.Height() << ", expected "
           << expected.Width() << "x" << expected.Height();
  }
  int differ = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      if (actual.At(x, y) == expected.At(x, y)) continue;
      if (differ++ == 0) first_x = x, first_y = y;
    }
  }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels differ, the first at (" << first_x << ", " << first_y
         << "): " << std::hex << actual.At(first_x, first_y) << " instead of "
         << expected.At(first_x, first_y);
}

void Punch(plat::Image& onto, const SheetSprite& s) {
  const plat::Image& sheet = SheetFile();
  plat::BitBlt(onto, s.x, s.y, 32, 32, sheet, s.mask_x, s.sy, plat::SRCAND);
  plat::BitBlt(onto, s.x, s.y, 32, 32, sheet, s.sx, s.sy, plat::SRCPAINT);
}

std::vector<SheetSprite> DrawnSprites() {
  std::vector<SheetSprite> out;
  const SpriteSlot& p = Sprites[0];
  out.push_back({p.X, p.Y, p.SrcX, p.SrcY, p.SrcX + 128});
  for (int i = 1; i <= 4; ++i) {
    const SpriteSlot& s = Sprites[i];
    out.push_back({s.X, s.Y, s.SrcX, s.SrcY, Ghosts[i].Eaten ? 224 : 192});
  }
  return out;
}

std::vector<SheetSprite> StartSprites(int ghost1_dir) {
  return {{208, 360, 96, 224, 224},
          {208, 168, 0, ghost1_dir * 32, 192},
          {176, 208, 32, 0, 192},
          {208, 224, 64, 32, 192},
          {240, 208, 96, 0, 192}};
}

plat::Image ExpectedPlayfield(const std::vector<SheetSprite>& sprites, int fruit_level) {
  plat::Image field = Crop(MazeFile(), 0, 0, kFieldWidth, kFieldHeight);
  const plat::Image& sheet = SheetFile();
  for (int row = 0; row <= 30; ++row) {
    for (int col = 0; col <= 27; ++col) {
      const Int content = Maze(row, col).Content;
      if (content != 1 && content != 2) continue;
      const int o = content == 2 ? 16 : 0;
      plat::BitBlt(field, 16 * col, 16 * row, 16, 16, sheet, o, 336, plat::SRCAND);
      plat::BitBlt(field, 16 * col, 16 * row, 16, 16, sheet, o, 320, plat::SRCPAINT);
    }
  }
  if (fruit_level > 0) {
    const int l = fruit_level - 1;
    const int sx = (l % 4) * 32;
    Punch(field, {216, 264, sx, (l / 4) * 32 + 256, sx + 128});
  }
  for (const SheetSprite& s : sprites) Punch(field, s);
  return field;
}

std::vector<CountdownStep> RunCountdown() {
  FrmNomlet& f = frmNomlet;
  const plat::Micros start = plat::headless::Time();
  std::vector<CountdownStep> steps;
  while (f.tmrReady.Enabled() && !f.tmrKeyBoard.Enabled()) {
    plat::Timer* t = plat::headless::Step(INT64_MAX);
    if (!t) break;
    if (t == &f.tmrReady) {
      steps.push_back(
          {plat::headless::Time() - start, f.lblReady.Caption(), f.lblPlayer.Caption()});
    }
  }
  return steps;
}

std::vector<CountdownStep> CountdownOf(int halves, const std::string& player_text) {
  std::vector<CountdownStep> steps;
  for (int k = 1; k <= halves; ++k) {
    const bool shown = k % 2 == 1 && k < halves;
    steps.push_back({k * 500000, shown ? "开始!" : "", shown ? player_text : ""});
  }
  return steps;
}

void PrintTo(const CountdownStep& step, std::ostream* os) {
  *os << "{" << step.at << "us, \"" << step.ready << "\", \"" << step.player << "\"}";
}

void PlacePlayer(int x, int y, int dir) {
  EraseSprite(SpriteCorner(Player.X), SpriteCorner(Player.Y), 0);
  Player.X = static_cast<Int>(x);
  Player.Y = static_cast<Int>(y);
  Player.Dir = static_cast<Int>(dir);
  Player.Phase = 0;
  const SheetPoint picture = PlayerPicture(dir, Player.Frame);
  DrawSprite(SpriteCorner(x), SpriteCorner(y), static_cast<Int>(picture.x),
             static_cast<Int>(picture.y), 0);
}

void PlaceGhost(int i, int x, int y) {
  GhostState& g = Ghosts[i];
  EraseSprite(SpriteCorner(g.X), SpriteCorner(g.Y), static_cast<Int>(i));
  g.X = static_cast<Int>(x);
  g.Y = static_cast<Int>(y);
  const SheetPoint picture = GhostPicture(i, g.Dir);
  DrawSprite(SpriteCorner(x), SpriteCorner(y), static_cast<Int>(picture.x),
             static_cast<Int>(picture.y), static_cast<Int>(i));
}

void CatchPlayer() {
  Ghosts[4].Fright = 0;
  Ghosts[4].Eaten = false;
  PlaceGhost(4, Player.X, Player.Y);
}

}  // namespace nomlet::testing
