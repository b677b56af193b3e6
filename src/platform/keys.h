// The arrow keys' state for the asynchronous key query: held now, or pressed since the
// last query of that key.
#pragma once

#include <array>
#include <cstdint>

namespace plat {

// A key's state for the query: held now, and pressed since the last query of it.
struct KeyState {
  bool held = false;
  bool pressed = false;
  bool operator==(const KeyState&) const = default;
};

class KeyLatch {
 public:
  void Press(int vk);    // a key-down, automatic repeats included
  void Release(int vk);  // a key-up
  std::int16_t Query(int vk);
  KeyState State(int vk) const {
    return InRange(vk) ? KeyState{held_[vk], pressed_[vk]} : KeyState{};
  }
  void Reset();

 private:
  static bool InRange(int vk) { return vk >= 0 && vk < 256; }
  std::array<bool, 256> held_{};
  std::array<bool, 256> pressed_{};
};

}  // namespace plat
