#include "maze.h"

#include <cmath>

#include "game/maze_layout.h"
#include "shapes.h"

namespace nomlet::art {
namespace {

constexpr int kDoorRow = 12, kDoorCol0 = 13, kDoorCol1 = 14;
constexpr int kDoorTop = kDoorRow * kCellSize + 6, kDoorBottom = kDoorTop + 4;

bool IsDoor(int row, int col) {
  return row == kDoorRow && (col == kDoorCol0 || col == kDoorCol1);
}

bool IsWallCell(int row, int col) {
  return nomlet::kMazeLayout[row][col] == 'W';
}

// Walls as the outlines see them: the door is a gap, and beyond the grid is all wall.
bool IsSolid(int row, int col) {
  if (row < 0 || row >= kMazeRows || col < 0 || col >= kMazeCols) return true;
  return IsWallCell(row, col) && !IsDoor(row, col);
}

// Distance from p to the square of cell (row, col).
float DistanceToCell(Vec2 p, int row, int col) {
  const float x0 = col * kCellSize, y0 = row * kCellSize;
  const float dx = std::max({x0 - p.x, 0.0f, p.x - x0 - kCellSize});
  const float dy = std::max({y0 - p.y, 0.0f, p.y - y0 - kCellSize});
  return std::sqrt(dx * dx + dy * dy);
}

// Signed distance from the pixel centre to the edge of the solid walls, positive inside
// them, capped a few cells out.
float SignedWallDistance(int x, int y) {
  constexpr int kReach = 3;
  const Vec2 p{x + 0.5f, y + 0.5f};
  const int row = y / kCellSize, col = x / kCellSize;
  const bool solid = IsSolid(row, col);
  float best = kReach * kCellSize;
  for (int r = row - kReach; r <= row + kReach; ++r)
    for (int c = col - kReach; c <= col + kReach; ++c)
      if (IsSolid(r, c) != solid) best = std::min(best, DistanceToCell(p, r, c));
  return solid ? best : -best;
}

// Gaussian blur of a width x height field, edges clamped; it rounds the field's creases
// so that its level lines turn corners in arcs.
std::vector<float> Blur(const std::vector<float>& field, int width, int height, float sigma) {
  const int reach = static_cast<int>(std::ceil(3 * sigma));
  std::vector<float> kernel;
  float sum = 0;
  for (int i = -reach; i <= reach; ++i) {
    kernel.push_back(std::exp(-0.5f * i * i / (sigma * sigma)));
    sum += kernel.back();
  }
  for (float& k : kernel) k /= sum;

  auto pass = [&](const std::vector<float>& in, int dx, int dy) {
    std::vector<float> out(in.size());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        float acc = 0;
        for (int i = -reach; i <= reach; ++i) {
          const int sx = std::clamp(x + i * dx, 0, width - 1);
          const int sy = std::clamp(y + i * dy, 0, height - 1);
          acc += kernel[i + reach] * in[sy * width + sx];
        }
        out[y * width + x] = acc;
      }
    }
    return out;
  };
  return pass(pass(field, 1, 0), 0, 1);
}

// Blacks out the door cells and lays the bar across them.
void PaintDoor(Canvas& canvas, Color bar) {
  for (int y = kDoorRow * kCellSize; y < (kDoorRow + 1) * kCellSize; ++y)
    for (int x = kDoorCol0 * kCellSize; x < (kDoorCol1 + 1) * kCellSize; ++x)
      canvas.Set(x, y, (y >= kDoorTop && y < kDoorBottom) ? bar : kBlack);
}

}  // namespace

Canvas PaintMazeNew() {
  std::vector<float> field(kMazeWidth * kMazeHeight);
  for (int y = 0; y < kMazeHeight; ++y)
    for (int x = 0; x < kMazeWidth; ++x) field[y * kMazeWidth + x] = SignedWallDistance(x, y);
  field = Blur(field, kMazeWidth, kMazeHeight, 2.0f);

  // Two lines at these depths inside the walls.
  struct Line {
    float depth, half_width;
    Color color;
  };
  constexpr Line kLines[] = {{1.8f, 0.75f, {70, 110, 255}}, {4.8f, 0.65f, {45, 70, 225}}};

  Canvas canvas(kMazeWidth, kMazeHeight);
  for (int y = 0; y < kMazeHeight; ++y) {
    for (int x = 0; x < kMazeWidth; ++x) {
      if (!IsWallCell(y / kCellSize, x / kCellSize)) continue;
      const float f = field[y * kMazeWidth + x];
      Color c;
      for (const Line& line : kLines) {
        const float a = std::clamp(line.half_width + 0.5f - std::abs(f - line.depth), 0.0f, 1.0f);
        c = Mix(c, line.color, a);
      }
      canvas.Set(x, y, c);
    }
  }
  PaintDoor(canvas, {255, 180, 220});
  return canvas;
}

Canvas PaintMazeOld() {
  constexpr Color kFill{0, 136, 60}, kEdge{170, 255, 102};
  constexpr int kEdgeWidth = 3;
  Canvas canvas(kMazeWidth, kMazeHeight);
  for (int y = 0; y < kMazeHeight; ++y) {
    for (int x = 0; x < kMazeWidth; ++x) {
      const int row = y / kCellSize, col = x / kCellSize;
      if (!IsWallCell(row, col)) continue;
      // Square edges: a pixel near any open neighbour cell (sides or corners) is edge.
      const int ix = x % kCellSize, iy = y % kCellSize;
      const int near_x = ix < kEdgeWidth ? -1 : ix >= kCellSize - kEdgeWidth ? 1 : 0;
      const int near_y = iy < kEdgeWidth ? -1 : iy >= kCellSize - kEdgeWidth ? 1 : 0;
      const bool edge = (near_x != 0 && !IsSolid(row, col + near_x)) ||
                        (near_y != 0 && !IsSolid(row + near_y, col)) ||
                        (near_x != 0 && near_y != 0 && !IsSolid(row + near_y, col + near_x));
      canvas.Set(x, y, edge ? kEdge : kFill);
    }
  }
  PaintDoor(canvas, {204, 68, 204});
  return canvas;
}

}  // namespace nomlet::art
