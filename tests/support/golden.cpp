/*
 * Golden-file checks for pictures (PNG) and traces (gzip text). Each check reads its golden file
 * if there is one and keeps any read error as text. In an update run it rewrites the file when it
 * differs or cannot be read, but first makes sure every check naming that golden gave the same
 * content. Otherwise it compares, and on failure writes what was seen to the golden-out directory,
 * with a message naming the files and how to update. ComparePictures also serves comparisons with
 * no golden file, for which it writes the expected picture too. Traces are compared line by line
 * as ticks, and the first differing tick is broken down by JSON field.
 */
#include "support/golden.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace nomlet::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHowToUpdate =
    "If the change is intended, `make golden` rewrites the golden files (tests/golden/README.md).";
// The largest picture a golden file may hold, against damaged files.
constexpr png_uint_32 kMaxSide = 4096;
// How many differing fields of a tick a failure lists.
constexpr int kMaxFields = 20;

// A file of the build tree's golden-out directory, which is made when missing.
std::string OutFile(const std::string& file_name) {
  // Made on every call, so output works even in a fresh build tree.
  fs::create_directories(NOMLET_GOLDEN_OUT);
  return (fs::path(NOMLET_GOLDEN_OUT) / file_name).string();
}

std::string Hex(plat::Pixel p) {
  char text[16];
  // The pixel's numeric value as '#' and six lower-case hex digits.
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(p));
  return text;
}

// In an update run, what each golden file was given first: two checks that share a golden
// file must agree on it.
template <typename Content>
bool AgreesWithEarlierCheck(const std::string& name, const Content& content) {
  // Each Content type keeps its own map, so pictures and traces never meet. The first call for a
  // name records its content; later calls agree only when equal.
  static std::map<std::string, Content> given;
  const auto [it, inserted] = given.emplace(name, content);
  return inserted || it->second == content;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Splits at '\n'; a final newline adds no empty line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The fields of two trace lines that differ, one "path: value, golden value" per line.
std::string FieldDifferences(const std::string& actual, const std::string& expected) {
  nlohmann::json a, e;
  try {
    // flatten turns nested objects into pointer keys such as "/a/b", so each nested difference is
    // listed as one path.
    a = nlohmann::json::parse(actual).flatten();
    e = nlohmann::json::parse(expected).flatten();
  } catch (const nlohmann::json::exception&) {
    // Lines that are not JSON show the first 200 characters of each side.
    return "  (not both JSON)\n  seen:   " + actual.substr(0, 200) +
           "\n  golden: " + expected.substr(0, 200) + "\n";
  }
  std::ostringstream out;
  int listed = 0, differ = 0;
  const auto note = [&](const std::string& key, const std::string& seen, const std::string& gold) {
    // All differences are counted but only the first kMaxFields are listed: 25 give 20 lines and
    // "... and 5 more fields".
    if (++differ > kMaxFields) return;
    ++listed;
    out << "  " << key << ": " << seen << ", golden " << gold << "\n";
  };
  for (const auto& [key, value] : a.items()) {
    if (!e.contains(key)) {
      note(key, value.dump(), "(none)");
    } else if (e[key] != value) {
      note(key, value.dump(), e[key].dump());
    }
  }
  // Keys found only in the golden line.
  for (const auto& [key, value] : e.items()) {
    if (!a.contains(key)) note(key, "(none)", value.dump());
  }
  if (differ > listed) out << "  ... and " << differ - listed << " more fields\n";
  return out.str();
}

}  // namespace

bool UpdatingGolden() {
  const char* v = std::getenv("NOMLET_UPDATE_GOLDEN");
  // Set, non-empty and not "0": "1" or "yes" update, "0" does not.
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

std::string GoldenFile(const std::string& file_name) {
  return (fs::path(NOMLET_GOLDEN_DIR) / file_name).string();
}

plat::Image ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  // Reads the header first, so the size can be checked before any pixel memory is allocated.
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    throw std::runtime_error(path + ": " + png.message);
  }
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
    // The header read has already allocated, so that must be freed before throwing.
    png_image_free(&png);
    throw std::runtime_error(path + ": no picture of a size this test reads");
  }
  // libpng converts any stored format to 3 bytes a pixel; PNG_IMAGE_SIZE is then width * height *
  // 3.
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
    throw std::runtime_error(path + ": " + png.message);
  }
  plat::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  const png_byte* p = bytes.data();
  for (int y = 0; y < image.Height(); ++y) {
    plat::Pixel* row = image.Row(y);
    // Walks the packed buffer 3 bytes at a time.
    for (int x = 0; x < image.Width(); ++x, p += 3) row[x] = plat::Rgb(p[0], p[1], p[2]);
  }
  return image;
}

void WritePng(const std::string& path, const plat::Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.Width());
  png.height = static_cast<png_uint_32>(image.Height());
  // Pictures of the game have few colours: with at most 256 they go into a palette, which
  // keeps the files small.
  std::map<plat::Pixel, png_byte> palette;
  // Scanning stops once a 257th distinct colour is seen, which is enough to rule out a palette.
  for (int y = 0; y < image.Height() && palette.size() <= 256; ++y) {
    for (int x = 0; x < image.Width() && palette.size() <= 256; ++x) {
      palette.emplace(image.Row(y)[x], 0);
    }
  }
  std::vector<png_byte> bytes;
  std::vector<png_byte> colours;
  if (palette.size() <= 256) {
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(palette.size());
    for (auto& [pixel, index] : palette) {
      // std::map walks colours in ascending order, so each one's index is the number of entries
      // before it.
      index = static_cast<png_byte>(colours.size() / 3);
      colours.insert(colours.end(), {static_cast<png_byte>(plat::RedOf(pixel)),
                                     static_cast<png_byte>(plat::GreenOf(pixel)),
                                     static_cast<png_byte>(plat::BlueOf(pixel))});
    }
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) bytes.push_back(palette[image.Row(y)[x]]);
    }
  } else {
    png.format = PNG_FORMAT_RGB;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const plat::Pixel p = image.Row(y)[x];
        bytes.insert(bytes.end(), {static_cast<png_byte>(plat::RedOf(p)),
                                   static_cast<png_byte>(plat::GreenOf(p)),
                                   static_cast<png_byte>(plat::BlueOf(p))});
      }
    }
  }
  // A stride of 0 means packed rows; RGB output passes no colour map.
  if (!png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0,
                               colours.empty() ? nullptr : colours.data())) {
    throw std::runtime_error(path + ": " + png.message);
  }
}

std::string ReadGzip(const std::string& path) {
  // zlib's gzopen also reads files that are not compressed.
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error(path + ": cannot be opened");
  std::string out;
  char chunk[1 << 16];
  int n = 0;
  while ((n = gzread(in, chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
  int error = Z_OK;
  // The error text is read before gzclose, since the handle is gone after it.
  const std::string message = n < 0 ? gzerror(in, &error) : "";
  gzclose(in);
  if (n < 0) throw std::runtime_error(path + ": " + message);
  return out;
}

void WriteGzip(const std::string& path, const std::string& bytes) {
  gzFile out = gzopen(path.c_str(), "wb9");
  if (out == nullptr) throw std::runtime_error(path + ": cannot be written");
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    // Writes at most 1 MiB a call, since gzwrite takes an unsigned length and returns an int
    // count.
    const unsigned n = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    ok = gzwrite(out, bytes.data() + done, n) == static_cast<int>(n);
    done += n;
  }
  // gzclose flushes the last data, so its result decides success too.
  if (gzclose(out) != Z_OK || !ok) throw std::runtime_error(path + ": cannot be written");
}

::testing::AssertionResult ComparePictures(const plat::Image& actual, const plat::Image& expected,
                                           const std::string& name, const std::string& other) {
  if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
    // With mismatched sizes only the seen picture is written; no difference picture can be made.
    const std::string seen = OutFile(name + ".actual.png");
    WritePng(seen, actual);
    return ::testing::AssertionFailure()
           << "picture " << name << " is " << actual.Width() << " x " << actual.Height() << ", the "
           << other << " one " << expected.Width() << " x " << expected.Height()
           << "\n  picture seen: " << seen << "\n";
  }
  int differ = 0;
  // The bounding box starts inverted, so the first differing pixel sets all four sides.
  int x0 = actual.Width(), y0 = actual.Height(), x1 = -1, y1 = -1;
  int first_x = 0, first_y = 0;
  plat::Image diff(actual.Width(), actual.Height());
  for (int y = 0; y < actual.Height(); ++y) {
    for (int x = 0; x < actual.Width(); ++x) {
      const plat::Pixel e = expected.Row(y)[x];
      if (actual.Row(y)[x] == e) {
        // Equal pixels become a dark grey: a ninth of the channel sum, so white (765) gives 85.
        const int grey = (plat::RedOf(e) + plat::GreenOf(e) + plat::BlueOf(e)) / 9;
        diff.Row(y)[x] = plat::Rgb(grey, grey, grey);
        continue;
      }
      diff.Row(y)[x] = plat::Rgb(255, 0, 255);
      if (differ++ == 0) first_x = x, first_y = y;
      x0 = std::min(x0, x), y0 = std::min(y0, y);
      x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (differ == 0) return ::testing::AssertionSuccess();
  const std::string seen = OutFile(name + ".actual.png");
  const std::string diff_path = OutFile(name + ".diff.png");
  WritePng(seen, actual);
  WritePng(diff_path, diff);
  auto failure = ::testing::AssertionFailure();
  failure << "picture " << name << ": " << differ << " pixels differ from the " << other
          << " one, within x " << x0 << " to " << x1 << ", y " << y0 << " to " << y1 << " ("
          << x1 - x0 + 1 << " x " << y1 - y0 + 1 << "); the first at (" << first_x << ", "
          << first_y << ") is " << Hex(actual.At(first_x, first_y)) << ", " << other << " "
          << Hex(expected.At(first_x, first_y)) << "\n  picture seen: " << seen;
  // A golden picture is already on disk, so only other comparisons write their expected picture.
  if (other != "golden") {
    const std::string expected_path = OutFile(name + ".expected.png");
    WritePng(expected_path, expected);
    failure << "\n  " << other << " picture: " << expected_path;
  }
  return failure << "\n  difference (magenta where they differ): " << diff_path << "\n";
}

::testing::AssertionResult MatchesGoldenPicture(const plat::Image& actual,
                                                const std::string& name) {
  const std::string path = GoldenFile(name + ".png");
  plat::Image expected;
  std::string unreadable;
  if (fs::exists(path)) {
    try {
      expected = ReadPng(path);
    } catch (const std::runtime_error& e) {
      unreadable = e.what();
    }
  } else {
    unreadable = "no golden picture " + path;
  }

  if (UpdatingGolden()) {
    if (!AgreesWithEarlierCheck(name, actual)) {
      return ::testing::AssertionFailure()
             << "two checks give the golden picture " << name << " different pictures";
    }
    // An equal, readable golden file is left untouched.
    if (!unreadable.empty() || !(expected == actual)) {
      WritePng(path, actual);
      std::fprintf(stderr, "golden: wrote %s\n", path.c_str());
    }
    return ::testing::AssertionSuccess();
  }

  // A missing or unreadable golden fails outside update runs, after saving the seen picture.
  if (!unreadable.empty()) {
    const std::string seen = OutFile(name + ".actual.png");
    WritePng(seen, actual);
    return ::testing::AssertionFailure() << unreadable << "\n  picture seen: " << seen << "\n"
                                         << kHowToUpdate;
  }
  auto result = ComparePictures(actual, expected, name, "golden");
  if (!result) result << "  golden picture: " << path << "\n" << kHowToUpdate;
  return result;
}

::testing::AssertionResult MatchesGoldenTrace(const std::string& actual, const std::string& name) {
  const std::string path = GoldenFile(name + ".trace.gz");
  std::string expected;
  std::string unreadable;
  if (fs::exists(path)) {
    try {
      expected = ReadGzip(path);
    } catch (const std::runtime_error& e) {
      unreadable = e.what();
    }
  } else {
    unreadable = "no golden trace " + path;
  }

  if (UpdatingGolden()) {
    if (!AgreesWithEarlierCheck(name, actual)) {
      return ::testing::AssertionFailure()
             << "two checks give the golden trace " << name << " different traces";
    }
    if (!unreadable.empty() || expected != actual) {
      WriteGzip(path, actual);
      std::fprintf(stderr, "golden: wrote %s\n", path.c_str());
    }
    return ::testing::AssertionSuccess();
  }
  if (unreadable.empty() && expected == actual) return ::testing::AssertionSuccess();

  // The seen trace is written uncompressed, so the message's zcat | diff command works on it.
  const std::string seen = OutFile(name + ".trace");
  {
    std::FILE* f = std::fopen(seen.c_str(), "wb");
    // If the file cannot be opened, the failure still names its path.
    if (f) {
      std::fwrite(actual.data(), 1, actual.size(), f);
      std::fclose(f);
    }
  }
  const std::string compare =
      "\n  trace seen: " + seen + "\n  compare: zcat " + path + " | diff - " + seen + " | head\n";
  if (!unreadable.empty()) {
    return ::testing::AssertionFailure() << unreadable << compare << kHowToUpdate;
  }
  const std::vector<std::string> a = Lines(actual), e = Lines(expected);
  std::size_t first = 0;
  while (first < a.size() && first < e.size() && a[first] == e[first]) ++first;
  std::size_t differ = 0;
  // Counts differing lines only where both traces have one; extra lines are not counted.
  for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i) differ += a[i] != e[i];
  auto failure = ::testing::AssertionFailure();
  failure << "trace " << name << " differs from " << path << ": " << a.size() << " ticks, golden "
          << e.size() << "; " << differ << " ticks differ.\n";
  if (first < a.size() && first < e.size()) {
    // The tick is reported 1-based.
    failure << "First differing tick: " << first + 1 << ", its fields that differ:\n"
            << FieldDifferences(a[first], e[first]);
  } else if (first == a.size()) {
    failure << "The trace ends after tick " << a.size() << "; the golden one goes on.\n";
  } else {
    failure << "The trace goes on past the golden one's last tick " << e.size() << ".\n";
  }
  // substr(1) drops the leading newline, since the line before already ends with one.
  return failure << compare.substr(1) << kHowToUpdate;
}

}  // namespace nomlet::testing
