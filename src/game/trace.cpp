/*
 * Writes one JSON line per game tick into a growing buffer, holding the player, saved players,
 * ghosts, sprites, settings and that tick's sound cues. The buffer goes to the output file once it
 * holds kFlushAt bytes or more. Tick sizes the room for a line before writing it, and Line then
 * writes through a bare pointer with no checks. WriteOrRepeat keeps the last bytes and text of
 * SavedPlayers and of Settings, and copies the old text whenever the bytes match.
 */
#include "game/trace.h"

#include <cerrno>
#include <cstring>

#include "game/state.h"
#include "platform/platform.h"

namespace replay {
namespace {

using namespace nomlet;

// The longest line without its cues: every member at its widest number, with room to spare.
constexpr std::size_t kLineRoom = 4096;
// A cue's room beyond its name: each byte may become a six-byte escape, plus the flags.
constexpr std::size_t kCueRoom = 32;

// "00" to "99", for writing two digits at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes JSON members into room made beforehand (see TraceWriter::Tick); the first member
// of an object opens it with '{'. Names are literals, so their lengths are known here.
class Line {
 public:
  // The pointer points into the writer's buffer; Line does not own it.
  explicit Line(char* at) : at_(at) {}
  char* End() const { return at_; }

  // first_ keeps a comma off the object's first member.
  void Open() { *at_++ = '{', first_ = true; }
  // After a closed object, the next member of the outer object needs a comma.
  void Close() { *at_++ = '}', first_ = false; }
  template <std::size_t N>
  void Key(const char (&name)[N]) {
    if (!first_) *at_++ = ',';
    first_ = false;
    *at_++ = '"';
    // N - 1 leaves out the literal's terminating NUL.
    std::memcpy(at_, name, N - 1);
    at_ += N - 1;
    *at_++ = '"';
    *at_++ = ':';
  }
  template <std::size_t N>
  void Num(const char (&name)[N], std::int64_t v) {
    Key(name);
    Digits(v);
  }
  template <std::size_t N>
  void Bool(const char (&name)[N], bool v) {
    Key(name);
    if (v) {
      std::memcpy(at_, "true", 4), at_ += 4;
    } else {
      std::memcpy(at_, "false", 5), at_ += 5;
    }
  }
  void Str(const std::string& s) {
    *at_++ = '"';
    for (const char c : s) {
      if (c == '"' || c == '\\') *at_++ = '\\';
      if (static_cast<unsigned char>(c) < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::memcpy(at_, "\\u00", 4);
        at_[4] = kHex[(c >> 4) & 0xF];
        at_[5] = kHex[c & 0xF];
        at_ += 6;
        continue;
      }
      *at_++ = c;
    }
    *at_++ = '"';
  }
  void Raw(char c) { *at_++ = c; }
  // Text written before by this class, whole members and objects.
  void Again(const std::string& text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
    // The copied text is whole members, so the next member needs a comma.
    first_ = false;
  }
  template <std::size_t N>
  void StartArray(const char (&name)[N]) {
    Key(name);
    *at_++ = '[';
  }
  void EndArray() { *at_++ = ']', first_ = false; }

  // The decimal digits of v, with a '-' before a negative one.
  void Digits(std::int64_t v) {
    std::uint64_t u = static_cast<std::uint64_t>(v);
    if (v < 0) {
      *at_++ = '-';
      // Negation in unsigned arithmetic also covers the most negative int64, where -v would
      // overflow. For example, -5 writes '-' and then 5.
      u = 0 - u;
    }
    if (u < 10) {
      *at_++ = static_cast<char>('0' + u);
      return;
    }
    // Twenty places fit the largest 64-bit value, which has 20 digits.
    char digits[20];
    char* p = digits + sizeof digits;
    // Digits are filled from the right, two at a time. For 12345 this writes "45", then "23", then
    // the single '1'.
    while (u >= 100) {
      p -= 2;
      std::memcpy(p, kDigitPairs + 2 * (u % 100), 2);
      u /= 100;
    }
    if (u >= 10) {
      p -= 2;
      std::memcpy(p, kDigitPairs + 2 * u, 2);
    } else {
      *--p = static_cast<char>('0' + u);
    }
    const auto n = static_cast<std::size_t>(digits + sizeof digits - p);
    std::memcpy(at_, p, n);
    at_ += n;
  }

 private:
  char* at_;
  bool first_ = true;
};
// Members follow the order of the struct's fields, under the same names.
void Write(Line& l, const PlayerState& p) {
  l.Open();
  l.Bool("FruitShown", p.FruitShown);
  l.Bool("FruitGone", p.FruitGone);
  l.Bool("Dying", p.Dying);
  l.Bool("AtePill", p.AtePill);
  l.Bool("Fresh", p.Fresh);
  l.Num("Score", p.Score);
  l.Num("Ticks", p.Ticks);
  l.Num("X", p.X);
  l.Num("Y", p.Y);
  l.Num("Lives", p.Lives);
  l.Num("Dir", p.Dir);
  l.Num("Phase", p.Phase);
  l.Num("Speed", p.Speed);
  l.Num("Level", p.Level);
  l.Num("GhostChain", p.GhostChain);
  l.Num("FlashCount", p.FlashCount);
  l.Num("PillsLeft", p.PillsLeft);
  l.Num("Frame", p.Frame);
  l.Num("FrameStep", p.FrameStep);
  l.Num("FrameTicks", p.FrameTicks);
  l.Close();
}

void Write(Line& l, const GhostState& g) {
  l.Open();
  l.Bool("Released", g.Released);
  l.Bool("Eaten", g.Eaten);
  l.Num("X", g.X);
  l.Num("Y", g.Y);
  l.Num("Dir", g.Dir);
  l.Num("Phase", g.Phase);
  l.Num("HousePasses", g.HousePasses);
  l.Num("Speed", g.Speed);
  l.Num("Fright", g.Fright);
  l.Num("MoveToggle", g.MoveToggle);
  l.Close();
}

void Write(Line& l, const SpriteSlot& s) {
  l.Open();
  l.Num("OldX", s.OldX);
  l.Num("OldY", s.OldY);
  l.Num("X", s.X);
  l.Num("Y", s.Y);
  l.Num("SrcX", s.SrcX);
  l.Num("SrcY", s.SrcY);
  l.Close();
}

void Write(Line& l, const GameSettings& s) {
  l.Open();
  l.Bool("NewStyle", s.NewStyle);
  l.Num("HiScore", s.HiScore);
  l.Num("Credits", s.Credits);
  l.Num("Players", s.Players);
  l.Num("CurrentPlayer", s.CurrentPlayer);
  l.Num("Speed", s.Speed);
  l.Bool("Running", s.Running);
  l.Close();
}

// "name":[item,item,...] for items first..last of an indexed table.
template <typename Table, std::size_t N>
void WriteArray(Line& l, const char (&name)[N], const Table& table) {
  l.StartArray(name);
  for (int i = Table::first; i <= Table::last; ++i) {
    if (i != Table::first) l.Raw(',');
    Write(l, table[i]);
  }
  l.EndArray();
}

// Writes what `write` writes about `records`, or the text it wrote last time when the
// records are the same, byte for byte, as they were then.
template <typename Records, typename Repeat, typename WriteFn>
void WriteOrRepeat(Line& l, const Records& records, Repeat& last, WriteFn write) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&records);
  // On the first call nothing is stored, so the sizes differ and the records are written out.
  if (last.records.size() == sizeof records &&
      std::memcmp(last.records.data(), bytes, sizeof records) == 0) {
    l.Again(last.text);
    return;
  }
  // The text is taken from between the start and end pointers, so a later repeat copies exactly
  // the same bytes.
  char* const start = l.End();
  write();
  last.text.assign(start, l.End());
  last.records.assign(bytes, bytes + sizeof records);
}

}  // namespace

// Player, Ghosts and Sprites are written out in full on every tick. The cue names are the only
// part of a line whose length has no fixed bound.
void TraceWriter::Tick(std::int64_t n, const plat::SoundEvent* cues, std::size_t cue_count) {
  std::size_t room = kLineRoom;
  // Each cue adds six bytes for each byte of its name, plus 32. For example, "eatpill" adds 42 +
  // 32 = 74.
  for (std::size_t i = 0; i < cue_count; ++i) room += 6 * cues[i].cue.size() + kCueRoom;
  // The buffer only grows, and it keeps the used_ bytes of earlier ticks. The Line is made after
  // this because resizing can move the data.
  if (buf_.size() - used_ < room) buf_.resize(used_ + room);
  Line l(buf_.data() + used_);
  l.Open();
  l.Num("n", n);
  l.Key("Player");
  Write(l, Player);
  // The key is written inside the lambda, so a repeat copies the key along with the value.
  WriteOrRepeat(l, SavedPlayers, saved_players_,
                [&] { WriteArray(l, "SavedPlayers", SavedPlayers); });
  WriteArray(l, "Ghosts", Ghosts);
  WriteArray(l, "Sprites", Sprites);
  WriteOrRepeat(l, Settings, settings_, [&] {
    l.Key("Settings");
    Write(l, Settings);
  });
  l.StartArray("cues");
  for (std::size_t i = 0; i < cue_count; ++i) {
    if (i) l.Raw(',');
    l.Raw('[');
    l.Str(cues[i].cue);
    l.Raw(',');
    // Each cue is written as a pair: [name, flags].
    l.Digits(cues[i].flags);
    l.Raw(']');
  }
  l.EndArray();
  l.Close();
  l.Raw('\n');
  // Counts through the newline.
  used_ = static_cast<std::size_t>(l.End() - buf_.data());
  if (used_ >= kFlushAt) Flush();
}

bool TraceWriter::WriteOut() {
  const bool written = std::fwrite(buf_.data(), 1, used_, out_) == used_;
  // Cleared even when the write fails, so those buffered lines are dropped.
  used_ = 0;
  return written && std::fflush(out_) == 0;
}

void TraceWriter::Flush() {
  // Cleared so that an old errno value is not reported. If no call sets it, the message names only
  // the failure.
  errno = 0;
  if (!WriteOut()) {
    throw plat::FatalError(std::string("cannot write the trace: ") +
                           (errno ? std::strerror(errno) : "the output failed"));
  }
}

}  // namespace replay
