// A script's commands, kept compactly: a recording of hours of play is millions of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace replay {

struct Command {
  // The first five are for scripts written by hand; the rest are what recordings of live
  // sessions are made of (see script.h).
  enum Kind : std::uint8_t {
    Key,
    Hold,
    Wait,
    Ticks,
    Shot,
    Fire,
    Late,
    After,
    Down,
    Press,
    Release
  };
  // The arrows of a hold, as bits of `number`.
  static constexpr std::int64_t kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

  Kind kind = Key;
  // Key code, arrows held, milliseconds, ticks, handlers or microseconds; for Down the key
  // code plus 256 times the shift state. Never negative.
  std::int64_t number = 0;
  std::string_view text;  // shot: the file name
  std::int64_t line = 0;  // where it stands in the script, counted from 1
};

// Commands in the order added, each in a few bytes: its kind, the lines since the one
// before, its number and its text, the numbers in 7-bit groups. A command never takes more
// bytes here than its line of script did.
class CommandList {
 public:
  class Iterator {
   public:
    const Command& operator*() const { return command_; }
    const Command* operator->() const { return &command_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class CommandList;
    Iterator(const char* at, const char* end);
    void Decode();

    const char* at_;    // the start of command_
    const char* next_;  // the command after it
    const char* end_;
    Command command_;
  };

  // Adds a command standing on a later line than the last one added.
  void Add(const Command& c);
  // Gives back the room kept for more commands.
  void ShrinkToFit() { bytes_.shrink_to_fit(); }

  Iterator begin() const { return {bytes_.data(), bytes_.data() + bytes_.size()}; }
  Iterator end() const { return {bytes_.data() + bytes_.size(), bytes_.data() + bytes_.size()}; }
  std::size_t Count() const { return count_; }
  std::size_t Bytes() const { return bytes_.size(); }

 private:
  std::string bytes_;
  std::size_t count_ = 0;
  std::int64_t last_line_ = 0;
};

}  // namespace replay
