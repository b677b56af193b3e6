// The generated pictures and sounds: the sprite sheets' layout and masks, the mazes
// against the layout, the wave files' format and lengths, and that every run of the
// generator writes the same bytes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/generator.h"
#include "game/maze_layout.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "ui/sheet_layout.h"

namespace nomlet {

// GoogleTest finds this by argument-dependent lookup, so it must live in nomlet beside SheetPoint;
// a failed EXPECT_EQ on places then prints (x, y) instead of raw bytes.
void PrintTo(const SheetPoint& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}

}  // namespace nomlet

namespace {

namespace fs = std::filesystem;

// Directory of the built assets, set by the build through NOMLET_ASSET_DIR.
const std::string kAssetDir = NOMLET_ASSET_DIR;
constexpr plat::Pixel kBlack = 0x000000, kWhite = 0xFFFFFF;

plat::Image LoadAsset(const std::string& name) {
  return plat::LoadPicture(kAssetDir + "/" + name);
}

// Reads the whole file unaltered; a missing or unreadable file gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- sprite sheets ----

using nomlet::SheetPoint;

// A picture on the sheet and the mask the game draws it with, both size x size.
struct SpriteCase {
  std::string what;
  SheetPoint picture, mask;
  int size;
};

// 50 cases: per direction 4 ghosts, the frightened ghost, the eyes and 4 player frames, then 8
// fruits and the two pills. The ghosts and the frightened ghost of one direction share
// GhostMask(d).
std::vector<SpriteCase> SheetSprites() {
  using namespace nomlet;
  std::vector<SpriteCase> cases;
  for (int d = 0; d < 4; ++d) {
    const std::string facing = " facing " + std::to_string(d);
    for (int i = 1; i <= 4; ++i) {
      cases.push_back(
          {"ghost " + std::to_string(i) + facing, GhostPicture(i, d), GhostMask(d), kSpriteSize});
    }
    cases.push_back({"frightened ghost" + facing, FrightenedPicture(d), GhostMask(d), kSpriteSize});
    cases.push_back({"eyes" + facing, EyesPicture(d), EyesMask(d), kSpriteSize});
    for (int f = 0; f < 4; ++f) {
      const SheetPoint at = PlayerPicture(d, f);
      cases.push_back(
          {"player" + facing + " frame " + std::to_string(f), at, MaskOf(at), kSpriteSize});
    }
  }
  for (int level = 1; level <= 8; ++level) {
    const SheetPoint at = FruitPicture(level);
    cases.push_back({"fruit of level " + std::to_string(level), at, MaskOf(at), kSpriteSize});
  }
  cases.push_back({"pill", PillPicture(false), PillMask(false), kPillSize});
  cases.push_back({"power pill", PillPicture(true), PillMask(true), kPillSize});
  return cases;
}

// The sheets are data files beside the program, read by place: these places never move.
TEST(SheetLayout, PutsEveryKindOfPictureWhereTheSheetFilesHaveIt) {
  using namespace nomlet;
  // Fixed corners checked against the formulas: kLifeIcon is PlayerPicture(3, 3), 3 × 32 = 96
  // across and 128 + 3 × 32 = 224 down, and FruitPicture(5) starts the second fruit row at 0, 256
  // + 32 = 288.
  const std::pair<SheetPoint, SheetPoint> cases[] = {
      {GhostPicture(1, 0), {0, 0}},
      {GhostPicture(4, 3), {96, 96}},
      {FrightenedPicture(2), {128, 64}},
      {EyesPicture(1), {160, 32}},
      {GhostMask(3), {192, 96}},
      {EyesMask(1), {224, 32}},
      {PlayerPicture(2, 1), {64, 160}},
      {MaskOf(PlayerPicture(2, 1)), {192, 160}},
      {kLifeIcon, {96, 224}},
      {FruitPicture(1), {0, 256}},
      {FruitPicture(4), {96, 256}},
      {FruitPicture(5), {0, 288}},
      {MaskOf(FruitPicture(8)), {224, 288}},
      {PillPicture(false), {0, 320}},
      {PillPicture(true), {16, 320}},
      {PillMask(true), {16, 336}},
  };
  for (const auto& [place, want] : cases) EXPECT_EQ(place, want);
}

TEST(SheetLayout, NoTwoSquaresOverlapAndAllLieOnTheSheet) {
  // A mask shared by several pictures is one square.
  std::vector<std::pair<SheetPoint, int>> squares;
  for (const SpriteCase& c : SheetSprites()) {
    for (const SheetPoint& at : {c.picture, c.mask}) {
      const std::pair<SheetPoint, int> square{at, c.size};
      if (std::find(squares.begin(), squares.end(), square) == squares.end())
        squares.push_back(square);
    }
  }
  // 16 ghosts, 4 frightened, 4 eyes, 2 x 4 masks; 16 player frames, 8 fruits, 2 pills, each
  // with its own mask.
  EXPECT_EQ(squares.size(), 16u + 4 + 4 + 2 * 4 + 2 * (16 + 8 + 2));
  for (std::size_t i = 0; i < squares.size(); ++i) {
    const auto& [a, size_a] = squares[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + size_a <= nomlet::kSheetWidth &&
                a.y + size_a <= nomlet::kSheetHeight)
        << "(" << a.x << ", " << a.y << ")";
    for (std::size_t j = i + 1; j < squares.size(); ++j) {
      const auto& [b, size_b] = squares[j];
      // Two squares are apart when one ends at or before the other begins on the x or the y axis,
      // so squares touching at an edge count as apart.
      const bool apart =
          a.x + size_a <= b.x || b.x + size_b <= a.x || a.y + size_a <= b.y || b.y + size_b <= a.y;
      EXPECT_TRUE(apart) << "(" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y << ")";
    }
  }
}

// Pixels under the mask's black part of the player facing d in frame f.
int PlayerMaskArea(const plat::Image& sheet, int d, int f) {
  const SheetPoint mask = nomlet::MaskOf(nomlet::PlayerPicture(d, f));
  int area = 0;
  for (int y = 0; y < nomlet::kSpriteSize; ++y)
    for (int x = 0; x < nomlet::kSpriteSize; ++x)
      area += sheet.At(mask.x + x, mask.y + y) == kBlack;
  return area;
}

class SpriteSheet : public testing::TestWithParam<const char*> {};

// Masks must be pure black or white, and the picture black wherever the mask is white, since
// SRCPAINT ORs any lit pixel there into the background; every sprite needs some figure and both
// mask parts.
TEST_P(SpriteSheet, EveryPictureLiesInsideItsMask) {
  const plat::Image sheet = LoadAsset(GetParam());
  ASSERT_EQ(sheet.Width(), nomlet::kSheetWidth);
  ASSERT_EQ(sheet.Height(), nomlet::kSheetHeight);
  for (const SpriteCase& c : SheetSprites()) {
    SCOPED_TRACE(c.what);
    int neither = 0, stray = 0, figure = 0, shown = 0, hidden = 0;
    for (int y = 0; y < c.size; ++y) {
      for (int x = 0; x < c.size; ++x) {
        const plat::Pixel mask = sheet.At(c.mask.x + x, c.mask.y + y);
        const plat::Pixel picture = sheet.At(c.picture.x + x, c.picture.y + y);
        if (mask == kWhite) {
          ++shown;
          stray += picture != kBlack;
        } else if (mask == kBlack) {
          ++hidden;
          figure += picture != kBlack;
        } else {
          ++neither;
        }
      }
    }
    EXPECT_EQ(neither, 0) << "mask pixels neither black nor white";
    EXPECT_EQ(stray, 0) << "picture pixels where the mask lets the background through";
    EXPECT_GT(figure, 0) << "no figure";
    EXPECT_GT(shown, 0);
    EXPECT_GT(hidden, 0);
  }
}

// Marks every picture and mask square as used, each c.size wide, 16 for pills, then counts lit
// pixels anywhere else.
TEST_P(SpriteSheet, UnusedAreasAreBlack) {
  const plat::Image sheet = LoadAsset(GetParam());
  std::vector<bool> used(sheet.Width() * sheet.Height(), false);
  for (const SpriteCase& c : SheetSprites()) {
    for (const SheetPoint& s : {c.picture, c.mask})
      for (int y = s.y; y < s.y + c.size; ++y)
        for (int x = s.x; x < s.x + c.size; ++x) used[y * sheet.Width() + x] = true;
  }
  int lit = 0;
  for (int y = 0; y < sheet.Height(); ++y)
    for (int x = 0; x < sheet.Width(); ++x)
      lit += !used[y * sheet.Width() + x] && sheet.At(x, y) != kBlack;
  EXPECT_EQ(lit, 0);
}

TEST_P(SpriteSheet, PlayerMouthOpensWiderTowardsItsDirection) {
  const plat::Image sheet = LoadAsset(GetParam());
  // 11 pixels from the centre, ahead of the player and behind it, per direction.
  const int ahead[4][2] = {{16, 5}, {16, 27}, {5, 16}, {27, 16}};
  const int behind[4][2] = {{16, 27}, {16, 5}, {27, 16}, {5, 16}};
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE("facing " + std::to_string(d));
    // The black mask area must shrink strictly from frame 0 to frame 3, so each frame opens the
    // mouth wider.
    for (int f = 1; f < 4; ++f)
      EXPECT_LT(PlayerMaskArea(sheet, d, f), PlayerMaskArea(sheet, d, f - 1)) << "frame " << f;

    const SheetPoint closed = nomlet::PlayerPicture(d, 0), widest = nomlet::PlayerPicture(d, 3);
    const SheetPoint closed_mask = nomlet::MaskOf(closed), widest_mask = nomlet::MaskOf(widest);
    // Closed mask black ahead, widest mask white ahead but still black behind means the opening
    // faces the direction; for d 0 the points are (16, 5) above the centre and (16, 27) below it.
    EXPECT_EQ(sheet.At(closed_mask.x + ahead[d][0], closed_mask.y + ahead[d][1]), kBlack);
    EXPECT_EQ(sheet.At(widest_mask.x + ahead[d][0], widest_mask.y + ahead[d][1]), kWhite);
    EXPECT_EQ(sheet.At(widest_mask.x + behind[d][0], widest_mask.y + behind[d][1]), kBlack);

    // The two frames' pictures, not only their masks, must differ somewhere.
    bool frames_differ = false;
    for (int y = 0; y < nomlet::kSpriteSize; ++y)
      for (int x = 0; x < nomlet::kSpriteSize; ++x)
        frames_differ |=
            sheet.At(closed.x + x, closed.y + y) != sheet.At(widest.x + x, widest.y + y);
    EXPECT_TRUE(frames_differ);
  }
}

// Every SpriteSheet test runs once per sheet file.
INSTANTIATE_TEST_SUITE_P(BothSets, SpriteSheet,
                         testing::Values("nomletpics.bmp", "nomletpicsold.bmp"));

// Each picture square must differ in at least one pixel between the new and old sheets.
TEST(SpriteSheetSets, EveryPictureDiffersBetweenTheSets) {
  const plat::Image fresh = LoadAsset("nomletpics.bmp"), old = LoadAsset("nomletpicsold.bmp");
  for (const SpriteCase& c : SheetSprites()) {
    bool differs = false;
    for (int y = c.picture.y; y < c.picture.y + c.size; ++y)
      for (int x = c.picture.x; x < c.picture.x + c.size; ++x)
        differs |= fresh.At(x, y) != old.At(x, y);
    EXPECT_TRUE(differs) << c.what;
  }
}

// ---- mazes ----

using nomlet::kCellSize;

bool IsWall(int row, int col) {
  return nomlet::kMazeLayout[row][col] == 'W';
}

// Looks at the four neighbours; those beyond the layout's edge never count as open.
bool TouchesOpenCell(int row, int col) {
  const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& step : steps) {
    const int r = row + step[0], c = col + step[1];
    if (r >= 0 && r < nomlet::kMazeRows && c >= 0 && c < nomlet::kMazeCols && !IsWall(r, c))
      return true;
  }
  return false;
}

// Counts non-black pixels in the kCellSize square of one layout cell.
int LitPixelsInCell(const plat::Image& maze, int row, int col) {
  int lit = 0;
  for (int y = row * kCellSize; y < (row + 1) * kCellSize; ++y)
    for (int x = col * kCellSize; x < (col + 1) * kCellSize; ++x) lit += maze.At(x, y) != kBlack;
  return lit;
}

class MazePicture : public testing::TestWithParam<const char*> {};

// Open cells must be entirely black; wall cells are checked only where they border an open cell,
// so the inside of thick walls may stay dark.
TEST_P(MazePicture, WallsSitOnTheLayoutsWallCells) {
  const plat::Image maze = LoadAsset(GetParam());
  ASSERT_EQ(maze.Width(), nomlet::kMazeWidth);
  ASSERT_EQ(maze.Height(), nomlet::kMazeHeight);
  for (int row = 0; row < nomlet::kMazeRows; ++row) {
    for (int col = 0; col < nomlet::kMazeCols; ++col) {
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(col));
      if (!IsWall(row, col)) {
        EXPECT_EQ(LitPixelsInCell(maze, row, col), 0) << "open cell not black";
      } else if (TouchesOpenCell(row, col)) {
        EXPECT_GT(LitPixelsInCell(maze, row, col), 0) << "wall edge not drawn";
      }
    }
  }
}

TEST_P(MazePicture, DoorIsAPinkBarOnTheHouseTopWall) {
  const plat::Image maze = LoadAsset(GetParam());
  int pink = 0;
  // The door cells are layout row 12, columns 13 and 14; one pink pixel anywhere there is enough.
  for (int y = 12 * kCellSize; y < 13 * kCellSize; ++y) {
    for (int x = 13 * kCellSize; x < 15 * kCellSize; ++x) {
      const plat::Pixel p = maze.At(x, y);
      const int r = plat::RedOf(p), g = plat::GreenOf(p), b = plat::BlueOf(p);
      pink += r >= 180 && b >= 100 && g + 30 < r;
    }
  }
  EXPECT_GT(pink, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSets, MazePicture, testing::Values("level1.bmp", "levelold.bmp"));

TEST(MazePictureSets, TheTwoMazesDiffer) {
  EXPECT_FALSE(LoadAsset("level1.bmp") == LoadAsset("levelold.bmp"));
}

// ---- sounds ----

std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
  // Little-endian: walks from the last byte down, so bytes 0x10 0x27 give 0x2710 = 10000; size is
  // 2 or 4 and at + size must stay inside bytes.
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

struct WaveCase {
  const char* name;
  double min_seconds, max_seconds;
};

// Accepted length in seconds for each file, measured as sample count over sample rate.
constexpr WaveCase kWaves[] = {{"startMusic.wav", 3.5, 4.5}, {"startMusicold.wav", 3.5, 4.5},
                               {"eatpill.wav", 0.08, 0.12},  {"fruiteat.wav", 0.2, 0.3},
                               {"ghosteat.wav", 0.3, 0.5},   {"killed.wav", 1.2, 1.8},
                               {"extralife.wav", 0.55, 0.85}};

TEST(SoundFiles, AreShortQuietEndedMonoPcm) {
  for (const WaveCase& w : kWaves) {
    SCOPED_TRACE(w.name);
    const std::string bytes = ReadBytes(fs::path(kAssetDir) / w.name);
    ASSERT_GE(bytes.size(), 44u);
    ASSERT_EQ(bytes.substr(0, 4), "RIFF");
    ASSERT_EQ(bytes.substr(8, 4), "WAVE");
    // The RIFF size counts everything after its own 8 header bytes.
    EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);

    std::uint32_t format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
    // Walks chunks from byte 12: a 4-byte id, a 4-byte size, the body and a pad byte after odd
    // sizes; unknown chunks are skipped.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
      const std::string id = bytes.substr(at, 4);
      const std::uint32_t size = Le(bytes, at + 4, 4);
      ASSERT_LE(at + 8 + size, bytes.size()) << id << " chunk runs past the end";
      if (id == "fmt ") {
        // Offsets count from the chunk's id: format tag at 8 (1 is PCM), channels at 10, rate at
        // 12, bits per sample at 22; without a fmt chunk they stay 0 and the asserts below fail.
        format = Le(bytes, at + 8, 2), channels = Le(bytes, at + 10, 2);
        rate = Le(bytes, at + 12, 4), bits = Le(bytes, at + 22, 2);
      } else if (id == "data") {
        // Reads 16-bit signed samples; an odd last byte is ignored.
        for (std::size_t i = 0; i + 1 < size; i += 2)
          samples.push_back(static_cast<std::int16_t>(Le(bytes, at + 8 + i, 2)));
      }
      at += 8 + size + size % 2;
    }
    ASSERT_EQ(format, 1u);
    ASSERT_EQ(channels, 1u);
    ASSERT_EQ(bits, 16u);
    ASSERT_GT(rate, 0u);
    ASSERT_FALSE(samples.empty());

    // For example 22050 samples at 22050 Hz is 1.0 s.
    const double seconds = static_cast<double>(samples.size()) / rate;
    EXPECT_GE(seconds, w.min_seconds);
    EXPECT_LE(seconds, w.max_seconds);
    // Loud enough to hear, well clear of clipping, and fading in and out without a click.
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // The peak must lie between a quarter and three quarters of full scale, 8192 and 24576; the
    // first and last samples stay below 328, about 1% of 32768.
    EXPECT_GT(peak, 32768 / 4);
    EXPECT_LT(peak, 32768 * 3 / 4);
    EXPECT_LT(std::abs(samples.front()), 328);
    EXPECT_LT(std::abs(samples.back()), 328);
  }
}

// ---- the generator ----

class TempDir {
 public:
  // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates the directory, which
  // is why name is passed as writable data.
  TempDir() {
    std::string name = (fs::temp_directory_path() / "nomlet-assets-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = name;
  }
  ~TempDir() {
    // Removal errors are swallowed so the destructor never throws.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(AssetGenerator, WritesTheSameBytesEveryRun) {
  TempDir first, second;
  // Two runs into separate empty directories must return the same names in the same order.
  std::vector<std::string> names = nomlet::art::WriteAssets(first.path());
  EXPECT_EQ(nomlet::art::WriteAssets(second.path()), names);

  std::vector<std::string> expected = {"nomletpics.bmp", "nomletpicsold.bmp", "level1.bmp",
                                       "levelold.bmp",   "startMusic.wav",    "startMusicold.wav",
                                       "eatpill.wav",    "fruiteat.wav",      "ghosteat.wav",
                                       "killed.wav",     "extralife.wav"};
  // Sorted before comparing with expected so the set of files is checked whatever order the
  // generator lists them in.
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);

  for (const std::string& name : names) {
    const std::string bytes = ReadBytes(first.path() / name);
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_TRUE(bytes == ReadBytes(second.path() / name)) << name << " differs between runs";
    // The build's copy comes from this same generator, so it must match too.
    EXPECT_TRUE(bytes == ReadBytes(fs::path(kAssetDir) / name)) << name << " in the build is stale";
  }
}

}  // namespace
