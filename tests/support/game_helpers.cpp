/*
 * Picture and state helpers for game tests, reading the global form and game records directly.
 * FieldUnderSprites copies the live screen and pastes back the squares saved in pctBack, so
 * comparisons see only the maze; ShowsMazeAsRecorded and ShowsRoundStart check that field against
 * the recorded maze and golden pictures. The countdown helpers step timers and note the captions
 * each time tmrReady fires, and CountdownOf builds the list to expect. PlacePlayer, PlaceGhost and
 * CatchPlayer move actors while keeping the erase-then-draw pairing the next tick expects.
 */
#include "support/game_helpers.h"

#include <map>
#include <ostream>

#include "game/actors.h"
#include "game/state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "ui/form.h"
#include "ui/playfield.h"
#include "ui/sheet_layout.h"

namespace nomlet::testing {
namespace {

// Cached by full path, so a different AppPath loads anew. The returned reference stays valid,
// because std::map never moves its nodes on insert.
const plat::Image& FileOnce(const std::string& name) {
  static std::map<std::string, plat::Image> loaded;
  const std::string path = plat::AppPath() + name;
  auto it = loaded.find(path);
  if (it == loaded.end()) it = loaded.emplace(path, plat::LoadPicture(path)).first;
  return it->second;
}

// Where the bonus fruit is drawn (top left).
constexpr struct { int x, y; } kFruit = {216, 264};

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
  // The pictures of a failure are named after the test, numbered in the order they fail.
  static int failures = 0;
  std::string name = "picture";
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name = std::string(test->test_suite_name()) + "." + test->name();
  }
  for (char& c : name) {
    // Parameterised test names contain '/', which would turn the file name into a path.
    if (c == '/') c = '_';
  }
  return ComparePictures(actual, expected, name + "-" + std::to_string(++failures), "expected");
}

std::string PictureSet() {
  return Settings.NewStyle ? "new" : "old";
}

plat::Image FieldUnderSprites(bool fruit_too) {
  plat::Image field = frmNomlet.pctScreen.Surface();
  const plat::Image& saved = frmNomlet.pctBack.Surface();
  // Sprites come off in the reverse of their drawing order, so overlapping saves restore the right
  // pixels. Slot k's saved square sits at y = 32 * k in pctBack and goes back at the actor's
  // centre minus 16.
  for (int slot = 4; slot >= 0; --slot) {
    const int x = (slot == 0 ? Player.X : Ghosts[slot].X) - 16;
    const int y = (slot == 0 ? Player.Y : Ghosts[slot].Y) - 16;
    plat::BitBlt(field, x, y, 32, 32, saved, 0, 32 * slot, plat::SRCCOPY);
  }
  if (fruit_too && FruitOnScreen) {
    // The fruit's saved square is the sixth, at y = 160.
    plat::BitBlt(field, kFruit.x, kFruit.y, 32, 32, saved, 0, 32 * 5, plat::SRCCOPY);
  }
  return field;
}

plat::Image FreshMaze() {
  plat::Image field = FieldUnderSprites();
  EXPECT_TRUE(MatchesGoldenPicture(field, "fresh_maze_" + PictureSet()));
  return field;
}

::testing::AssertionResult ShowsMazeAsRecorded(const plat::Image& fresh) {
  // Starts from the bare maze picture, then copies from `fresh` each 16-pixel cell of the 31 x 28
  // grid whose content is 1 or 2.
  plat::Image expected = frmNomlet.pctpicture.Surface();
  for (int row = 0; row <= 30; ++row) {
    for (int col = 0; col <= 27; ++col) {
      const Int content = Maze(row, col).Content;
      if (content != 1 && content != 2) continue;
      plat::BitBlt(expected, 16 * col, 16 * row, 16, 16, fresh, 16 * col, 16 * row, plat::SRCCOPY);
    }
  }
  return SameImage(FieldUnderSprites(), expected);
}

::testing::AssertionResult ShowsRoundStart(const plat::Image& fresh) {
  const auto maze = ShowsMazeAsRecorded(fresh);
  if (!maze) {
    return ::testing::AssertionFailure() << "the maze under the sprites: " << maze.message();
  }
  // The ghost house with the four ghosts, and beside it the player's start square.
  const plat::Image& field = frmNomlet.pctScreen.Surface();
  plat::Image start(128, 88);
  // Places the 96 x 88 ghost house from (176, 168) and the 32 x 32 player square from (208, 360)
  // side by side in one 128 x 88 picture.
  plat::BitBlt(start, 0, 0, 96, 88, field, 176, 168, plat::SRCCOPY);
  plat::BitBlt(start, 96, 0, 32, 32, field, 208, 360, plat::SRCCOPY);
  const char* ghost1 = Ghosts[1].Dir == kLeft ? "left" : "right";
  return MatchesGoldenPicture(start, "round_start_" + PictureSet() + "_ghost1_" + ghost1);
}

plat::Image FruitSquare() {
  return Crop(FieldUnderSprites(false), kFruit.x, kFruit.y, 32, 32);
}

std::vector<CountdownStep> RunCountdown() {
  FrmNomlet& f = frmNomlet;
  const plat::Micros start = plat::headless::Time();
  std::vector<CountdownStep> steps;
  // Stops when the countdown timer is off or the game tick is on. Each tmrReady firing is timed
  // from the start.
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
    // Odd half seconds show the captions, all but the last: halves = 4 gives text at 500000 and
    // 1500000 us and blanks at 1000000 and 2000000.
    const bool shown = k % 2 == 1 && k < halves;
    steps.push_back({k * 500000, shown ? "开始!" : "", shown ? player_text : ""});
  }
  return steps;
}

void PrintTo(const CountdownStep& step, std::ostream* os) {
  *os << "{" << step.at << "us, \"" << step.ready << "\", \"" << step.player << "\"}";
}

void PlacePlayer(int x, int y, int dir) {
  // Erases at the old place before the records change, then draws at the new one with Phase reset
  // to 0.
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
  // Slot 4 is drawn last, so it may sit on the player without breaking the no-overlap rule.
  Ghosts[4].Fright = 0;
  Ghosts[4].Eaten = false;
  PlaceGhost(4, Player.X, Player.Y);
}

}  // namespace nomlet::testing
