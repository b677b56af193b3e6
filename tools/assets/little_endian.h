// Little-endian integers for the headers of the files the generator writes.
#pragma once

#include <cstdint>
#include <string>

namespace nomlet::art {

inline void Put16(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 255);
  out += static_cast<char>((v >> 8) & 255);
}

inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace nomlet::art
