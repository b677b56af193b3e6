/*
 * Turns a replay script into Commands, each tagged with its 1-based line number. Text from the
 * first '#' on is dropped and the rest is trimmed; the first word picks the command and the
 * trimmed remainder is its argument. A bad line throws ScriptError at once, so a caller gets
 * either every command or none.
 */
#include "script.h"

#include <charconv>
#include <sstream>

namespace replay {
namespace {

std::string Trim(const std::string& s) {
  const auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  const auto end = s.find_last_not_of(" \t\r");
  // For example "  wait 5\r" gives begin 2 and end 7, so the six characters "wait 5".
  return s.substr(begin, end - begin + 1);
}

[[noreturn]] void Fail(int line, const std::string& what) {
  throw ScriptError("line " + std::to_string(line) + ": " + what);
}

std::int64_t Number(const std::string& text, int line, std::int64_t max, const char* what) {
  std::int64_t v = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars takes a leading '-' but no '+' or spaces. So v < 0 catches "-3", ec or end catches
  // "+3" and "12ms", and empty text needs its own test.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < 0 || v > max) {
    Fail(line, std::string("expected ") + what + " from 0 to " + std::to_string(max) + ", got \"" +
                   text + "\"");
  }
  return v;
}

}  // namespace

std::vector<Command> ParseScript(std::istream& in) {
  std::vector<Command> commands;
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // A '#' anywhere ends the line, so "wait 5 # pause" reads as "wait 5". When there is no '#',
    // find gives npos and substr keeps the whole line.
    const std::string text = Trim(raw.substr(0, raw.find('#')));
    if (text.empty()) continue;
    const auto space = text.find_first_of(" \t");
    const std::string verb = text.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : Trim(text.substr(space));

    Command c{};
    c.line = line;
    if (verb == "key") {
      c.kind = Command::Key;
      c.number = Number(arg, line, 32767, "a key code");
    } else if (verb == "wait") {
      c.kind = Command::Wait;
      c.number = Number(arg, line, 1'000'000'000'000, "milliseconds");
    } else if (verb == "ticks") {
      c.kind = Command::Ticks;
      c.number = Number(arg, line, 1'000'000'000'000, "a count of ticks");
    } else if (verb == "hold") {
      c.kind = Command::Hold;
      // For "-" all four flags stay false. Spaces between letters are skipped, and a letter given
      // twice counts the same as once.
      if (arg != "-") {
        if (arg.empty()) Fail(line, "hold needs the keys to hold (U D L R) or -");
        for (const char k : arg) {
          switch (k) {
            case ' ':
            case '\t':
              break;
            case 'U':
              c.up = true;
              break;
            case 'D':
              c.down = true;
              break;
            case 'L':
              c.left = true;
              break;
            case 'R':
              c.right = true;
              break;
            default:
              Fail(line, std::string("hold: unknown key '") + k + "' (use U D L R or -)");
          }
        }
      }
    } else if (verb == "shot") {
      c.kind = Command::Shot;
      if (arg.empty()) Fail(line, "shot needs a file name");
      c.file = arg;
    } else {
      Fail(line, "unknown command \"" + verb + "\"");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace replay
