// Each of the game's four pictures replaced by a damaged or unusual file, or by something
// that is no file at all, in a copy of the game that plays a game with it: either the game
// plays and draws, or it ends at once with one line naming the file and what is wrong with
// it, and status 1. Never a crash, a hang or a stray memory access (the debug build runs
// this under the address and undefined-behaviour sanitizers).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "support/file_forms.h"
#include "support/game_copy.h"
#include "support/permissions.h"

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

plat::Image Resized(const plat::Image& image, int w, int h) {
  plat::Image out(w, h);
  plat::BitBlt(out, 0, 0, w, h, image, 0, 0, plat::SRCCOPY);
  return out;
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

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

enum class Outcome { kRefused, kPlays, kPlaysAsTheOriginal };

// Puts something at the picture's path (where nothing is now), from the original's pixels
// and bytes.
using Maker =
    std::function<void(const std::string& path, const plat::Image&, const std::string& bytes)>;

// A maker of a file with the given bytes.
template <typename F>
Maker Bytes(F bytes_of) {
  return [bytes_of](const std::string& path, const plat::Image& image, const std::string& bytes) {
    WriteFile(path, bytes_of(image, bytes));
  };
}

struct Case {
  const char* what;
  Outcome outcome;
  const char* reason;  // what the line says is wrong, when the game ends
  Maker make;
  bool needs_binding_permissions = false;
};

const Case kCases[] = {
    {"missing", Outcome::kRefused, "no such file", [](auto&&...) {}},
    {"empty", Outcome::kRefused, "the file is empty", Bytes([](auto&, auto&) { return ""; })},
    {"cut short in the header", Outcome::kRefused, "the file ends too soon",
     Bytes([](auto&, const std::string& bytes) { return bytes.substr(0, 30); })},
    {"cut short in the pixels", Outcome::kRefused, "the file ends too soon",
     Bytes([](auto&, const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); })},
    {"random bytes", Outcome::kRefused, "File is not a Windows BMP file",
     Bytes([](auto&, auto&) { return RandomBytes(5000, 7); })},
    {"random bytes after a bitmap's mark", Outcome::kRefused,
     "its pixels are compressed (163077478) in a way the game cannot read",
     Bytes([](auto&, auto&) { return "BM" + RandomBytes(5000, 8); })},
    {"100000 x 100000 in the header", Outcome::kRefused,
     "its header gives 100000 x 100000 pixels, more than 4096 a side",
     Bytes([](auto&, auto&) { return HugeHeader(100000, 100000); })},
    {"-100000 rows in the header", Outcome::kRefused,
     "its header gives 16 x -100000 pixels, more than 4096 a side",
     Bytes([](auto&, auto&) { return HugeHeader(16, -100000); })},
    {"compressed as a JPEG", Outcome::kRefused,
     "its pixels are compressed (4) in a way the game cannot read",
     Bytes([](const plat::Image& image, auto&) {
       std::string file = EncodeBmp(image, 24);
       file[30] = 4;  // the JPEG compression code
       return file;
     })},
    {"without read permission", Outcome::kRefused, "permission denied",
     [](const std::string& path, auto&, const std::string& bytes) {
       WriteFile(path, bytes);
       chmod(path.c_str(), 0);
     },
     true},
    {"a directory", Outcome::kRefused, "is a directory, not a file",
     [](const std::string& path, auto&, auto&) { fs::create_directory(path); }},
    // Opening it would wait for a writer for ever.
    {"a named pipe nothing writes to", Outcome::kRefused, "is a named pipe, not a file",
     [](const std::string& path, auto&, auto&) { mkfifo(path.c_str(), 0644); }},
    // Reading it would never end.
    {"a link to the device /dev/zero", Outcome::kRefused, "is a device, not a file",
     [](const std::string& path, auto&, auto&) { fs::create_symlink("/dev/zero", path); }},
    {"a link to itself", Outcome::kRefused, "too many levels of symbolic links",
     [](const std::string& path, auto&, auto&) {
       fs::create_symlink(fs::path(path).filename(), path);
     }},
    {"smaller", Outcome::kPlays, nullptr,
     Bytes([](const plat::Image& image, auto&) { return EncodeBmp(Resized(image, 100, 90), 24); })},
    {"larger", Outcome::kPlays, nullptr, Bytes([](const plat::Image& image, auto&) {
       return EncodeBmp(Resized(image, 700, 650), 24);
     })},
    {"1 bit", Outcome::kPlays, nullptr,
     Bytes([](const plat::Image& image, auto&) { return EncodeBmp(image, 1); })},
    {"4 bits", Outcome::kPlays, nullptr,
     Bytes([](const plat::Image& image, auto&) { return EncodeBmp(image, 4); })},
    {"4 bits run-length", Outcome::kPlays, nullptr, Bytes([](const plat::Image& image, auto&) {
       return EncodeBmp(image, 4, BmpEncoding::kRunLength);
     })},
    {"8 bits", Outcome::kPlays, nullptr,
     Bytes([](const plat::Image& image, auto&) { return EncodeBmp(image, 8); })},
    {"8 bits run-length", Outcome::kPlays, nullptr, Bytes([](const plat::Image& image, auto&) {
       return EncodeBmp(image, 8, BmpEncoding::kRunLength);
     })},
    {"16 bits", Outcome::kPlays, nullptr,
     Bytes([](const plat::Image& image, auto&) { return EncodeBmp(image, 16); })},
    {"24 bits", Outcome::kPlaysAsTheOriginal, nullptr,
     Bytes([](const plat::Image& image, auto&) { return EncodeBmp(image, 24); })},
    {"24 bits top-down", Outcome::kPlaysAsTheOriginal, nullptr,
     Bytes([](const plat::Image& image, auto&) {
       return EncodeBmp(image, 24, BmpEncoding::kTopDown);
     })},
    {"24 bits, the oldest header", Outcome::kPlaysAsTheOriginal, nullptr,
     Bytes([](const plat::Image& image, auto&) {
       return EncodeBmp(image, 24, BmpEncoding::kCoreHeader);
     })},
    {"32 bits", Outcome::kPlaysAsTheOriginal, nullptr,
     Bytes([](const plat::Image& image, auto&) { return EncodeBmp(image, 32); })},
};

TEST(DamagedPictures, EachPlaysOrEndsTheGameWithOneLineNamingTheFile) {
  // Root reads a file without read permission; a player does not.
  const FilePermissionsBind permissions;
  for (const PictureFile& picture : kPictures) {
    const std::string bytes = Original(picture.name);
    const plat::Image image =
        plat::LoadPicture((fs::path(NOMLET_REPLAY).parent_path() / picture.name).string());
    GameCopy pristine;
    const ReplayResult expected = pristine.Play(picture.script);
    ASSERT_EQ(expected.status, 0) << expected.err;
    const plat::Image expected_shot = pristine.Shot();

    for (const Case& c : kCases) {
      if (c.needs_binding_permissions && !permissions.ok()) continue;
      SCOPED_TRACE(std::string(picture.name) + ", " + c.what);
      GameCopy copy;
      copy.Remove(picture.name);
      c.make(copy.File(picture.name), image, bytes);
      const ReplayResult r = copy.Play(picture.script);
      if (c.outcome == Outcome::kRefused) {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "nomlet-replay: cannot load the picture \"" + copy.File(picture.name) +
                             "\": " + c.reason + "\n");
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
  if (!permissions.ok()) {
    GTEST_SKIP() << "this process cannot give up its powers over file permissions for the "
                    "programs it starts: the file without read permission was not tried";
  }
}

}  // namespace
}  // namespace nomlet::testing
