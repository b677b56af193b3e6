/*
 * Packs commands into one byte string and decodes them back one at a time through the iterator.
 */
#include "script/commands.h"

namespace replay {
namespace {

// The kind's byte has this bit set when a text follows the number.
constexpr unsigned kHasText = 0x80;

// Low 7 bits first, with the high bit marking more to come, e.g. 300 becomes 0xAC 0x02.
void PutNumber(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    out += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  out += static_cast<char>(v);
}

std::uint64_t GetNumber(const char*& at) {
  std::uint64_t v = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    v |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return v;
  }
}

}  // namespace

void CommandList::Add(const Command& c) {
  const bool has_text = !c.text.empty();
  // Kinds stay below 0x80, so the text flag shares their byte.
  bytes_ += static_cast<char>(c.kind | (has_text ? kHasText : 0));
  // Only the line's distance from the previous command is stored; Add's precondition of a later
  // line keeps it non-negative.
  PutNumber(bytes_, static_cast<std::uint64_t>(c.line - last_line_));
  PutNumber(bytes_, static_cast<std::uint64_t>(c.number));
  if (has_text) {
    PutNumber(bytes_, c.text.size());
    bytes_ += c.text;
  }
  last_line_ = c.line;
  ++count_;
}

CommandList::Iterator::Iterator(const char* at, const char* end) : at_(at), next_(at), end_(end) {
  Decode();
}

CommandList::Iterator& CommandList::Iterator::operator++() {
  at_ = next_;
  Decode();
  return *this;
}

// At the end, command_ is left as it was; iterators compare by at_ alone.
void CommandList::Iterator::Decode() {
  if (next_ == end_) return;
  const auto kind = static_cast<unsigned char>(*next_++);
  command_.kind = static_cast<Command::Kind>(kind & ~kHasText);
  // Lines accumulate from deltas, so decoding must start at begin and go in order.
  command_.line += static_cast<std::int64_t>(GetNumber(next_));
  command_.number = static_cast<std::int64_t>(GetNumber(next_));
  command_.text = {};
  if (kind & kHasText) {
    const auto size = static_cast<std::size_t>(GetNumber(next_));
    // The text is a view into the list's bytes, valid until the list changes.
    command_.text = {next_, size};
    next_ += size;
  }
}

}  // namespace replay
