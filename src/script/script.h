// Replay scripts: one command per line, '#' starts a comment, blank lines are skipped, a
// UTF-8 byte-order mark at the start is ignored. The first command may be the version line
// "nomlet-script 1", which recordings start with.
//   key N       a key-down event with key code N, after the timers due by now have run
//   hold KEYS   from now on hold the arrow keys in KEYS (any of U D L R, or - for none)
//   wait MS     let MS milliseconds pass
//   ticks N     let time pass until N more game ticks have run
//   shot FILE   write the window as it shows now to FILE, a .bmp file under the current
//               directory, as a 24-bit BMP
// Recordings of live sessions say exactly what ran when:
//   fire N      run the next N timer handlers, each at its due time (at once when the clock
//               has passed it)
//   late US     run the next timer handler US microseconds after its due time
//   after US    let US microseconds pass, running nothing
//   down K S    run the key-down handler for key code K with shift state S (0 to 7) now,
//               and nothing else
//   press VK    the key VK counts as held, and as pressed since the key query last asked
//   release VK  the key VK is no longer held
// The whole script is read, and every line checked, before any of it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "script/commands.h"

namespace replay {

// How much a script may ask for. The tool's are far beyond any bug report (a day of play),
// and keep a hostile script from keeping it busy for long.
struct Limits {
  std::int64_t max_key = 255;                // key codes 0 to 255
  std::int64_t max_wait_ms = 86'400'000;     // one wait: a day
  std::int64_t max_micros = 86'400'000'000;  // one late or after: a day
  std::int64_t max_ticks = 8'640'000;        // one ticks: a day of game ticks
  std::int64_t max_total_ms = 86'400'000;    // the waits and ticks of a script: a day
  std::int64_t max_shots = 1000;             // shots in a script
  std::size_t max_command_bytes = 1024;      // a line, without its comment
};

// Milliseconds a game tick counts for in a script's total.
constexpr std::int64_t kTickMs = 10;

// A script line that cannot be read; what() is "line N: ...", quoting no more than a short
// piece of the line.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Script {
  CommandList commands;
  // Its waits, afters and lates, and kTickMs for each tick and handler it asks for.
  std::int64_t total_ms = 0;
  std::int64_t shots = 0;
};

// Reads a script given in pieces of any size, as they arrive. Of the text it keeps only the
// current line's command, never more than the limit allows.
class ScriptReader {
 public:
  explicit ScriptReader(const Limits& limits = Limits()) : limits_(limits) {}

  // Reads on; throws ScriptError at the first line that cannot be read.
  void Feed(std::string_view bytes);
  // Reads the last line (one without a line break) and hands over the script.
  Script Finish();

 private:
  void EndLine();
  void Read(std::string_view command);
  void Count(const Command& c);
  [[noreturn]] void Fail(const std::string& what) const;

  Limits limits_;
  Script script_;
  std::int64_t line_ = 1;
  std::string command_;  // the line's text before its comment
  bool in_comment_ = false;
  bool bom_possible_ = true;  // the first bytes of the script are still coming
  bool first_command_ = true;
  std::int64_t total_us_ = 0;
};

// Reads a whole script from memory.
Script ParseScript(std::string_view text, const Limits& limits = Limits());

// `text` in double quotes, cut after a few characters, with bytes other than printable ASCII
// shown as \xNN: safe to print whatever the script holds.
std::string Quote(std::string_view text);

}  // namespace replay
