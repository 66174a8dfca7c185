// The seven round layouts, as data.
#pragma once

#include "puzzle/board.h"

constexpr int ラウンド数 = 7;

struct 配置 {
  int 列;
  int 行;
  int 駒;
};

struct ラウンド配置 {
  int 終点X;
  int 終点Y;
  int 駒数;
  配置 駒[21];  // in the order they are placed
};

// Indexed by round number - 1.
extern const ラウンド配置 ラウンド表[ラウンド数];

// Lays round IN_ラウンド out: board reset, goal, pieces, region. A number
// outside 1 to 7 places nothing and keeps the old goal.
void 画面設定(盤データ& 盤, int IN_ラウンド);
