// The cabinet's keys: coins, starting a game, the operator settings, and Esc.
#pragma once

#include <cstdint>

namespace nomlet {

void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
[[noreturn]] void QuitGame();

}  // namespace nomlet
