/*
 * Starts each test with fresh records and the form running headless against the asset directory.
 * The helpers then drive the game by running its timers one at a time. They count only firings of
 * tmrKeyBoard as game ticks.
 */
#include "support/game_fixture.h"

#include "platform/platform.h"

namespace nomlet::testing {

void GameTest::SetUp() {
  ResetRecords();
  plat::headless::SetAppPath(NOMLET_ASSET_DIR);
  plat::headless::Start(frmNomlet);
}

int GameTest::Ticks(int n) {
  int done = 0;
  while (done < n && Settings.Running) {
    // INT64_MAX lets the next timer run whenever it is due; a null result means no timer is left.
    plat::Timer* t = plat::headless::Step(INT64_MAX);
    if (!t) break;
    if (t == &frmNomlet.tmrKeyBoard) ++done;
  }
  return done;
}

void GameTest::UntilPlay() {
  while (Settings.Running && !frmNomlet.tmrKeyBoard.Enabled()) {
    if (!plat::headless::Step(INT64_MAX)) break;
  }
}

void GameTest::StartPlaying(int players) {
  for (int i = 0; i < players; ++i) Key('I');
  // One 'I' per player comes first; 2 starts a two-player game, any other count a one-player one.
  Key(players == 2 ? '2' : '1');
  UntilPlay();
}

void GameTest::StartInCountdown() {
  Key('I');
  Key('1');
  plat::headless::ClearSounds();
}

std::vector<std::string> GameTest::Cues() {
  std::vector<std::string> cues;
  for (const auto& s : plat::headless::Sounds()) cues.push_back(s.cue);
  return cues;
}

}  // namespace nomlet::testing
