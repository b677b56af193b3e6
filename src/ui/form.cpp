/*
 * Builds the main window's controls and runs the attract screen's timed effects. InitControls
 * gives each control its place, look, text and timer period, and Form_Load calls it before letting
 * the window appear and then calling SetStartupValues. The timer callbacks and ShowCredits are
 * free functions that all work on the single frmNomlet: one blinks the insert-coin line, one
 * recolours the banner, and ShowCredits rewrites the coin lines from Settings.Credits.
 */
#include "ui/form.h"

#include <string>

#include "game/keyboard.h"
#include "game/rounds.h"
#include "game/state.h"
#include "game/tick.h"
#include "platform/platform.h"
#include "ui/builtin_maze.h"

namespace nomlet {
namespace {

using plat::Align;
using plat::Rgb;

constexpr plat::Pixel kBlack = Rgb(0, 0, 0);
constexpr plat::Pixel kWhite = Rgb(255, 255, 255);
constexpr plat::Pixel kYellow = Rgb(255, 255, 0);
// Pixel heights are points times 96 / 72: 18 × 96 / 72 = 24 and 8.25 × 96 / 72 = 11.
constexpr int kTahoma18 = 24;   // 18 pt at 96 dpi
constexpr int kTahoma825 = 11;  // 8.25 pt at 96 dpi

// Differs from SeeThrough only in the third field, false here, and in letting the alignment and
// size vary.
plat::Label::Look Text(plat::Pixel fore, Align align, int px = kTahoma18) {
  return {fore, kBlack, false, align, px};
}

plat::Label::Look SeeThrough(plat::Pixel fore) {
  return {fore, kBlack, true, Align::Center, kTahoma18};
}

}  // namespace

FrmNomlet::FrmNomlet() {
  boxes = {&pctScreen, &pctBack, &pctTiles, &pctpicture, &pctStats};
  labels = {&lblPlayer, &lblReady,  &lblKeys, &lblSpeed,   &lblPlayers, &lblCoins, &lblGlimmo,
            &lblTitle,  &lblInsert, &Label3,  &lblHiscore, &lblScore,   &Label1};
  timers = {&tmrReady, &tmrGlimmo, &tmrFlash, &tmrKeyBoard};
}

void FrmNomlet::InitControls() {
  // clang-format off
  pctScreen.Design(this, {0, 28, 448, 495}, Rgb(128, 0, 128), false);
  pctScreen.SetPicture(BuiltInMazePicture());
  // The two labels with pctScreen as parent are placed inside the playfield; the ones given
  // nullptr sit on the window itself.
  lblPlayer.Design(this, &pctScreen, {140, 312, 169, 33}, SeeThrough(kYellow), true, "");
  lblReady.Design(this, &pctScreen, {140, 264, 169, 33}, SeeThrough(kYellow), true, "");
  // tmrReady and tmrKeyBoard start stopped, tmrGlimmo and tmrFlash running, so the banner and
  // insert-coin line animate from the start.
  tmrReady.Design(500, false, [] { tmrReady_Timer(); });
  tmrGlimmo.Design(100, true, [] { tmrGlimmo_Timer(); });
  tmrFlash.Design(500, true, [] { tmrFlash_Timer(); });
  pctBack.Design(this, {688, 300, 32, 192}, Rgb(128, 64, 64), false);
  tmrKeyBoard.Design(10, false, [] { tmrKeyBoard_Timer(); });
  pctTiles.Design(this, {480, 24, 0, 0}, kBlack, false, /*auto_size=*/true);
  pctpicture.Design(this, {448, 24, 448, 495}, Rgb(0, 0, 128), false);
  pctStats.Design(this, {0, 520, 448, 32}, kBlack, true);
  // 15 pixels into pctStats, whose top is at 520, puts the help text at window row 535.
  lblKeys.Design(this, &pctStats, {0, 15, 444, 13}, Text(Rgb(192, 192, 192), Align::Center, kTahoma825), true, kKeyHelp);
  lblSpeed.Design(this, nullptr, {4, 152, 441, 29}, Text(Rgb(0, 0, 255), Align::Center), true, "一般速度");
  lblPlayers.Design(this, nullptr, {4, 328, 441, 29}, Text(kWhite, Align::Center), true, "");
  lblCoins.Design(this, nullptr, {4, 468, 441, 25}, Text(kWhite, Align::Center), true, "0 币");
  lblGlimmo.Design(this, nullptr, {4, 248, 441, 29}, Text(kWhite, Align::Center), true, "经典啃珠珠游戏");
  lblTitle.Design(this, nullptr, {4, 68, 441, 29}, Text(kYellow, Align::Center), true, "啃珠珠游戏V1.1");
  lblInsert.Design(this, nullptr, {4, 404, 441, 29}, Text(kWhite, Align::Center), true, kInsertCoin);
  Label3.Design(this, nullptr, {4, 0, 81, 25}, Text(kWhite, Align::Right), true, "得分");
  lblHiscore.Design(this, nullptr, {232, 0, 97, 25}, Text(kWhite, Align::Right), true, "0");
  lblScore.Design(this, nullptr, {96, 0, 97, 25}, Text(kWhite, Align::Left), true, "0");
  Label1.Design(this, nullptr, {332, 0, 113, 25}, Text(kWhite, Align::Right), true, "最高分");
  // clang-format on
  InsertBlink = false;
  ReadyTicks = 0;
}

void FrmNomlet::Form_Load() {
  InitControls();
  // The window is on screen once pending events have run.
  plat::DoEvents();
  SetStartupValues();
}

void FrmNomlet::Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) {
  nomlet::Form_KeyDown(KeyCode, Shift);
}

void ShowCredits() {
  FrmNomlet& f = frmNomlet;
  // 0 clears the players line, 1 shows the one-player text and any higher count the two-player
  // one.
  f.lblCoins.SetCaption(std::to_string(Settings.Credits) + " 币");
  if (Settings.Credits == 0) {
    f.lblPlayers.SetCaption("");
  } else if (Settings.Credits == 1) {
    f.lblPlayers.SetCaption("1个玩家");
  } else {
    f.lblPlayers.SetCaption("2个玩家");
  }
}

void tmrFlash_Timer() {
  FrmNomlet& f = frmNomlet;
  f.InsertBlink = !f.InsertBlink;
  f.lblInsert.SetForeColor(f.InsertBlink ? kBlack : kWhite);
}

void tmrGlimmo_Timer() {
  // Separate draws fix the order red, green, blue, which one argument list would leave
  // unspecified; 0.5 scales to 127.5 and rounds half to even to 128.
  const double r1 = plat::Rnd();
  const double r2 = plat::Rnd();
  const double r3 = plat::Rnd();
  frmNomlet.lblGlimmo.SetForeColor(Rgb(plat::RoundHalfEven(r1 * 255), plat::RoundHalfEven(r2 * 255),
                                       plat::RoundHalfEven(r3 * 255)));
}

}  // namespace nomlet
