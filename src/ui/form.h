// The main window: every control of the game, the attract screen's animations and the
// credit lines.
#pragma once

#include <cstdint>

#include "platform/controls.h"

namespace nomlet {

class FrmNomlet : public plat::Form {
 public:
  FrmNomlet();

  void Form_Load() override;
  void Form_KeyDown(std::int16_t KeyCode, std::int16_t Shift) override;

  // Puts every control in its design-time state (position, look, text, timers).
  void InitControls();

  // Controls, in the window's order.
  plat::PictureBox pctScreen;
  plat::Label lblPlayer;
  plat::Label lblReady;
  plat::Timer tmrReady;
  plat::Timer tmrGlimmo;
  plat::Timer tmrFlash;
  plat::PictureBox pctBack;
  plat::Timer tmrKeyBoard;
  plat::PictureBox pctTiles;
  plat::PictureBox pctpicture;
  plat::PictureBox pctStats;
  plat::Label lblKeys;
  plat::Label lblSpeed;
  plat::Label lblPlayers;
  plat::Label lblCoins;
  plat::Label lblGlimmo;
  plat::Label lblTitle;
  plat::Label lblInsert;
  plat::Label Label3;
  plat::Label lblHiscore;
  plat::Label lblScore;
  plat::Label Label1;

  // Window variables.
  bool InsertBlink = false;     // blink state of the insert-coin line
  std::int32_t ReadyTicks = 0;  // half seconds of the READY countdown
};

inline FrmNomlet frmNomlet;

// The credit line and the players line, from the credits.
void ShowCredits();
void tmrFlash_Timer();
void tmrGlimmo_Timer();

// Texts of the window.
inline constexpr const char* kKeyHelp =
    "(I) 投币   (1) 单人游戏   (2) 双人游戏    (S) 速度   (Esc) 退出      主页：example.org/nomlet";
inline constexpr const char* kInsertCoin = "请投入游戏币(请按\"I\")";

}  // namespace nomlet
