/*
 * Turns script text into a Script while the text arrives in pieces. Feed splits the bytes into
 * lines, drops comments and a leading byte-order mark, and keeps only the current line. EndLine
 * trims each line and passes non-blank ones to Read, which checks the verb and its argument
 * against the Limits and builds a Command. Count then adds to the running totals of time and
 * shots. Every failure throws a ScriptError prefixed with the line number, so the first bad line
 * ends the read. Finish reads an unterminated last line and moves the script out, and ParseScript
 * runs all three steps for text already in memory.
 */
#include "script/script.h"

#include "script/shot_file.h"

namespace replay {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Quote shows at most this many bytes of its text, then adds "...".
constexpr std::size_t kQuotedBytes = 32;

std::string_view Trim(std::string_view s) {
  const auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = s.find_last_not_of(" \t\r");
  // The carriage return is trimmed as well, so lines ending in CR LF read the same: "  ab \r"
  // gives "ab".
  return s.substr(begin, end - begin + 1);
}

// A number of decimal digits from 0 to max; -1 when the text is anything else.
std::int64_t Digits(std::string_view text, std::int64_t max) {
  if (text.empty()) return -1;
  std::int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    const int digit = c - '0';
    // Refuses before overflow: v * 10 + digit stays within max only if v <= (max - digit) / 10.
    // With max 255, "256" reaches v 25 and digit 6, and (255 - 6) / 10 is 24, so it gives -1. The
    // test digit > max rejects "8" when max is 7.
    if (digit > max || v > (max - digit) / 10) return -1;
    v = v * 10 + digit;
  }
  return v;
}

}  // namespace

std::string Quote(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text.substr(0, kQuotedBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes and bytes from 0x7F up become \x followed by two lowercase hex digits, so the
    // message stays printable.
    if (byte < 0x20 || byte >= 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      // A quote or backslash gets a backslash in front, so the closing quote stays unambiguous.
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  out += '"';
  if (text.size() > kQuotedBytes) out += "...";
  return out;
}

void ScriptReader::Fail(const std::string& what) const {
  throw ScriptError("line " + std::to_string(line_) + ": " + what);
}

void ScriptReader::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      EndLine();
    } else if (in_comment_) {
      continue;
    } else if (c == '#') {
      in_comment_ = true;
    } else {
      // The check comes before the append, so a line may hold exactly max_command_bytes and the
      // next byte fails. Comment bytes are never stored and never count toward the limit.
      if (command_.size() == limits_.max_command_bytes) {
        Fail("longer than " + std::to_string(limits_.max_command_bytes) +
             " bytes before any comment: " + Quote(command_));
      }
      command_ += c;
      // Checked once, when the first line has just reached the mark's length. Matching bytes are
      // dropped, and any other bytes stay as part of the command.
      if (bom_possible_ && command_.size() == kByteOrderMark.size()) {
        bom_possible_ = false;
        if (command_ == kByteOrderMark) command_.clear();
      }
    }
  }
}

Script ScriptReader::Finish() {
  EndLine();
  script_.commands.ShrinkToFit();
  return std::move(script_);
}

void ScriptReader::EndLine() {
  const std::string_view text = Trim(command_);
  if (!text.empty()) Read(text);
  command_.clear();
  in_comment_ = false;
  // A line break ends any chance of a byte-order mark, even after a first line shorter than the
  // mark.
  bom_possible_ = false;
  ++line_;
}

void ScriptReader::Read(std::string_view text) {
  const auto space = text.find_first_of(" \t");
  const std::string_view verb = text.substr(0, space);
  // The argument is the trimmed rest of the line, so "hold U  D" gives "U  D" and down gets "K S"
  // to split again.
  const std::string_view arg = space == std::string_view::npos ? "" : Trim(text.substr(space));
  const auto number = [&](std::int64_t max, const char* what) {
    const std::int64_t v = Digits(arg, max);
    if (v < 0) {
      Fail(std::string("expected ") + what + " from 0 to " + std::to_string(max) + ", got " +
           Quote(arg));
    }
    return v;
  };

  // Cleared for every non-blank line, so the version line is accepted only as the first line that
  // holds a command.
  const bool first = first_command_;
  first_command_ = false;
  if (verb == "nomlet-script") {
    if (!first) Fail("the version line must come before any command");
    if (arg != "1") Fail("a script of version " + Quote(arg) + "; this program reads version 1");
    return;
  }
  Command c;
  c.line = line_;
  if (verb == "key") {
    c.kind = Command::Key;
    c.number = number(limits_.max_key, "a key code");
  } else if (verb == "wait") {
    c.kind = Command::Wait;
    c.number = number(limits_.max_wait_ms, "milliseconds");
  } else if (verb == "ticks") {
    c.kind = Command::Ticks;
    c.number = number(limits_.max_ticks, "a count of ticks");
  } else if (verb == "hold") {
    c.kind = Command::Hold;
    if (arg.empty()) Fail("hold needs the keys to hold (U D L R) or -");
    // "-" leaves the mask at 0, which releases every arrow.
    if (arg != "-") {
      // Blanks between letters are skipped, and a repeated letter sets the same bit again.
      for (const char k : arg) {
        switch (k) {
          case ' ':
          case '\t':
            break;
          case 'U':
            c.number |= Command::kUp;
            break;
          case 'D':
            c.number |= Command::kDown;
            break;
          case 'L':
            c.number |= Command::kLeft;
            break;
          case 'R':
            c.number |= Command::kRight;
            break;
          default:
            Fail("hold: unknown key " + Quote(std::string_view(&k, 1)) + " (use U D L R or -)");
        }
      }
    }
  } else if (verb == "shot") {
    c.kind = Command::Shot;
    if (arg.empty()) Fail("shot needs a file name");
    // The name is checked here, so a bad shot name fails the whole script before any of it runs.
    if (const std::string problem = ShotNameProblem(arg); !problem.empty()) {
      Fail("shot " + Quote(arg) + ": " + problem);
    }
    c.text = arg;
  } else if (verb == "fire") {
    c.kind = Command::Fire;
    c.number = number(limits_.max_ticks, "a count of handlers");
  } else if (verb == "late") {
    c.kind = Command::Late;
    c.number = number(limits_.max_micros, "microseconds");
  } else if (verb == "after") {
    c.kind = Command::After;
    c.number = number(limits_.max_micros, "microseconds");
  } else if (verb == "down") {
    c.kind = Command::Down;
    const auto space2 = arg.find_first_of(" \t");
    const std::string_view code = arg.substr(0, space2);
    const std::string_view shift = space2 == std::string_view::npos ? "" : Trim(arg.substr(space2));
    const std::int64_t k = Digits(code, limits_.max_key);
    // A missing shift leaves empty text, which Digits rejects, so down needs both numbers.
    const std::int64_t s = Digits(shift, 7);
    if (k < 0 || s < 0) {
      Fail("expected a key code and a shift state 0-7, got " + Quote(arg));
    }
    // Packs both values into one number: "down 37 1" stores 293.
    c.number = k + 256 * s;
  } else if (verb == "press" || verb == "release") {
    c.kind = verb == "press" ? Command::Press : Command::Release;
    c.number = number(limits_.max_key, "a key code");
  } else {
    Fail("unknown command " + Quote(verb));
  }
  Count(c);
  script_.commands.Add(c);
}

// Keeps the script within what it may ask for as a whole.
void ScriptReader::Count(const Command& c) {
  switch (c.kind) {
    case Command::Wait:
      total_us_ += c.number * 1000;
      break;
    case Command::Ticks:
    case Command::Fire:
      // Each tick or handler counts kTickMs, so fire 3 adds 30000 microseconds.
      total_us_ += c.number * kTickMs * 1000;
      break;
    case Command::Late:
    case Command::After:
      total_us_ += c.number;
      break;
    default:
      break;
  }
  // Rounds up to whole milliseconds: 1500 microseconds gives 2. The limit is checked after every
  // command, so the running total cannot grow past it plus a single command's maximum.
  script_.total_ms = (total_us_ + 999) / 1000;
  if (script_.total_ms > limits_.max_total_ms) {
    Fail("the script's waits and ticks come to more than " + std::to_string(limits_.max_total_ms) +
         " ms (a tick counts " + std::to_string(kTickMs) + " ms)");
  }
  // The && means the shot count rises only for Shot commands.
  if (c.kind == Command::Shot && ++script_.shots > limits_.max_shots) {
    Fail("more than " + std::to_string(limits_.max_shots) + " shots in one script");
  }
}

Script ParseScript(std::string_view text, const Limits& limits) {
  ScriptReader reader(limits);
  reader.Feed(text);
  return reader.Finish();
}

}  // namespace replay
