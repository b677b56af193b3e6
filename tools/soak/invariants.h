// What must hold of the game's records after every event of a run, checked by the soak.
#pragma once

#include <cstdint>
#include <string>

#include "game/state.h"

namespace soak {

// Remembers what the checks compare over time (the scores and the high score).
class InvariantChecker {
 public:
  // Checks the records as they are now; returns an empty string when all is well, or a line
  // saying which rule broke.
  std::string Check();

  std::int64_t checks() const { return checks_; }

 private:
  std::string CheckPlayer() const;
  std::string CheckGhost(int i) const;
  std::string CheckSettings() const;
  std::string CheckScores();

  std::int64_t checks_ = 0;
  bool was_running_ = false;
  int last_player_ = 0;
  nomlet::Long last_score_[2] = {0, 0};
  nomlet::Long last_hiscore_ = 0;
};

// The pills and power pills left in the maze.
int CountPills();

}  // namespace soak
