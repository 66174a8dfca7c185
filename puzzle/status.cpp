/*
 * A move changes the board in place, while the searches scan columns and rows from 1 and stop at
 * the first hit.
 */
#include "puzzle/status.h"

#include "puzzle/rules.h"

void 盤面更新(盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y, int 移動駒) {
  // Emptying the source first means that a move onto its own cell would still leave the piece
  // there.
  盤.盤面[移動元X][移動元Y] = KARA;
  盤.盤面[移動先X][移動先Y] = 移動駒;
}

int 終了チェック(const 盤データ& 盤) { return 盤.盤面[盤.終点X][盤.終点Y] == OU ? 1 : 0; }

int 調査_指定駒移動可能(const 盤データ& 盤, int IN_移動元X, int IN_移動元Y) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (移動チェック(盤, IN_移動元X, IN_移動元Y, c, r, 盤.盤面[IN_移動元X][IN_移動元Y]) == 1) {
        return 1;
      }
    }
  }
  return 0;
}

int 調査_移動可能(const 盤データ& 盤) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.盤面[c][r] != KARA && 調査_指定駒移動可能(盤, c, r) == 1) return 1;
    }
  }
  return 0;
}

// When the result is 0, neither 列 nor 行 has been written.
int 王の位置(const 盤データ& 盤, int* 列, int* 行) {
  for (int c = 1; c <= 盤サイズ; c++) {
    for (int r = 1; r <= 盤サイズ; r++) {
      if (盤.盤面[c][r] != OU) continue;
      *列 = c;
      *行 = r;
      return 1;
    }
  }
  return 0;
}
