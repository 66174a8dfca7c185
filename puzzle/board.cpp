/*
 * Clearing the pieces leaves the flags and goal as they were, so 有効桝計算 must run after both are
 * set.
 */
#include "puzzle/board.h"

void 盤リセット(盤データ& 盤) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) 盤.盤面[c][r] = KARA;
  }
}

void 有効桝計算(盤データ& 盤) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.盤面[c][r] == KARA && (c != 盤.終点X || r != 盤.終点Y)) {
        盤.有効桝[c][r] = 0;
      } else {
        盤.有効桝[c][r] = 1;
      }
    }
  }
}
