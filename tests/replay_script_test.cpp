// The replay tool's script reader and its compact list of commands, in the test's process.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "script/commands.h"
#include "script/script.h"
#include "script/shot_file.h"

namespace {

using replay::Command;
using replay::CommandList;
using replay::Limits;
using replay::Script;
using replay::ScriptError;
using replay::ScriptReader;

// A command copied out of a list, with its text held as an owned string, so whole lists can be
// compared with == and shown by name in failures.
struct Seen {
  Command::Kind kind;
  std::int64_t number;
  std::string text;
  std::int64_t line;
  bool operator==(const Seen&) const = default;
};

// gtest finds this by argument-dependent lookup and uses it to print a Seen in failure messages,
// with the kind shown as its integer value.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{kind " << int(s.kind) << ", " << s.number << ", \"" << s.text << "\", line " << s.line
      << "}";
}

// Walks the list in the order it yields commands, copying each into a Seen so the result can be
// compared and printed on its own.
std::vector<Seen> All(const CommandList& list) {
  std::vector<Seen> seen;
  for (const Command& c : list) seen.push_back({c.kind, c.number, std::string(c.text), c.line});
  return seen;
}

// The script fed to a reader in pieces of `piece` bytes.
Script InPieces(const std::string& text, std::size_t piece, const Limits& limits = Limits()) {
  ScriptReader reader(limits);
  // substr clips the last piece to what is left, so ten bytes in pieces of 3 arrive as 3, 3, 3 and
  // 1; Finish is called once, after the last piece.
  for (std::size_t at = 0; at < text.size(); at += piece) {
    reader.Feed(std::string_view(text).substr(at, piece));
  }
  return reader.Finish();
}

// The message of the error reading the script, or "" when it is read.
std::string ErrorOf(const std::string& text, const Limits& limits) {
  // The parsed script is thrown away, because only whether ScriptError is thrown matters here; any
  // other exception goes on up to the test.
  try {
    replay::ParseScript(text, limits);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

TEST(ReplayScript, ReadsEveryCommandWithItsLineWhicheverPiecesItArrivesIn) {
  // A byte-order mark, a Windows line end and a comment all fall across pieces somewhere.
  const std::string text =
      "\xEF\xBB\xBF# a recorded game\r\nkey 73\r\n\n  key 49  # start\nhold LU\nhold -\n"
      "hold U D\nwait 4500\nticks 200\t\nshot shots/one.bmp # the maze\n\nwait 0";
  const std::vector<Seen> expected = {
      {Command::Key, 73, "", 2},
      {Command::Key, 49, "", 4},
      {Command::Hold, Command::kLeft | Command::kUp, "", 5},
      {Command::Hold, 0, "", 6},
      {Command::Hold, Command::kUp | Command::kDown, "", 7},
      {Command::Wait, 4500, "", 8},
      {Command::Ticks, 200, "", 9},
      {Command::Shot, 0, "shots/one.bmp", 10},
      {Command::Wait, 0, "", 12},
  };
  // The whole text at once, then pieces of 1, 2, 3, 5 and 16 bytes, so the mark, each "\r\n" and
  // the comments are split at different places.
  for (const std::size_t piece : {text.size(), std::size_t{1}, std::size_t{2}, std::size_t{3},
                                  std::size_t{5}, std::size_t{16}}) {
    const Script script = InPieces(text, piece);
    EXPECT_EQ(All(script.commands), expected) << piece;
    EXPECT_EQ(script.commands.Count(), expected.size());
    // Waits add their milliseconds, and each tick adds kTickMs: 4500 + 200 * kTickMs.
    EXPECT_EQ(script.total_ms, 4500 + 200 * replay::kTickMs);
    EXPECT_EQ(script.shots, 1);
  }
}

// What recordings are made of, after their version line.
TEST(ReplayScript, ReadsARecordingsCommands) {
  const std::string text =
      "nomlet-script 1\nfire 150\npress 37\nafter 13547\ndown 37 0\ndown 83 7\n"
      "late 65020\nrelease 37\nlate 0\n";
  const std::vector<Seen> expected = {
      {Command::Fire, 150, "", 2},          {Command::Press, 37, "", 3},
      {Command::After, 13547, "", 4},       {Command::Down, 37, "", 5},
      {Command::Down, 83 + 7 * 256, "", 6}, {Command::Late, 65020, "", 7},
      {Command::Release, 37, "", 8},        {Command::Late, 0, "", 9},
  };
  const Script script = replay::ParseScript(text);
  EXPECT_EQ(All(script.commands), expected);
  // 150 handlers count as ticks; the microseconds are rounded up to whole milliseconds.
  EXPECT_EQ(script.total_ms, 150 * replay::kTickMs + (13547 + 65020 + 999) / 1000);

  const std::pair<std::string, std::string> bad[] = {
      {"nomlet-script 2\nkey 1", "line 1: a script of version \"2\"; this program reads version 1"},
      {"nomlet-script\n", "line 1: a script of version \"\"; this program reads version 1"},
      {"# notes\n\nkey 1\nnomlet-script 1",
       "line 4: the version line must come before any command"},
      {"down 37",
       "line 1: expected a key code and a shift state 0-7, got "
       "\"37\""},
      {"down 37 8", "line 1: expected a key code and a shift state 0-7, got \"37 8\""},
      {"down 256 0", "line 1: expected a key code and a shift state 0-7, got \"256 0\""},
      {"down 37 0 1", "line 1: expected a key code and a shift state 0-7, got \"37 0 1\""},
      {"press 256", "line 1: expected a key code from 0 to 255, got \"256\""},
      {"release -1", "line 1: expected a key code from 0 to 255, got \"-1\""},
      {"late 86400000001",
       "line 1: expected microseconds from 0 to 86400000000, got "
       "\"86400000001\""},
      {"after 1e6", "line 1: expected microseconds from 0 to 86400000000, got \"1e6\""},
      {"fire 8640001", "line 1: expected a count of handlers from 0 to 8640000, got \"8640001\""},
      {"fire 8640000\nafter 1",
       "line 2: the script's waits and ticks come to more than 86400000 ms (a tick counts 10 ms)"},
  };
  for (const auto& [text, error] : bad) EXPECT_EQ(ErrorOf(text, Limits()), error) << text;
  // The version line may still follow a byte-order mark, comments and blank lines, as long as no
  // command comes before it.
  EXPECT_EQ(ErrorOf("\xEF\xBB\xBF# recorded\n\nnomlet-script 1\nfire 1", Limits()), "");
}

TEST(ReplayScript, EachLimitAllowsItsValueAndRefusesOneMore) {
  Limits small;
  small.max_key = 5;
  small.max_wait_ms = 1000;
  small.max_ticks = 50;
  small.max_total_ms = 1500;
  small.max_shots = 2;
  small.max_command_bytes = 16;
  // Each pair sits on one side of a limit. Here wait 1000 plus 50 ticks of 10 ms reaches
  // max_total_ms of 1500 exactly. "key 5" with 11 spaces is 16 bytes and is accepted, while 12
  // spaces makes 17 and is refused, with only the first 16 bytes quoted. A comment does not count
  // toward the length.
  const std::pair<std::string, std::string> cases[] = {
      {"key 5\nkey 0", ""},
      {"key 6", "line 1: expected a key code from 0 to 5, got \"6\""},
      {"key 9", "line 1: expected a key code from 0 to 5, got \"9\""},
      {"key 50", "line 1: expected a key code from 0 to 5, got \"50\""},
      {"wait 1000", ""},
      {"wait 1001", "line 1: expected milliseconds from 0 to 1000, got \"1001\""},
      {"ticks 50", ""},
      {"ticks 51", "line 1: expected a count of ticks from 0 to 50, got \"51\""},
      {"wait 1000\nticks 50\nkey 1", ""},
      {"wait 1000\nticks 50\nwait 1",
       "line 3: the script's waits and ticks come to more than 1500 ms (a tick counts 10 ms)"},
      {"shot a.bmp\nshot a.bmp", ""},
      {"shot a.bmp\nshot a.bmp\nshot a.bmp", "line 3: more than 2 shots in one script"},
      {"key 5" + std::string(11, ' ') + "# a comment of any length", ""},
      {"key 5" + std::string(12, ' '),
       "line 1: longer than 16 bytes before any comment: \"key 5" + std::string(11, ' ') + "\""},
  };
  for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf(text, small), error) << text;

  // The tool's own.
  EXPECT_EQ(ErrorOf("key 255\nwait 86400000", Limits()), "");
  // 8640000 ticks of 10 ms is exactly 86400000 ms, the default total.
  EXPECT_EQ(ErrorOf("ticks 8640000", Limits()), "");
  EXPECT_EQ(ErrorOf(std::string(1024, ' ') + "\nkey 0", Limits()), "");
}

// Short lines such as "key 0\n", only six bytes each, press hardest on the byte count, as do line
// numbers that grow to 100000.
TEST(ReplayScript, KeepsItsCommandsInNoMoreBytesThanTheirText) {
  const auto repeat = [](const std::string& line, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += line;
    return s;
  };
  std::string played = "key 73\nkey 49\n";  // as a recording of play would look
  // Two keys, then 20000 pairs of hold and wait, the hold cycling through U, D, L and R and the
  // waits running from 0 to 399, which gives 40002 commands.
  for (int i = 0; i < 20000; ++i) {
    played += "hold " + std::string(1, "UDLR"[i % 4]) + "\nwait " + std::to_string(i % 400) + "\n";
  }
  const std::pair<std::string, std::size_t> cases[] = {
      {repeat("key 0\n", 100000), 100000},
      {repeat("hold -\n", 100000), 100000},
      {repeat("wait 0\n", 100000), 100000},
      {repeat("ticks 0\n", 100000), 100000},
      {repeat("hold UDLR\n", 100000), 100000},
      {repeat("shot a.bmp\n", 1000), 1000},
      {repeat("\n", 100000) + "key 255", 1},
      {repeat("#\n", 1000) + "wait 86400000\n", 1},
      {played, 40002},
  };
  for (const auto& [text, count] : cases) {
    const Script script = replay::ParseScript(text);
    EXPECT_EQ(script.commands.Count(), count);
    EXPECT_EQ(All(script.commands).size(), count);
    EXPECT_LE(script.commands.Bytes(), text.size()) << text.substr(0, 20);
  }
}

// Numbers on both sides of 127 and 128, line numbers past the 32-bit signed range, the int64
// maximum and a 300-byte name must all come back unchanged.
TEST(ReplayScript, ListKeepsNumbersAndLinesOfAnySize) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::string long_name(300, 'x');
  const std::vector<Seen> commands = {
      {Command::Key, 0, "", 1},
      {Command::Wait, 127, "", 2},
      {Command::Wait, 128, "", 3'000'000'000},
      {Command::Shot, 0, long_name, 3'000'000'001},
      {Command::Ticks, kMax, "", kMax - 1},
      {Command::Hold, 15, "", kMax},
  };
  CommandList list;
  for (const Seen& s : commands) list.Add({s.kind, s.number, s.text, s.line});
  EXPECT_EQ(All(list), commands);
}

// The text is put in double quotes, with quote and backslash escaped and other bytes outside
// printable ASCII written as lowercase \xNN. Texts of up to 32 characters are kept whole, and
// longer ones keep only their first 32, with "..." after the closing quote.
TEST(ReplayScript, QuotesAShortPieceOfAnyTextAsPrintableCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"abc", "\"abc\""},
      {std::string("a\0\x1b\x7f\xe4", 5), "\"a\\x00\\x1b\\x7f\\xe4\""},
      {"say \"\\\"", "\"say \\\"\\\\\\\"\""},
      {std::string(32, '9'), "\"" + std::string(32, '9') + "\""},
      {std::string(50'000, '9'), "\"" + std::string(32, '9') + "\"..."},
  };
  for (const auto& [text, quoted] : cases) EXPECT_EQ(replay::Quote(text), quoted);
}

// An empty result means the name is accepted. The list covers a leading "./", subdirectories,
// spaces, a leading dot, a doubled extension, non-ASCII UTF-8 bytes and a name that starts with
// dots.
TEST(ReplayScript, ShotNamesUnderTheCurrentDirectoryAreAccepted) {
  for (const char* name : {"a.bmp", "./a.bmp", "shots/2024/one.bmp", "a b.bmp", ".hidden.bmp",
                           "x.bmp.bmp", "\xe6\x88\xaa\xe5\x9b\xbe.bmp", "...bmp"}) {
    EXPECT_EQ(replay::ShotNameProblem(name), "") << name;
  }
}

}  // namespace
