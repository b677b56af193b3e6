// Each of the game's four pictures replaced by a damaged or unusual file, in a copy of the
// game that plays a game with it: either the game plays and draws, or it ends at once with
// one line naming the file and status 1. Never a crash, a hang or a stray memory access
// (the debug build runs this under the address and undefined-behaviour sanitizers).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/platform.h"
#include "support/file_forms.h"
#include "support/replay_process.h"
#include "support/temp_dir.h"

namespace nomlet::testing {
namespace {

namespace fs = std::filesystem;

struct PictureFile {
  const char* name;
  const char* script;  // plays a game that draws from it
};
// The old set is chosen with E before the coin.
const PictureFile kPictures[] = {
    {"nomletpics.bmp", "key 73\nkey 49\nticks 400\n"},
    {"level1.bmp", "key 73\nkey 49\nticks 400\n"},
    {"nomletpicsold.bmp", "key 69\nkey 73\nkey 49\nticks 400\n"},
    {"levelold.bmp", "key 69\nkey 73\nkey 49\nticks 400\n"},
};

// A copy of the game's directory: the replay tool with every picture and sound beside it.
class GameCopy {
 public:
  GameCopy() {
    const fs::path built = fs::path(NOMLET_REPLAY).parent_path();
    fs::copy_file(NOMLET_REPLAY, dir_.File("nomlet-replay"));
    for (const auto& entry : fs::directory_iterator(built)) {
      const std::string ext = entry.path().extension().string();
      if (ext == ".bmp" || ext == ".wav") {
        fs::create_symlink(entry.path(), dir_.File(entry.path().filename().string()));
      }
    }
  }
  void Replace(const std::string& name, const std::string& bytes) const {
    fs::remove(dir_.File(name));
    dir_.Write(name, bytes);
  }
  void Remove(const std::string& name) const { fs::remove(dir_.File(name)); }
  ReplayResult Play(const std::string& script) const {
    return RunReplayIn(dir_.path(), script + "shot shot.bmp\n", "", dir_.File("nomlet-replay"));
  }
  plat::Image Shot() const { return plat::LoadPicture(dir_.File("shot.bmp")); }

 private:
  TempDir dir_;
};

std::string Original(const std::string& name) {
  return Slurp((fs::path(NOMLET_REPLAY).parent_path() / name).string());
}

plat::Image Resized(const plat::Image& image, int w, int h) {
  plat::Image out(w, h);
  plat::BitBlt(out, 0, 0, w, h, image, 0, 0, plat::SRCCOPY);
  return out;
}

std::string RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// A bitmap header claiming a vast picture, with a few bytes of pixels.
std::string HugeHeader(std::int32_t w, std::int32_t h) {
  std::string file = EncodeBmp(plat::Image(2, 2), 24);
  for (int i = 0; i < 4; ++i) {
    file[18 + i] = static_cast<char>((static_cast<std::uint32_t>(w) >> (8 * i)) & 255);
    file[22 + i] = static_cast<char>((static_cast<std::uint32_t>(h) >> (8 * i)) & 255);
  }
  return file;
}

enum class Outcome { kRefused, kPlays, kPlaysAsTheOriginal };

struct Case {
  const char* what;
  Outcome outcome;
  // The file's new bytes from the original picture; nullopt removes it.
  std::function<std::optional<std::string>(const plat::Image&, const std::string&)> make;
};

const Case kCases[] = {
    {"missing", Outcome::kRefused, [](auto&, auto&) { return std::nullopt; }},
    {"empty", Outcome::kRefused, [](auto&, auto&) { return std::string(); }},
    {"cut short in the header", Outcome::kRefused,
     [](auto&, const std::string& bytes) { return bytes.substr(0, 30); }},
    {"cut short in the pixels", Outcome::kRefused,
     [](auto&, const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
    {"random bytes", Outcome::kRefused, [](auto&, auto&) { return RandomBytes(5000, 7); }},
    {"random bytes after a bitmap's mark", Outcome::kRefused,
     [](auto&, auto&) { return "BM" + RandomBytes(5000, 8); }},
    {"100000 x 100000 in the header", Outcome::kRefused,
     [](auto&, auto&) { return HugeHeader(100000, 100000); }},
    {"-100000 rows in the header", Outcome::kRefused,
     [](auto&, auto&) { return HugeHeader(16, -100000); }},
    {"compressed as a JPEG", Outcome::kRefused,
     [](const plat::Image& image, auto&) {
       std::string file = EncodeBmp(image, 24);
       file[30] = 4;  // the JPEG compression code
       return file;
     }},
    {"smaller", Outcome::kPlays,
     [](const plat::Image& image, auto&) { return EncodeBmp(Resized(image, 100, 90), 24); }},
    {"larger", Outcome::kPlays,
     [](const plat::Image& image, auto&) { return EncodeBmp(Resized(image, 700, 650), 24); }},
    {"1 bit", Outcome::kPlays, [](const plat::Image& image, auto&) { return EncodeBmp(image, 1); }},
    {"4 bits", Outcome::kPlays,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 4); }},
    {"4 bits run-length", Outcome::kPlays,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 4, BmpEncoding::kRunLength); }},
    {"8 bits", Outcome::kPlays,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 8); }},
    {"8 bits run-length", Outcome::kPlays,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 8, BmpEncoding::kRunLength); }},
    {"16 bits", Outcome::kPlays,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 16); }},
    {"24 bits", Outcome::kPlaysAsTheOriginal,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 24); }},
    {"24 bits top-down", Outcome::kPlaysAsTheOriginal,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 24, BmpEncoding::kTopDown); }},
    {"24 bits, the oldest header", Outcome::kPlaysAsTheOriginal,
     [](const plat::Image& image, auto&) {
       return EncodeBmp(image, 24, BmpEncoding::kCoreHeader);
     }},
    {"32 bits", Outcome::kPlaysAsTheOriginal,
     [](const plat::Image& image, auto&) { return EncodeBmp(image, 32); }},
};

TEST(DamagedPictures, EachPlaysOrEndsTheGameWithOneLineNamingTheFile) {
  for (const PictureFile& picture : kPictures) {
    const std::string bytes = Original(picture.name);
    const plat::Image image =
        plat::LoadPicture((fs::path(NOMLET_REPLAY).parent_path() / picture.name).string());
    GameCopy pristine;
    const ReplayResult expected = pristine.Play(picture.script);
    ASSERT_EQ(expected.status, 0) << expected.err;
    const plat::Image expected_shot = pristine.Shot();

    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(picture.name) + ", " + c.what);
      GameCopy copy;
      const auto damaged = c.make(image, bytes);
      if (damaged) {
        copy.Replace(picture.name, *damaged);
      } else {
        copy.Remove(picture.name);
      }
      const ReplayResult r = copy.Play(picture.script);
      if (c.outcome == Outcome::kRefused) {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::string("/") + picture.name + "\""), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        continue;
      }
      ASSERT_EQ(r.status, 0) << r.err;
      // The pictures change nothing of the play itself.
      EXPECT_EQ(r.out, expected.out);
      if (c.outcome == Outcome::kPlaysAsTheOriginal) {
        EXPECT_TRUE(copy.Shot() == expected_shot);
      }
    }
  }
}

}  // namespace
}  // namespace nomlet::testing
