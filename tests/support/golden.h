// Golden files: expected window pictures (PNG) and replay traces (gzip) kept in tests/golden.
// A comparison that fails says what changed and writes what the test saw into the build tree
// (NOMLET_GOLDEN_OUT). With NOMLET_UPDATE_GOLDEN=1 in the environment every comparison writes
// its golden file instead (only when the content changed) and passes: `make golden`.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/image.h"

namespace nomlet::testing {

// True when the comparisons write the golden files instead of checking them.
bool UpdatingGolden();

// Compares a picture with tests/golden/<name>.png. On a difference: how many pixels differ,
// their bounding box and the first of them; the picture seen and a difference picture (the
// golden one dimmed, differing pixels magenta) are written beside each other in the build
// tree and their paths given.
::testing::AssertionResult MatchesGoldenPicture(const plat::Image& actual, const std::string& name);

// Compares two pictures. On a difference: how many pixels differ, their bounding box and
// the first of them; the picture seen, a difference picture (the expected one dimmed,
// differing pixels magenta) and, unless `other` is "golden", the expected picture are
// written into the build tree as <name>.actual.png, .diff.png and .expected.png, and their
// paths given. `other` names the expected picture in the message.
::testing::AssertionResult ComparePictures(const plat::Image& actual, const plat::Image& expected,
                                           const std::string& name, const std::string& other);

// Compares a replay trace (the tool's output, one JSON line per tick) with
// tests/golden/<name>.trace.gz. On a difference: the first tick that differs and its fields
// that differ, and the path of the trace seen, written into the build tree.
::testing::AssertionResult MatchesGoldenTrace(const std::string& actual, const std::string& name);

// The path of a file in tests/golden.
std::string GoldenFile(const std::string& file_name);

// 8-bit RGB PNG files. ReadPng throws std::runtime_error naming the file when it cannot be
// read; WritePng likewise when it cannot be written.
plat::Image ReadPng(const std::string& path);
void WritePng(const std::string& path, const plat::Image& image);

// Whole gzip files; ReadGzip throws std::runtime_error when the file cannot be read.
std::string ReadGzip(const std::string& path);
void WriteGzip(const std::string& path, const std::string& bytes);

}  // namespace nomlet::testing
