/*
 * Plays a round's opening and closing as numbered steps, each painting a group of cells and then
 * refreshing the canvas once. The board decides which cells belong to the occupied or the empty
 * non-goal group, and fade frames go only to the canvas, so the groups hold from step to step.
 * Only the last closing step for the pieces writes to the board.
 */
#include "view/transitions.h"

#include "view/kinds.h"
#include "view/palette.h"
#include "view/primitives.h"

namespace {

int 終点(const 盤データ& 盤, int c, int r) {
  return (c == 盤.終点X && r == 盤.終点Y) ? 1 : 0;
}

int 空きの非終点(const 盤データ& 盤, int c, int r) {
  return (盤.盤面[c][r] == KARA && 終点(盤, c, r) == 0) ? 1 : 0;
}

// Paints cell picture 桝種類 on every empty non-goal cell, then refreshes.
void 空き桝へ(Platform& 画面, const 盤データ& 盤, int 桝種類) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (空きの非終点(盤, c, r) == 1) 描画_桝(画面, 桝種類, c, r);
    }
  }
  画面.refresh();
}

// Paints the fade frame 消え絵 on every occupied cell, or the cell's own
// piece when 自駒 is 1, then refreshes.
void 駒の桝へ(Platform& 画面, const 盤データ& 盤, int 消え絵, int 自駒) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.盤面[c][r] != KARA) 描画_駒(画面, 自駒 == 1 ? 盤.盤面[c][r] : 消え絵, c, r);
    }
  }
  画面.refresh();
}

}  // namespace

void 出現_全駒(Platform& 画面, const 盤データ& 盤, int IN_状態) {
  if (IN_状態 == 1) 駒の桝へ(画面, 盤, KIE2, 0);
  if (IN_状態 == 2) 駒の桝へ(画面, 盤, KIE1, 0);
  // KARA is just a filler here: with 自駒 at 1 each cell draws its own piece.
  if (IN_状態 == 3) 駒の桝へ(画面, 盤, KARA, 1);
}

void 消去_背景(Platform& 画面, const 盤データ& 盤, int IN_状態) {
  if (IN_状態 >= 1 && IN_状態 <= 4) 空き桝へ(画面, 盤, IN_状態);
}

void 消去_全駒状態(Platform& 画面, 盤データ& 盤, int IN_状態) {
  if (IN_状態 == 1) 駒の桝へ(画面, 盤, KIE1, 0);
  if (IN_状態 == 2) 駒の桝へ(画面, 盤, KIE2, 0);
  if (IN_状態 != 3) return;
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.盤面[c][r] == KARA) continue;
      描画_桝(画面, 0, c, r);
      描画_桝輪郭(画面, 盤色, c, r);
      // Cleared only now, because steps 1 and 2 find the pieces to fade through the board.
      盤.盤面[c][r] = KARA;
    }
  }
  画面.refresh();
}

void 出現_背景(Platform& 画面, const 盤データ& 盤, int IN_状態) {
  if (IN_状態 == 1) 空き桝へ(画面, 盤, 2);
  if (IN_状態 == 2) 空き桝へ(画面, 盤, 1);
  if (IN_状態 != 3) return;
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (空きの非終点(盤, c, r) == 0) continue;
      描画_桝(画面, 0, c, r);
      描画_桝輪郭(画面, 盤色, c, r);
    }
  }
  画面.refresh();
}

void 出現全駒_消去全桝(Platform& 画面, const 盤データ& 盤) {
  // Step 4 has no piece frame and only paints background picture 4, so the opening makes seven
  // refreshes.
  for (int s = 1; s <= 4; s++) {
    出現_全駒(画面, 盤, s);
    消去_背景(画面, 盤, s);
  }
}

void 消去全駒_出現全桝(Platform& 画面, 盤データ& 盤) {
  for (int s = 1; s <= 4; s++) {
    // Pieces go first: at step 3 this empties the board, so 出現_背景 then counts their cells as empty
    // too.
    消去_全駒状態(画面, 盤, s);
    出現_背景(画面, 盤, s);
  }
}

void 点滅(Platform& 画面, const 盤データ& 盤, int IN_X, int IN_Y, int IN_点滅回数) {
  // Only a board cell can blink.
  if (IN_X < 1 || IN_X > 盤サイズ || IN_Y < 1 || IN_Y > 盤サイズ) return;
  // A count below 1 draws nothing.
  for (int k = 1; k <= IN_点滅回数; k++) {
    描画_桝(画面, 0, IN_X, IN_Y);
    描画_桝輪郭(画面, 盤色, IN_X, IN_Y);
    画面.refresh();
    描画_駒(画面, 盤.盤面[IN_X][IN_Y], IN_X, IN_Y);
    画面.refresh();
  }
}
