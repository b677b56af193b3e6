#include "game/trace.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "game/state.h"
#include "platform/platform.h"

namespace replay {
namespace {

using namespace nomlet;

// Appends JSON members to a line; the first member of an object opens it with '{'.
class Line {
 public:
  explicit Line(std::string& out) : out_(out) {}
  void Open() { out_ += '{', first_ = true; }
  void Close() { out_ += '}', first_ = false; }
  void Key(const char* name) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += name;
    out_ += "\":";
  }
  void Num(const char* name, std::int64_t v) {
    Key(name);
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    out_.append(digits, r.ptr);
  }
  void Bool(const char* name, bool v) {
    Key(name);
    out_ += v ? "true" : "false";
  }
  void Str(const std::string& s) {
    out_ += '"';
    for (const char c : s) {
      if (c == '"' || c == '\\') out_ += '\\';
      if (static_cast<unsigned char>(c) < 0x20) {
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\u%04x", c);
        out_ += esc;
        continue;
      }
      out_ += c;
    }
    out_ += '"';
  }
  void Raw(char c) { out_ += c; }
  void StartArray(const char* name) {
    Key(name);
    out_ += '[';
  }
  void EndArray() { out_ += ']', first_ = false; }

 private:
  std::string& out_;
  bool first_ = true;
};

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
template <typename Table>
void WriteArray(Line& l, const char* name, const Table& table) {
  l.StartArray(name);
  for (int i = Table::first; i <= Table::last; ++i) {
    if (i != Table::first) l.Raw(',');
    Write(l, table[i]);
  }
  l.EndArray();
}

}  // namespace

void TraceWriter::Tick(std::int64_t n, const plat::SoundEvent* cues,
                       std::size_t cue_count) {
  Line l(buf_);
  l.Open();
  l.Num("n", n);
  l.Key("Player");
  Write(l, Player);
  WriteArray(l, "SavedPlayers", SavedPlayers);
  WriteArray(l, "Ghosts", Ghosts);
  WriteArray(l, "Sprites", Sprites);
  l.Key("Settings");
  Write(l, Settings);
  l.StartArray("cues");
  for (std::size_t i = 0; i < cue_count; ++i) {
    if (i) l.Raw(',');
    l.Raw('[');
    l.Str(cues[i].cue);
    l.Raw(',');
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, cues[i].flags);
    buf_.append(digits, r.ptr);
    l.Raw(']');
  }
  l.EndArray();
  l.Close();
  buf_ += '\n';
  if (buf_.size() >= kFlushAt) Flush();
}

bool TraceWriter::WriteOut() {
  const bool written = std::fwrite(buf_.data(), 1, buf_.size(), out_) == buf_.size();
  buf_.clear();
  return written && std::fflush(out_) == 0;
}

void TraceWriter::Flush() {
  errno = 0;
  if (!WriteOut()) {
    throw plat::FatalError(std::string("cannot write the trace: ") +
                           (errno ? std::strerror(errno) : "the output failed"));
  }
}

}  // namespace replay
