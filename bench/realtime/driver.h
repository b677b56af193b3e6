// The unattended player: runs on its own thread beside the window's loop, presses keys
// through the backend's event queue as a person would, and gathers the figures.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "figures.h"
#include "probe.h"

namespace realtime {

struct DriverSettings {
  double attract_seconds = 10;        // of the attract screen measured for CPU time
  double play_seconds = 30;           // of play with the tick running
  int coin_presses = 20;              // key-to-frame samples of the coin key
  int arrow_presses = 100;            // key-to-frame samples of arrow keys at cell centres
  std::int64_t process_start_ns = 0;  // CLOCK_MONOTONIC when the process was started
  std::string log_path;               // where to write every tick, frame and key, if set
};

// The stages of a run, as the probe tags the ticks.
enum Stage { kBeforePlay = 0, kPlay = 1, kArrowKeys = 2 };

class Driver {
 public:
  Driver(Probe& probe, const DriverSettings& settings) : probe_(probe), settings_(settings) {}

  // Plays the whole run and gives its figures; does not end the program.
  Figures Run();

 private:
  void Press(int vk);
  void Hold(int vk);  // releases the key held before, if any; 0 holds none
  void KeepPlaying(const GameSnapshot& s);
  void MeasureAttract(Figures& f);
  void PressCoins();
  void Play();
  void PressArrows();

  Probe& probe_;
  DriverSettings settings_;
  std::mt19937 random_{20240613};
  int held_ = 0;
  std::vector<KeySample> coin_samples_, arrow_samples_;
};

}  // namespace realtime
