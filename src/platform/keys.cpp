#include "keys.h"

namespace plat {

void KeyLatch::Press(int vk) {
  if (!InRange(vk)) return;
  held_[vk] = true;
  pressed_[vk] = true;
}

void KeyLatch::Release(int vk) {
  if (InRange(vk)) held_[vk] = false;
}

std::int16_t KeyLatch::Query(int vk) {
  if (!InRange(vk)) return 0;
  const bool down = held_[vk] || pressed_[vk];
  pressed_[vk] = false;
  // Like the classic query: the top bit for a key held now, the low bit for a press since.
  if (!down) return 0;
  return held_[vk] ? static_cast<std::int16_t>(-32767) : 1;
}

void KeyLatch::Reset() {
  held_.fill(false);
  pressed_.fill(false);
}

}  // namespace plat
