// The replay tool, run as its own process on small scripts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/replay_process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using nomlet::testing::RunReplayIn;
using nomlet::testing::TempDir;
using Result = nomlet::testing::ReplayResult;

// Runs the tool on a script given as a file, or through standard input when from_stdin is set;
// tool lets a test run a copy of the program placed elsewhere.
Result Replay(const std::string& script, bool from_stdin = false,
              const std::string& tool = NOMLET_REPLAY) {
  return nomlet::testing::RunReplay(script, from_stdin, tool);
}

TEST(Replay, GhostsLeaveTheHouseInOrderOnTheirTicksAtEverySpeed) {
  struct Case {
    const char* speed_keys;
    int released[5];  // tick on which ghost i is first out
  };
  // Index 0 of released is unused; entry i is checked against Ghosts[i - 1] of each trace line.
  // Each extra key 83 line roughly halves the later release ticks, e.g. ghost 2 goes from 201 to
  // 101 to 51.
  const Case cases[] = {
      {"", {0, 1, 201, 89, 313}},
      {"key 83\n", {0, 1, 101, 45, 157}},
      {"key 83\nkey 83\n", {0, 1, 51, 23, 79}},
  };
  for (const Case& c : cases) {
    const Result r = Replay(std::string(c.speed_keys) + "key 73\nkey 49\nticks 320\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Zero means not yet seen out; trace ticks are numbered from 1, so a recorded tick is never
    // zero.
    int first[5] = {};
    for (const json& line : r.Trace()) {
      // Release ticks are only compared while nobody has been caught; any dying tick fails the
      // case at once.
      ASSERT_FALSE(line["Player"]["Dying"].get<bool>()) << "caught before all ghosts were out";
      for (int i = 1; i <= 4; ++i) {
        if (!first[i] && line["Ghosts"][i - 1]["Released"].get<bool>()) first[i] = line["n"];
      }
    }
    for (int i = 1; i <= 4; ++i)
      EXPECT_EQ(first[i], c.released[i]) << c.speed_keys << " ghost " << i;
  }
}

TEST(Replay, TraceLinesCarryEveryRecordAndTheCuesOfTheirTick) {
  // The trace has one JSON line per tick, numbered from 1 in n, so 40 ticks give 40 lines.
  const Result r = Replay("key 73\nkey 49\nticks 40\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto trace = r.Trace();
  ASSERT_EQ(trace.size(), 40u);
  const json& first = trace.front();
  EXPECT_EQ(first["n"], 1);
  // Each line holds the saved records of both players, all four ghosts and five sprites, besides
  // the live Player and Settings.
  EXPECT_EQ(first["SavedPlayers"].size(), 2u);
  EXPECT_EQ(first["Ghosts"].size(), 4u);
  EXPECT_EQ(first["Sprites"].size(), 5u);
  for (const char* field : {"FruitShown", "Score", "Ticks", "PillsLeft", "FrameTicks"})
    EXPECT_TRUE(first["Player"].contains(field)) << field;
  for (const char* field : {"Released", "HousePasses", "MoveToggle"})
    EXPECT_TRUE(first["Ghosts"][0].contains(field)) << field;
  for (const char* field : {"NewStyle", "HiScore", "Credits", "CurrentPlayer", "Running"})
    EXPECT_TRUE(first["Settings"].contains(field)) << field;
  // Moving right from half a cell short of a centre, the player first stands on a centre
  // after 8 ticks; on the 9th he eats the pill of the next cell, and one more every 16 ticks.
  for (const json& line : trace) {
    const bool ate = line["Player"]["AtePill"];
    const int n = line["n"];
    EXPECT_EQ(ate, n == 9 || n == 25) << n;
    // cues lists each sound of that tick as a name and a number; only the two pill ticks carry
    // one, every other tick an empty array.
    EXPECT_EQ(line["cues"], ate ? json::parse(R"([["eatpill",1]])") : json::array()) << line["n"];
  }
}

TEST(Replay, ATwoPlayerGamePassesTheTurnAndBringsPlayerOneBack) {
  // Nobody steers: each player is caught in turn.
  const Result r = Replay("key 73\nkey 73\nkey 50\nticks 20000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<int> turns;  // the player on each tick, without repeats
  json before_p2, p1_back;
  json previous;
  for (const json& line : r.Trace()) {
    const int p = line["Settings"]["CurrentPlayer"];
    // A change of player is recorded; at the first change previous is player 1's last tick, and
    // the line at the second change is his return.
    if (turns.empty() || turns.back() != p) {
      if (turns.size() == 1) before_p2 = previous;  // player 1's last tick of his first turn
      if (turns.size() == 2) p1_back = line;
      turns.push_back(p);
    }
    previous = line;
  }
  // Needed so that turns[2], before_p2 and p1_back have all been set.
  ASSERT_GE(turns.size(), 3u);
  EXPECT_EQ(turns[0], 0);
  EXPECT_EQ(turns[1], 1);
  EXPECT_EQ(turns[2], 0);
  EXPECT_EQ(before_p2["Player"]["Lives"], 3);  // lost one as the tick ended
  // Player 1 comes back with his own score, pills and one life less.
  EXPECT_EQ(p1_back["Player"]["Lives"], 2);
  EXPECT_EQ(p1_back["Player"]["Score"], before_p2["Player"]["Score"]);
  EXPECT_EQ(p1_back["Player"]["Level"], before_p2["Player"]["Level"]);
  // On his return the pills left may have stayed or gone down, never come back.
  EXPECT_LE(p1_back["Player"]["PillsLeft"].get<int>(), before_p2["Player"]["PillsLeft"].get<int>());
  // The game runs until both have lost all lives, then leaves the attract screen.
  EXPECT_FALSE(previous["Settings"]["Running"].get<bool>());
  // previous ends as the last trace line, so these read the final state: not running and no lives
  // in either saved record.
  EXPECT_EQ(previous["SavedPlayers"][0]["Lives"].get<int>() +
                previous["SavedPlayers"][1]["Lives"].get<int>(),
            0);
}

TEST(Replay, ReadsTheScriptFromStandardInputTooAndRepeatsItselfExactly) {
  // Covers a whole-line comment, a blank line, a trailing comment after extra spaces, and hold and
  // wait lines, all of which must read the same from a file and from standard input.
  const std::string script =
      "# a comment\n\nkey 73   # coin\nkey 49\nhold L\nticks 300\nhold -\nwait 50\n";
  const Result a = Replay(script);
  const Result b = Replay(script, /*from_stdin=*/true);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_FALSE(a.out.empty());
  // Byte-for-byte equal output from two separate runs also shows that a run repeats itself
  // exactly.
  EXPECT_EQ(a.out, b.out);
}

TEST(Replay, StopsWhenTheGameQuits) {
  // After key 27 the game quits: the last ticks 10 line adds no trace, and the status stays 0.
  const Result r = Replay("key 73\nkey 49\nticks 10\nkey 27\nticks 10\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.Trace().size(), 10u);
}

// The files and folders in `dir`, with the ones in folders as "folder/name".
std::vector<std::string> FilesIn(const std::string& dir) {
  // Folders appear as entries of their own as well as in the paths of their contents; sorting
  // makes the list independent of directory order, so it can be compared with a fixed vector.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    names.push_back(std::filesystem::relative(entry.path(), dir).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Joins times copies of line; zero or fewer gives an empty string.
std::string Repeat(const std::string& line, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += line;
  return s;
}

TEST(Replay, ABadLineIsRefusedWithItsNumberBeforeAnythingRuns) {
  // The tool runs in a folder inside `outer`, which must stay as it was.
  TempDir outer;
  const std::string here = outer.File("here");
  std::filesystem::create_directory(here);
  // Each of these once ran anyway, ran for a very long time, wrote where it should not, or
  // echoed the whole line back. The first four lines of most would write a trace and a shot.
  const auto after_start = [](std::string_view line) {
    std::string script = "key 73\nkey 49\nticks 5\nshot early.bmp\n";
    script.append(line);
    return script;
  };
  const std::pair<std::string, int> cases[] = {
      {"key 73\nwiat 10\n", 2},
      {"key x\n", 1},
      {"\n\nticks -4\n", 3},
      {"hold UX\n", 1},
      {"shot\n", 1},
      {after_start("wait 1000000000000\n"), 5},
      {after_start("wait 86400001\n"), 5},
      {after_start("ticks 8640001\n"), 5},
      {after_start("key 256\n"), 5},
      {after_start("key 32767\n"), 5},
      {after_start("wait 99999999999999999999999999999999999999999999\n"), 5},
      {"wait " + std::string(5'000'000, '9') + "\n", 1},
      {after_start("key 7" + std::string(5'000'000, ' ') + "\n"), 5},
      // A day of waits and ticks in all.
      {after_start("wait 86000000\nticks 39996\n"), 6},
      {"ticks 8640000\nwait 1\n", 2},
      {Repeat("shot again.bmp\n", 1001), 1001},
      {after_start("shot ../up.bmp\n"), 5},
      {after_start("shot in/../../up.bmp\n"), 5},
      {after_start("shot " + outer.File("absolute.bmp") + "\n"), 5},
      {after_start("shot /dev/stdout\n"), 5},
      {after_start("shot .bashrc\n"), 5},
      {after_start("shot picture.bmp.txt\n"), 5},
      {after_start("shot .bmp\n"), 5},
      {after_start("shot a//b.bmp\n"), 5},
      {after_start("shot a#b.bmp\n"), 5},  // the comment leaves "a"
      {after_start(std::string_view("shot cut\0.bmp\n", 14)), 5},
      {after_start(std::string_view("shot cut.bmp\0.txt\n", 18)), 5},
      {after_start("shot colour\x1b[31m.bmp\n"), 5},
      {"\xEF\xBB\xBF\xEF\xBB\xBFkey 73\n", 1},  // only the first mark is skipped
      {"hold L\r\nkey 73\r\nwaitt 5\r\n", 3},
      {"nomlet-script 1\nfire 10\nnomlet-script 1\n", 3},
      {after_start("late 86400000001\n"), 5},
      {after_start("down 27 9\n"), 5},
      {"key 73\n" + std::string(100'000, '\n') + "key 1000\n", 100'002},
  };
  for (const auto& [script, line] : cases) {
    // Scripts can be megabytes long, so only their first 60 characters go into failure messages.
    const std::string shown = script.substr(0, 60);
    // Runs inside here, so any file the tool wrongly creates, even through paths going up one
    // level, lands in outer and is caught below.
    const Result r = RunReplayIn(here, script);
    // Status 2 marks a refused script, and the message must start with "line N: " for the expected
    // N.
    EXPECT_EQ(r.status, 2) << shown;
    const std::string prefix = "line " + std::to_string(line) + ": ";
    EXPECT_EQ(r.err.rfind(prefix, 0), 0u) << shown << "\n" << r.err.substr(0, 200);
    // One short line of printable text, whatever the script held.
    EXPECT_LT(r.err.size(), 200u) << shown;
    // Exactly one newline, at the very end.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << shown;
    EXPECT_TRUE(std::all_of(r.err.begin(), r.err.end() - 1, [](char c) {
      return c >= ' ' && c < 127;
    })) << r.err.substr(0, 200);
    // No trace line may appear: the refusal comes before any tick runs.
    EXPECT_TRUE(r.out.empty()) << shown;
    // Only the empty here folder may remain; even early.bmp from the valid first lines must not
    // exist.
    EXPECT_EQ(FilesIn(outer.path()), std::vector<std::string>{"here"}) << shown;
  }
}

TEST(Replay, AScriptThatCannotBeReadIsStatusTwoSayingWhy) {
  TempDir dir;
  // Status 2 is shared with bad lines; the message quotes the path and the system's error text.
  // The third case gives no path and closes standard input in shell syntax, so the script is read
  // from a closed descriptor.
  const std::pair<std::string, std::string> cases[] = {
      {dir.path(),
       "nomlet-replay: cannot read the script \"" + dir.path() + "\": Is a directory\n"},
      {dir.File("none"), "nomlet-replay: cannot read the script \"" + dir.File("none") +
                             "\": No such file or directory\n"},
      {"<&-", "nomlet-replay: cannot read the script from standard input: Bad file descriptor\n"},
  };
  for (const auto& [arguments, message] : cases) {
    const Result r = nomlet::testing::RunReplayWith(arguments);
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.err, message);
    // Nothing goes to standard output when the script cannot be read.
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(Replay, AScriptStartingWithAByteOrderMarkRuns) {
  // The unmarked run is the reference; its 10 trace lines show it ran in full.
  const std::string script = "key 73\nkey 49\nticks 10\n";
  const Result plain = Replay(script);
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_EQ(plain.Trace().size(), 10u);
  // The mark is skipped both before a command and before a comment line, from a file and from
  // standard input, giving output identical to the unmarked script.
  for (const std::string& marked : {"\xEF\xBB\xBF" + script, "\xEF\xBB\xBF# notes\n" + script}) {
    for (const bool from_stdin : {false, true}) {
      const Result r = Replay(marked, from_stdin);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.out, plain.out);
    }
  }
}

TEST(Replay, AShotReplacesWhatHasItsNameAndWritesThroughNothing) {
  TempDir dir, elsewhere;
  const auto in = [&](const std::string& name) { return dir.File(name); };
  dir.Write("victim.txt", "keep me");
  // link.bmp points at victim.txt and dangling.bmp at a missing file in another folder; writing
  // through either would change victim.txt or create made.bmp in elsewhere.
  ASSERT_EQ(::symlink("victim.txt", in("link.bmp").c_str()), 0);
  ASSERT_EQ(::symlink(elsewhere.File("made.bmp").c_str(), in("dangling.bmp").c_str()), 0);
  ASSERT_EQ(::mkfifo(in("pipe.bmp").c_str(), 0644), 0);  // writing into it would wait forever
  // The shot to ./sub/in.bmp shows a leading ./ and a subfolder are accepted, unlike the ../ paths
  // refused above.
  std::filesystem::create_directory(in("sub"));
  // wait 4600 lets the playfield come up before the four shots.
  const Result r = RunReplayIn(dir.path(),
                               "key 73\nkey 49\nwait 4600\nshot link.bmp\nshot dangling.bmp\n"
                               "shot pipe.bmp\nshot ./sub/in.bmp\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nomlet::testing::Slurp(in("victim.txt")), "keep me");
  EXPECT_EQ(FilesIn(elsewhere.path()), std::vector<std::string>{});
  for (const char* name : {"link.bmp", "dangling.bmp", "pipe.bmp", "sub/in.bmp"}) {
    // symlink_status does not follow links, so this checks that each name is now a plain file
    // itself, not what it once pointed to.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(in(name))))
        << name;
    const plat::Image shot = plat::LoadPicture(in(name));
    // Every shot has the window's size of 448 by 553.
    EXPECT_EQ(shot.Width(), 448) << name;
    EXPECT_EQ(shot.Height(), 553) << name;
  }
  // Nothing else is left behind.
  EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"dangling.bmp", "link.bmp", "pipe.bmp",
                                                           "sub", "sub/in.bmp", "victim.txt"}));
}

TEST(Replay, ATraceOrShotThatCannotBeWrittenIsStatusOneSayingWhatAndWhy) {
  // Status 1 is for output that cannot be written, unlike 2 for a refused script.
  const std::string play = "key 73\nkey 49\nticks 100\n";
  struct Case {
    std::string script, output, message;
    std::size_t lines_out;  // the trace lines written before the failure
  };
  const Case cases[] = {
      {play, ">/dev/full", "cannot write the trace: No space left on device", 0},
      {play, ">&-", "cannot write the trace: Bad file descriptor", 0},
      {play + "shot none/a.bmp\n", "",
       "line 4: cannot write the picture \"none/a.bmp\": there is no folder \"none\"", 100},
      {play + "shot folder.bmp\n", "",
       "line 4: cannot write the picture \"folder.bmp\": Is a directory", 100},
      {play + "shot file/a.bmp\n", "", "\"file\" is not a folder", 100},
      {play + "shot sub/link/a.bmp\n", "",
       "line 4: cannot write the picture \"sub/link/a.bmp\": \"sub/link\" is a link", 100},
  };
  for (const Case& c : cases) {
    TempDir dir, elsewhere;
    // Each case gets fresh folders: folder.bmp is a folder with a picture's name, file a plain
    // file used as a folder, and sub/link a link to elsewhere.
    std::filesystem::create_directory(dir.File("folder.bmp"));
    std::filesystem::create_directory(dir.File("sub"));
    dir.Write("file", "");
    ASSERT_EQ(::symlink(elsewhere.path().c_str(), dir.File("sub/link").c_str()), 0);
    const auto before = FilesIn(dir.path());
    const Result r = RunReplayIn(dir.path(), c.script, c.output);
    EXPECT_EQ(r.status, 1) << c.script;
    EXPECT_EQ(r.err.rfind("nomlet-replay: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.Trace().size(), c.lines_out) << c.message;
    // A failed shot leaves no partial file behind, and nothing is written through sub/link into
    // elsewhere.
    EXPECT_EQ(FilesIn(dir.path()), before) << c.message;
    EXPECT_EQ(FilesIn(elsewhere.path()), std::vector<std::string>{}) << c.message;
  }
}

TEST(Replay, AMissingPictureEndsItWithStatusOneNamingTheFile) {
  TempDir dir;  // the tool alone, without its pictures beside it
  const std::string tool = dir.File("nomlet-replay");
  // Copies the program with the shell's cp so that it runs without its picture files beside it.
  ASSERT_EQ(std::system(("cp " + std::string(NOMLET_REPLAY) + " " + tool).c_str()), 0);
  const Result r = Replay("key 73\nkey 49\nticks 10\n", false, tool);
  EXPECT_EQ(r.status, 1);
  // A missing picture counts as a failure of status 1, not as a refused script, and its file is
  // named.
  EXPECT_NE(r.err.find("nomletpics.bmp"), std::string::npos) << r.err;
}

TEST(Replay, ShotWritesTheWindowAsABitmap) {
  TempDir dir;
  // wait 4600 gives the game time to leave the attract screen and show the playfield before the
  // shot.
  const Result r = RunReplayIn(dir.path(), "key 73\nkey 49\nwait 4600\nshot game.bmp\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const plat::Image shot = plat::LoadPicture(dir.File("game.bmp"));
  EXPECT_EQ(shot.Width(), 448);
  EXPECT_EQ(shot.Height(), 553);
  // The playfield is up: the maze shows where the attract screen was black.
  int lit = 0;
  // More than 448 * 50 = 22400 non-black pixels in rows 28 to 519, some fifty full rows' worth,
  // means the maze is drawn.
  for (int y = 28; y < 520; ++y)
    for (int x = 0; x < 448; ++x) lit += shot.At(x, y) != 0;
  EXPECT_GT(lit, 448 * 50);
}

}  // namespace
