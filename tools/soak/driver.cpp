#include "driver.h"

#include <array>
#include <queue>

#include "game/state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace soak {
namespace {

namespace hl = plat::headless;
using nomlet::Maze;
using nomlet::Player;
using nomlet::Settings;

constexpr std::array<int, 4> kArrowOf = {plat::VK_UP, plat::VK_DOWN, plat::VK_LEFT, plat::VK_RIGHT};

bool CanGo(const nomlet::MazeCell& cell, int dir) {
  switch (dir) {
    case 0:
      return cell.CanUp;
    case 1:
      return cell.CanDown;
    case 2:
      return cell.CanLeft;
    default:
      return cell.CanRight;
  }
}

}  // namespace

void Driver::Press(int code) {
  ++figures_.key_downs;
  hl::KeyDown(code);
}

void Driver::HoldOnly(int vk) {
  ++figures_.arrow_changes;
  for (int arrow : kArrowOf) hl::Hold(arrow, arrow == vk);
}

void Driver::Act() {
  if (Settings.Running && !was_running_) {
    ++figures_.games;
    if (Settings.Players == 2) ++figures_.two_player_games;
    steering_ = Chance(0.5);
  }
  was_running_ = Settings.Running;
  if (Settings.Running) {
    ActInGame();
  } else {
    ActBetweenGames();
  }
  // Now and then any other key at all, except Esc, which would end the run.
  if (Chance(0.0005)) {
    const int code = Pick(0, 255);
    if (code != plat::VK_ESCAPE) Press(code);
  }
}

void Driver::ActBetweenGames() {
  if (!Chance(0.02)) return;
  switch (Pick(0, 9)) {
    case 0:
      Press('S');  // speed
      break;
    case 1:
      Press('E');  // picture and music set
      break;
    case 2:
    case 3:
    case 4:
      Press('I');
      break;
    case 5:
      Press('2');
      break;
    default:
      Press('1');
      break;
  }
}

void Driver::ActInGame() {
  if (Chance(0.0002)) Press('I');                      // coins may come during a game
  if (Chance(0.0001)) Press(Chance(0.5) ? 'S' : 'E');  // ignored until the game is over
  if (steering_) {
    if (Player.Phase == 0 && Chance(0.9)) {
      const int dir = DirectionToNearestPill();
      if (dir >= 0) HoldOnly(kArrowOf[dir]);
    }
    if (Chance(0.001)) HoldOnly(kArrowOf[Pick(0, 3)]);  // a slip of the hand
    return;
  }
  if (Chance(0.03)) {
    const int pick = Pick(0, 5);
    if (pick == 5) {
      HoldOnly(0);
    } else if (pick == 4) {
      // Two arrows at once.
      ++figures_.arrow_changes;
      for (int arrow : kArrowOf) hl::Hold(arrow, Chance(0.5));
    } else {
      HoldOnly(kArrowOf[pick]);
    }
  }
}

// The first step of a shortest way to a cell with a pill through open cells that keep
// clear of the ghosts that bite, or -1.
int Driver::DirectionToNearestPill() const {
  using nomlet::kCellSize;
  const auto in_maze = [](int r, int c) {
    return r >= 0 && r < nomlet::kMazeRows && c >= 0 && c < nomlet::kMazeCols;
  };
  const int r0 = Player.Y / kCellSize;
  const int c0 = Player.X / kCellSize;
  if (!in_maze(r0, c0)) return -1;
  std::array<std::array<int, nomlet::kMazeCols>, nomlet::kMazeRows> first{};
  for (auto& row : first) row.fill(-2);
  for (int i = 1; i <= 4; ++i) {
    const nomlet::GhostState& g = nomlet::Ghosts[i];
    if (g.Eaten || g.Fright > 0) continue;
    for (int r = g.Y / kCellSize - 2; r <= g.Y / kCellSize + 2; ++r)
      for (int c = g.X / kCellSize - 2; c <= g.X / kCellSize + 2; ++c)
        if (in_maze(r, c)) first[r][c] = -3;  // keep away
  }
  std::queue<std::pair<int, int>> open;
  first[r0][c0] = -1;
  open.push({r0, c0});
  while (!open.empty()) {
    const auto [r, c] = open.front();
    open.pop();
    const nomlet::MazeCell& cell = Maze(r, c);
    if ((cell.Content == 1 || cell.Content == 2) && first[r][c] >= 0) return first[r][c];
    for (int dir = 0; dir < 4; ++dir) {
      if (!CanGo(cell, dir)) continue;
      const int nr = r + nomlet::DirY[dir];
      const int nc = c + nomlet::DirX[dir];
      if (!in_maze(nr, nc) || first[nr][nc] != -2) continue;
      first[nr][nc] = first[r][c] >= 0 ? first[r][c] : dir;
      open.push({nr, nc});
    }
  }
  return -1;
}

}  // namespace soak
