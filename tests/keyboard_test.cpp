/*
 * Drives the game through its keyboard handler with simulated key presses and checks settings,
 * form captions, sound cues and player state afterwards. Tests that loop over cases call SetUp()
 * again at the top of each pass, so every case starts from a fresh game, and SCOPED_TRACE labels
 * the failures of each pass. The tests rely on one order of calls: 'I' inserts a credit, '1' or
 * '2' then starts a game, and UntilPlay() waits past the countdown into play.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state.h"
#include "platform/platform.h"
#include "support/game_fixture.h"
#include "support/game_helpers.h"

namespace nomlet::testing {
namespace {

using Keyboard = GameTest;

// Key 27 is Esc. The first pass presses it during the countdown and the second after UntilPlay().
// In both, the headless platform must report the program ended, and a further Wait(5000) must
// leave Player.Ticks unchanged.
TEST_F(Keyboard, EscEndsTheProgramDuringTheCountdownAndDuringPlay) {
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "during play" : "during the countdown");
    // Running the fixture set-up again keeps the second pass from starting in the program the
    // first pass ended.
    SetUp();
    Key('I');
    Key('1');
    if (playing) UntilPlay();
    Key(27);
    EXPECT_TRUE(plat::headless::Ended());
    const Long ticks = Player.Ticks;
    Wait(5000);
    EXPECT_EQ(Player.Ticks, ticks);  // nothing runs any more
  }
}

// Each case presses E a number of times, and NewStyle flips on each press. Zero and two presses
// leave the new style and one press gives the old one. The title caption, tile sheet, maze picture
// and start tune must all follow that style.
TEST_F(Keyboard, ESwitchesThePictureSetUsedByTheNextGame) {
  struct Case {
    int presses;
    bool new_style;
    const char* title;
    const char* sheet;
    const char* maze;
    const char* tune;
  };
  const Case cases[] = {
      {0, true, "啃珠珠游戏V1.1", "/nomletpics.bmp", "/level1.bmp", "startMusic"},
      {1, false, "老玩法", "/nomletpicsold.bmp", "/levelold.bmp", "startMusicold"},
      {2, true, "新玩法", "/nomletpics.bmp", "/level1.bmp", "startMusic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.presses) + " presses of E");
    SetUp();
    for (int i = 0; i < c.presses; ++i) Key('E');
    EXPECT_EQ(Settings.NewStyle, c.new_style);
    EXPECT_EQ(form().lblTitle.Caption(), c.title);
    Key('I');
    // The credit plays its own cue, so sounds are cleared here and the last cue then comes only
    // from the game start.
    plat::headless::ClearSounds();
    Key('1');
    const std::string& dir = plat::AppPath();
    EXPECT_TRUE(SameImage(form().pctTiles.Surface(), plat::LoadPicture(dir + c.sheet)));
    // Only the top-left 448 by 495 region of the maze file is compared with the maze picture box.
    EXPECT_TRUE(SameImage(form().pctpicture.Surface(),
                          Crop(plat::LoadPicture(dir + c.maze), 0, 0, 448, 495)));
    // ASSERT stops the pass before back() would be called on an empty list.
    ASSERT_FALSE(Cues().empty());
    EXPECT_EQ(Cues().back(), c.tune);
  }
}

// Speed starts at 1 and steps 1, 2, 4, 1 on each S press, so four presses end at 2. A game started
// then gives the player and ghosts 1 to 4 speed 2. One tick then moves the player from the start X
// of 224 to 226.
TEST_F(Keyboard, SStepsTheSpeedOneTwoFourAndTheNextGameRunsAtIt) {
  const struct {
    int speed;
    const char* caption;
  } steps[] = {{2, "超快速度"}, {4, "疯狂速度"}, {1, "一般速度"}, {2, "超快速度"}};
  for (const auto& step : steps) {
    Key('S');
    EXPECT_EQ(Settings.Speed, step.speed);
    EXPECT_EQ(form().lblSpeed.Caption(), step.caption);
  }
  StartPlaying();
  EXPECT_EQ(Player.Speed, 2);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Ghosts[i].Speed, 2) << "ghost " << i;
  Ticks(1);
  EXPECT_EQ(Player.X, 226);
}

TEST_F(Keyboard, IAddsCreditsUpToNinetyNineAlsoDuringAGame) {
  // Credits stop at 99, and Cues() holds exactly 99 credit cues, so presses past the limit make no
  // sound.
  for (int i = 0; i < 120; ++i) Key('I');  // a held key repeats
  EXPECT_EQ(Settings.Credits, 99);
  EXPECT_EQ(form().lblCoins.Caption(), "99 币");
  // The players caption follows the credits: at two or more it shows the two-player line.
  EXPECT_EQ(form().lblPlayers.Caption(), "2个玩家");
  EXPECT_EQ(Cues(), std::vector<std::string>(99, "fruiteat"));

  // Three ticks into play one credit has been taken, leaving 98. Of the next two presses only the
  // first adds a credit and plays a cue, because the second meets the cap.
  Key('1');
  UntilPlay();
  Ticks(3);
  ASSERT_EQ(Settings.Credits, 98);
  plat::headless::ClearSounds();
  Key('I');
  Key('I');
  EXPECT_EQ(Settings.Credits, 99);
  EXPECT_EQ(form().lblCoins.Caption(), "99 币");
  EXPECT_EQ(Cues(), std::vector<std::string>{"fruiteat"});
  EXPECT_EQ(Player.Lives, 3);  // the game goes on
  EXPECT_TRUE(Settings.Running);
}

// Each case inserts credits and then presses a start key. '1' needs one credit and '2' needs two,
// and a start takes that many. The keypad codes 97 and 98 never start a game. The players caption
// reflects the credits left: empty at zero, the one-player line at one, and the two-player line at
// two or more.
TEST_F(Keyboard, StartKeysNeedEnoughCredits) {
  struct Case {
    int credits, key;
    bool starts;
    int players, credits_after;
    const char* players_line;
  };
  const Case cases[] = {
      {0, '1', false, 0, 0, ""},       {1, '2', false, 0, 1, "1个玩家"},
      {1, '1', true, 1, 0, ""},        {2, '2', true, 2, 0, ""},
      {3, '2', true, 2, 1, "1个玩家"}, {5, '1', true, 1, 4, "2个玩家"},
      {2, 97, false, 0, 2, "2个玩家"}, {2, 98, false, 0, 2, "2个玩家"},  // keypad 1 and 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.credits) + " credits, key " + std::to_string(c.key));
    SetUp();
    for (int i = 0; i < c.credits; ++i) Key('I');
    Key(c.key);
    EXPECT_EQ(Settings.Running, c.starts);
    // The play screen picture box is visible exactly when a game started.
    EXPECT_EQ(form().pctScreen.Visible(), c.starts);
    EXPECT_EQ(Settings.Players, c.players);
    EXPECT_EQ(Settings.Credits, c.credits_after);
    EXPECT_EQ(form().lblCoins.Caption(), std::to_string(c.credits_after) + " 币");
    EXPECT_EQ(form().lblPlayers.Caption(), c.players_line);
  }
}

// CurrentPlayer is set to 1 first, which shows that a two-player start resets it to 0. Player 2's
// saved state must equal a default PlayerState with only Lives 3 and Fresh set.
TEST_F(Keyboard, TwoPlayerKeyPreparesPlayerTwoAndStartsWithPlayerOne) {
  Settings.CurrentPlayer = 1;
  Key('I');
  Key('I');
  Key('2');
  EXPECT_EQ(Settings.CurrentPlayer, 0);
  PlayerState fresh2;
  fresh2.Lives = 3;
  fresh2.Fresh = true;
  EXPECT_TRUE(SavedPlayers[1] == fresh2);  // nothing else of player 2 is set yet
  EXPECT_EQ(Player.Lives, 3);
}

// Five credits and a one-player start leave four. E, S, 1 and 2 are then pressed during the
// countdown and again 20 ticks into play. None of them may change the style, speed, credits,
// players or player state, or play any sound.
TEST_F(Keyboard, ESAndTheStartKeysDoNothingDuringAGame) {
  for (int i = 0; i < 5; ++i) Key('I');
  Key('1');
  for (const bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "during play" : "during the countdown");
    if (playing) {
      UntilPlay();
      Ticks(20);
    }
    const PlayerState player = Player;
    plat::headless::ClearSounds();
    for (const int key : {int{'E'}, int{'S'}, int{'1'}, int{'2'}}) Key(key);
    EXPECT_TRUE(Settings.NewStyle);
    EXPECT_EQ(form().lblTitle.Caption(), "啃珠珠游戏V1.1");
    EXPECT_EQ(Settings.Speed, 1);
    EXPECT_EQ(form().lblSpeed.Caption(), "一般速度");
    EXPECT_EQ(Settings.Credits, 4);
    EXPECT_EQ(Settings.Players, 1);
    EXPECT_TRUE(Player == player);
    EXPECT_TRUE(Cues().empty());
  }
}

}  // namespace
}  // namespace nomlet::testing
