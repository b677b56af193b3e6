// A random player for the soak: coins, starts, setting switches between games, and arrows
// held and changed at random moments, sometimes steering for the nearest pill so that
// levels get cleared too.
#pragma once

#include <cstdint>
#include <random>

namespace soak {

struct DriverFigures {
  std::int64_t key_downs = 0;
  std::int64_t arrow_changes = 0;
  std::int64_t games = 0;
  std::int64_t two_player_games = 0;
};

class Driver {
 public:
  explicit Driver(std::uint64_t seed) : random_(seed) {}

  // Acts (or not) at this moment of the run; called before every event.
  void Act();

  const DriverFigures& figures() const { return figures_; }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  void Press(int code);
  void HoldOnly(int vk);  // 0 lets go of every arrow
  void ActBetweenGames();
  void ActInGame();
  int DirectionToNearestPill() const;

  std::mt19937_64 random_;
  DriverFigures figures_;
  bool steering_ = false;  // this game follows the pills
  bool was_running_ = false;
};

}  // namespace soak
