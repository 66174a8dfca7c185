// Round commands of the menu, the restart, the round start itself and the
// progression after a clear.
#include <string>

#include "game/form1.h"
#include "puzzle/layouts.h"
#include "shell/menu.h"
#include "view/kinds.h"
#include "view/palette.h"
#include "view/primitives.h"
#include "view/scene.h"
#include "view/transitions.h"

void Form1::ラウンド設定(int IN_ラウンド) {
  const int 開いている = IN_ラウンド >= 1 && IN_ラウンド <= 10 && ラウンド許可[IN_ラウンド] != 0;
  if (!開いている) {
    描画_人物(CHUI);
    画面.message_box("できません", "ROUND " + std::to_string(IN_ラウンド));
  } else {
    現在ラウンド = IN_ラウンド;
    消去全駒_出現全桝(画面, 盤);
    ラウンド設定_チェック(IN_ラウンド);
    画面設定(盤, IN_ラウンド);
    初期設定();
    出現全駒_消去全桝(画面, 盤);
    初期化_全桝輪郭(画面, 盤);
    描画_桝輪郭(画面, 終点色, 盤.終点X, 盤.終点Y);
    描画_レベル(画面, IN_ラウンド);
  }
  描画_人物(WIN);
}

void Form1::ラウンド設定_チェック(int IN_ラウンド) {
  constexpr int 項目[ラウンド数] = {ROUND1, ROUND2, ROUND3, ROUND4, ROUND5, ROUND6, ROUND7};
  if (IN_ラウンド >= 1 && IN_ラウンド <= ラウンド数) 画面.set_check(項目[IN_ラウンド - 1]);
}

void Form1::ROUND1_Click() {
  if (ゲーム中 != 0) {
    他ラウンド_Click(1);
    return;
  }
  // The first start of a game: no closing transition, figure or sound.
  ゲーム中 = 1;
  現在ラウンド = 1;
  ラウンド設定_チェック(1);
  画面設定(盤, 1);
  初期設定();
  出現全駒_消去全桝(画面, 盤);
  初期化_全桝輪郭(画面, 盤);
  描画_桝輪郭(画面, 終点色, 盤.終点X, 盤.終点Y);
  描画_レベル(画面, 1);
}

void Form1::ROUND2_Click() {
  他ラウンド_Click(2);
}
void Form1::ROUND3_Click() {
  他ラウンド_Click(3);
}
void Form1::ROUND4_Click() {
  他ラウンド_Click(4);
}
void Form1::ROUND5_Click() {
  他ラウンド_Click(5);
}
void Form1::ROUND6_Click() {
  他ラウンド_Click(6);
}
void Form1::ROUND7_Click() {
  他ラウンド_Click(7);
}

// The sound follows a refusal too, once its box is closed.
void Form1::他ラウンド_Click(int IN_ラウンド) {
  ラウンド設定(IN_ラウンド);
  音響("駒打音");
}

void Form1::STOP_Click() {
  if (ゲーム中 == 0) {
    描画_人物(CHUI);
    音響("禁止");
    画面.message_box("『GAME』→『ｽﾀｰﾄ』してください", "開始");
    描画_人物(WIN);
    return;
  }
  他ラウンド_Click(現在ラウンド);
}

void Form1::クリア後進行() {
  const int 次 = 現在ラウンド + 1;
  if (次 >= 2 && 次 <= ラウンド数) {
    ラウンド許可[次] = 1;
    他ラウンド_Click(次);
    return;
  }
  // Round 7 cleared: its last position and the figure VIC stay.
  ゲーム中 = 0;
  画面.message_box("GOOD！ 全問クリアです！", "おしまい");
}
