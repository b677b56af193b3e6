// The trace: after every game tick, one JSON object on one line with the game's records and
// the sounds started during that tick.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace replay {

class TraceWriter {
 public:
  explicit TraceWriter(std::FILE* out) : out_(out), buf_(kFlushAt + 8192) {}
  // Writes out what is left, as far as it can: the lines before a failure still help.
  ~TraceWriter() { WriteOut(); }

  // Writes the line for game tick n with the cues started during it.
  void Tick(std::int64_t n, const plat::SoundEvent* cues, std::size_t cue_count);
  // Writes out every line so far; throws plat::FatalError saying why when they cannot be.
  void Flush();

 private:
  // The text last written for some records that seldom change, and the records' bytes then.
  struct Repeat {
    std::vector<unsigned char> records;
    std::string text;
  };

  bool WriteOut();

  static constexpr std::size_t kFlushAt = 1 << 16;
  std::FILE* out_;
  std::vector<char> buf_;  // the lines not yet written: the first used_ bytes
  std::size_t used_ = 0;
  Repeat saved_players_, settings_;
};

}  // namespace replay
