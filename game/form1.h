// The one window object: it owns the whole game state and holds the load,
// mouse and menu handlers. Backends call the handlers; everything the
// game shows or plays goes through the Platform it was given.
#pragma once

#include <string>

#include "puzzle/board.h"
#include "shell/platform.h"

// Mouse buttons as the backends deliver them.
constexpr int 左ボタン = 1;
constexpr int 右ボタン = 2;
constexpr int 中ボタン = 4;

struct 移動情報型 {
  int 移動元X = 0;
  int 移動元Y = 0;
  int 移動先X = 0;
  int 移動先Y = 0;
  int 移動駒種類 = 0;
};

class Form1 {
 public:
  explicit Form1(Platform& 画面) : 画面(画面) {}

  // Events.
  void Form_Load();
  void Form_MouseDown(int Button, int Shift, float X, float Y);
  void メニュー_Click(int 項目);  // ids of shell/menu.h; unknown ids do nothing

  // Menu handlers.
  void ROUND1_Click();
  void ROUND2_Click();
  void ROUND3_Click();
  void ROUND4_Click();
  void ROUND5_Click();
  void ROUND6_Click();
  void ROUND7_Click();
  void STOP_Click();
  void OWARI_Click();
  void VER_Click();

  // Round start and its check mark.
  void ラウンド設定(int IN_ラウンド);
  void ラウンド設定_チェック(int IN_ラウンド);
  void 初期設定();

  // Where a keyboard's cursor starts: on the selected piece, else on the
  // king. Answers 0 when neither is on the board.
  int カーソル起点(int* 列, int* 行) const;

  // State, plain and public: the backends never touch it, tests read it.
  盤データ 盤;
  int 選択状態 = 0;
  移動情報型 移動情報;
  int 現在ラウンド = 0;
  int ラウンド許可[11] = {};  // indexed 1 to 10
  int ゲーム中 = 0;

 private:
  void 音響(const std::string& IN_音);
  void クリア後進行();
  void 他ラウンド_Click(int IN_ラウンド);
  void 描画_人物(int 絵種類);  // the figure beside the board, at cell (12, 3)
  void 拒否(const std::string& 案内, const std::string& 題名);  // "禁止", CHUI, box, WIN

  Platform& 画面;
};
