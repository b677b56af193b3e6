#include <cmath>
#include <random>

#include "platform.h"

namespace plat {
namespace {
std::mt19937& Generator() {
  static std::mt19937 generator;  // default seed: the same sequence on every run
  return generator;
}
}  // namespace

double Rnd() {
  return static_cast<double>(Generator()()) / 4294967296.0;
}

void ResetRnd() {
  Generator().seed(std::mt19937::default_seed);
}

std::int32_t RoundHalfEven(double v) {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  return static_cast<std::int32_t>(std::nearbyint(v));
}

}  // namespace plat
