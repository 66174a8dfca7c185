// Start-up, the menu dispatch and the shell commands of the window.
#include "game/form1.h"

#include "shell/menu.h"
#include "view/geometry.h"
#include "view/kinds.h"
#include "view/palette.h"
#include "view/primitives.h"
#include "view/scene.h"

namespace {

// Where start-up puts the window, in twips.
constexpr float 窓上 = -60;
constexpr float 窓左 = -60;
constexpr float 窓幅 = 8500;
constexpr float 窓高 = 8000;

}  // namespace

void Form1::Form_Load() {
  現在ラウンド = 0;
  ゲーム中 = 0;
  画面.set_canvas_colour(パレット(盤色));
  盤リセット(盤);
  for (int& 許可 : ラウンド許可)
    許可 = 0;
  ラウンド許可[1] = 1;
  初期設定();

  描画_背景(画面, 4);
  描画_盤(画面, 盤);
  描画_桝_数値(画面);
  描画_人物(WIN);
  画面.paint_picture(pic::RABERU, 題名X, 題名Y);

  // A window already at the top edge keeps its place and size.
  if (画面.window_rect().top != 窓上) {
    画面.set_window_top(窓上);
    画面.set_window_left(窓左);
    画面.set_window_width(窓幅);
    画面.set_window_height(窓高);
  }
}

void Form1::初期設定() {
  選択状態 = 0;
}

void Form1::メニュー_Click(int 項目) {
  switch (項目) {
    case ROUND1:
      ROUND1_Click();
      break;
    case ROUND2:
      ROUND2_Click();
      break;
    case ROUND3:
      ROUND3_Click();
      break;
    case ROUND4:
      ROUND4_Click();
      break;
    case ROUND5:
      ROUND5_Click();
      break;
    case ROUND6:
      ROUND6_Click();
      break;
    case ROUND7:
      ROUND7_Click();
      break;
    case STOP:
      STOP_Click();
      break;
    case OWARI:
      OWARI_Click();
      break;
    case VER:
      VER_Click();
      break;
    default:  // the submenu parents and ids the menu does not hold
      break;
  }
}

void Form1::OWARI_Click() {
  画面.end_program();
}

void Form1::VER_Click() {
  音響("その他");
  画面.message_box("KOMAYUKI  Ver 1.0\n\n王将を赤い枠の終点桝まで運んでください。",
                   "バージョン情報");
}

void Form1::音響(const std::string& IN_音) {
  画面.play_sound(IN_音);
}

void Form1::描画_人物(int 絵種類) {
  描画_絵(画面, 絵種類, 絵X, 絵Y);
}

void Form1::拒否(const std::string& 案内, const std::string& 題名) {
  音響("禁止");
  描画_人物(CHUI);
  画面.message_box(案内, 題名);
  描画_人物(WIN);
}
