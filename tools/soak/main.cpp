// nomlet-soak [TICKS] [SEED]: plays the game on the headless backend with random keys for
// TICKS game ticks (default 1000000), checking after every event what must always hold of
// the game's records. Prints its figures; exits 1 at the first broken rule, naming it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver.h"
#include "game/state.h"
#include "invariants.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "ui/form.h"

namespace {

// strtoull would read "-5" as a huge value, so a leading '-' is refused. end == text catches empty
// or non-digit text, and a non-NUL *end catches trailing text such as "10k".
bool ParseCount(const char* text, std::uint64_t& out) {
  char* end = nullptr;
  out = std::strtoull(text, &end, 10);
  return end != text && *end == '\0' && text[0] != '-';
}

}  // namespace

int main(int argc, char** argv) {
  namespace hl = plat::headless;
  std::uint64_t ticks_wanted = 1000000;
  std::uint64_t seed = 1;
  // At most two arguments, each a whole decimal count; anything else is a usage error with exit 2.
  if (argc > 3 || (argc > 1 && !ParseCount(argv[1], ticks_wanted)) ||
      (argc > 2 && !ParseCount(argv[2], seed))) {
    std::fprintf(stderr, "usage: nomlet-soak [TICKS] [SEED]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  soak::Driver driver(seed);
  soak::InvariantChecker checker;
  std::uint64_t ticks = 0;
  std::int64_t events = 0;
  std::int64_t levels_cleared = 0;
  std::int64_t max_level = 0;
  std::int64_t max_score = 0;
  try {
    hl::Start(nomlet::frmNomlet);
    while (ticks < ticks_wanted) {
      driver.Act();
      std::string failure = checker.Check();  // key handlers have run
      // Read before the step, so a level that rises during it can be counted as cleared.
      const nomlet::Int level_before = nomlet::Player.Level;
      // INT64_MAX as the limit runs the next due timer however far off it is; nullptr means no
      // timer was left to run.
      const plat::Timer* t = hl::Step(INT64_MAX);
      // The driver never presses Esc, so the program ending itself counts as a broken rule.
      if (hl::Ended()) failure = "the program ended itself";
      if (t == nullptr && failure.empty()) failure = "no timer is left running";
      ++events;
      // events counts every timer that ran, while ticks counts only tmrKeyBoard, which is what
      // TICKS measures.
      if (t == &nomlet::frmNomlet.tmrKeyBoard) ++ticks;
      if (failure.empty()) failure = checker.Check();
      if (!failure.empty()) {
        std::fprintf(stderr, "nomlet-soak: after %llu ticks (seed %llu): %s\n",
                     static_cast<unsigned long long>(ticks), static_cast<unsigned long long>(seed),
                     failure.c_str());
        return 1;
      }
      // The level_before > 0 test keeps a rise from level 0 to level 1 from counting as a cleared
      // level.
      if (nomlet::Settings.Running && nomlet::Player.Level > level_before && level_before > 0) {
        ++levels_cleared;
      }
      if (nomlet::Player.Level > max_level) max_level = nomlet::Player.Level;
      if (nomlet::Player.Score > max_score) max_score = nomlet::Player.Score;
    }
  } catch (const plat::FatalError& e) {
    std::fprintf(stderr, "nomlet-soak: %s\n", e.what());
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const soak::DriverFigures& f = driver.figures();
  std::printf(
      "game ticks %llu, timer events %lld, invariant checks %lld, all held\n"
      "games %lld (two-player %lld), levels cleared %lld, highest level %lld, best score %lld\n"
      "key-downs %lld, arrow changes %lld, virtual time %.0f s, run time %.1f s (%.0f ticks/s)\n",
      static_cast<unsigned long long>(ticks), static_cast<long long>(events),
      static_cast<long long>(checker.checks()), static_cast<long long>(f.games),
      static_cast<long long>(f.two_player_games), static_cast<long long>(levels_cleared),
      static_cast<long long>(max_level), static_cast<long long>(max_score),
      static_cast<long long>(f.key_downs), static_cast<long long>(f.arrow_changes),
      static_cast<double>(hl::Time()) / 1e6, seconds, static_cast<double>(ticks) / seconds);
  return 0;
}
