/*
 * Tests platform services on their own, without a running game: the key latch, case-insensitive
 * lookup of program files, picture loading and its errors, and reloading of changed pictures and
 * sound lengths. It also covers the headless sound player and half-even rounding. Each test writes
 * its files into a TempDir. The sound test first starts the headless platform on a windowless form
 * and points the program path at that directory.
 */
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/wave.h"
#include "support/no_window.h"
#include "support/temp_dir.h"

namespace {

using nomlet::testing::NoWindow;
using nomlet::testing::TempDir;

// A query reads non-zero while a key is held, or once for a press released since the previous
// query. Codes outside the key range, whether negative or very large, read zero.
TEST(KeyLatch, ReadsPressedWhileHeldOrOncePressedSinceTheLastQuery) {
  plat::KeyLatch keys;
  EXPECT_EQ(keys.Query(plat::VK_UP), 0);
  keys.Press(plat::VK_UP);
  keys.Release(plat::VK_UP);  // a tap between two queries is not lost...
  EXPECT_NE(keys.Query(plat::VK_UP), 0);
  EXPECT_EQ(keys.Query(plat::VK_UP), 0);  // ...and counts once
  keys.Press(plat::VK_LEFT);
  EXPECT_NE(keys.Query(plat::VK_LEFT), 0);
  EXPECT_NE(keys.Query(plat::VK_LEFT), 0);  // held
  EXPECT_EQ(keys.Query(plat::VK_RIGHT), 0);
  EXPECT_EQ(keys.Query(-5), 0);
  EXPECT_EQ(keys.Query(100000), 0);
}

// Lookup finds a name in the given directory whatever its letter case and returns the file's real
// name. A name that reaches outside the directory, by .. or by an absolute path, yields nothing. A
// file written after earlier lookups is still found.
TEST(ProgramFiles, NamesAreFoundWhateverTheirLetterCaseButOnlyInTheDirectory) {
  TempDir dir;
  dir.Write("fruiteat.wav", "x");
  dir.Write("Other.WAV", "x");
  EXPECT_EQ(plat::FindInDirectory(dir.path(), dir.File("Fruiteat.wav")), dir.File("fruiteat.wav"));
  EXPECT_EQ(plat::FindInDirectory(dir.path(), dir.File("FRUITEAT.WAV")), dir.File("fruiteat.wav"));
  EXPECT_EQ(plat::FindInDirectory(dir.path(), dir.File("other.wav")), dir.File("Other.WAV"));
  EXPECT_EQ(plat::FindInDirectory(dir.path(), dir.File("missing.wav")), std::nullopt);
  EXPECT_EQ(plat::FindInDirectory(dir.path(), dir.File("../fruiteat.wav")), std::nullopt);
  EXPECT_EQ(plat::FindInDirectory(dir.path(), "/etc/passwd"), std::nullopt);
  dir.Write("late.wav", "x");  // a file that appears later is found too
  EXPECT_EQ(plat::FindInDirectory(dir.path(), dir.File("LATE.wav")), dir.File("late.wav"));
}

// Missing, garbage and truncated files must each throw plat::FatalError with a message containing
// the full path. The truncated file is "BM" followed by 60 bytes of 0x01.
TEST(LoadPicture, AMissingOrDamagedFileIsAClearErrorNamingIt) {
  TempDir dir;
  dir.Write("broken.bmp", "BM this is not a picture");
  std::string truncated = "BM";
  truncated.append(60, '\x01');
  dir.Write("truncated.bmp", truncated);
  for (const std::string name : {"missing.bmp", "broken.bmp", "truncated.bmp"}) {
    try {
      plat::LoadPicture(dir.File(name));
      ADD_FAILURE() << name << " loaded";
    } catch (const plat::FatalError& e) {
      EXPECT_NE(std::string(e.what()).find(dir.File(name)), std::string::npos) << e.what();
    }
  }
}

// Pictures and sound lengths are kept while their files stay the same; a file written just
// now may be written again within the step of the system's file times, and is read anew.
TEST(LoadPicture, AFileWrittenAgainInPlaceIsReadAgain) {
  // Each pass writes a 3 by 2 picture in a new colour under the same name and reads it at once.
  // SettledStamp gives nothing for a file just written. The pixel at (2, 1) must show the new
  // colour, so no earlier copy is returned.
  TempDir dir;
  const auto write = [&](plat::Pixel colour) {
    const auto bytes = plat::EncodePicture(plat::Image(3, 2, colour));
    dir.Write("maze.bmp", std::string(bytes.begin(), bytes.end()));
  };
  for (const plat::Pixel colour :
       {plat::Rgb(255, 0, 0), plat::Rgb(0, 0, 255), plat::Rgb(1, 2, 3)}) {
    write(colour);
    EXPECT_EQ(plat::SettledStamp(dir.File("maze.bmp")), std::nullopt);
    const plat::Image loaded = plat::LoadPicture(dir.File("maze.bmp"));
    EXPECT_EQ(loaded.At(2, 1), colour);
  }
  // Rewriting one wave with a length of 250 and then 400 must report 250000 and then 400000, which
  // is 1000 times the length passed to WriteWave.
  dir.WriteWave("killed.wav", 250);
  EXPECT_EQ(plat::WaveDuration(dir.File("killed.wav")), 250000);
  dir.WriteWave("killed.wav", 400);
  EXPECT_EQ(plat::WaveDuration(dir.File("killed.wav")), 400000);
  EXPECT_EQ(plat::SettledStamp(dir.path()), std::nullopt);  // a directory has none
}

// Every call is logged, and the cue is the file name without directory or extension, in the case
// the caller used. A synchronous sound whose file is found advances the headless clock by its
// length. Missing files are logged too, but they never advance the clock.
TEST(WavePlayer, LogsEachSoundAndAWaitingOneHoldsTheClockForItsLength) {
  NoWindow form;
  plat::headless::Start(form);
  TempDir dir;
  dir.WriteWave("killed.wav", 250);
  plat::headless::SetAppPath(dir.path());

  plat::sndPlaySound(dir.File("eatpill.wav"), plat::SND_ASYNC);  // missing: silent
  EXPECT_EQ(plat::headless::Time(), 0);
  plat::sndPlaySound(dir.File("KILLED.wav"), plat::SND_SYNC);  // found whatever the case
  EXPECT_EQ(plat::headless::Time(), 250000);
  plat::sndPlaySound(dir.File("nothing.wav"), plat::SND_SYNC);  // missing: no wait
  EXPECT_EQ(plat::headless::Time(), 250000);

  const auto& log = plat::headless::Sounds();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].cue, "eatpill");
  EXPECT_EQ(log[0].flags, plat::SND_ASYNC);
  EXPECT_EQ(log[1].cue, "KILLED");
  EXPECT_EQ(log[1].flags, plat::SND_SYNC);
}

// Exact halves go to the even integer for both signs, while values even slightly off a half round
// to the nearest integer.
TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{0.5, 0},    {1.5, 2},   {2.5, 2},
                                          {-0.5, 0},   {-1.5, -2}, {2.4999, 2},
                                          {2.5001, 3}, {22.0, 22}, {-3.2, -3}};
  for (const auto& [v, want] : cases) EXPECT_EQ(plat::RoundHalfEven(v), want) << v;
}

}  // namespace
