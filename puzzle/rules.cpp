/*
 * Judges a move in two stages: tests shared by all pieces (target on the board, not the source,
 * empty, in the region), then the piece's own step. Lance, rook and bishop also need the cells
 * between empty. Forward is a negative dy.
 */
#include "puzzle/rules.h"

namespace {

int 絶対値(int v) { return v < 0 ? -v : v; }

// Every cell straight ahead of the lance, up to but not including the target.
int 香車道(const 盤データ& 盤, int 移動元Y, int 移動先X, int 移動先Y) {
  // From row 9 to row 6 this reads rows 8 and 7; an adjacent target reads none.
  for (int r = 移動元Y - 1; r >= 移動先Y + 1; r--) {
    if (盤.盤面[移動先X][r] != KARA) return 0;
  }
  return 1;
}

}  // namespace

int 移動チェック(const 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y,
                 int 移動駒種類) {
  // Must come first, since the target indexes both arrays below.
  if (移動先X < 1 || 移動先X > 9 || 移動先Y < 1 || 移動先Y > 9) return 0;
  const int dx = 移動先X - 移動元X;
  const int dy = 移動先Y - 移動元Y;
  if (dx == 0 && dy == 0) return 0;
  if (盤.盤面[移動先X][移動先Y] != KARA) return 0;
  if (盤.有効桝[移動先X][移動先Y] == 0) return 0;

  if (移動駒種類 == HU) return (dx == 0 && dy == -1) ? 1 : 0;
  if (移動駒種類 == KYOU) return (dx == 0 && dy < 0) ? 香車道(盤, 移動元Y, 移動先X, 移動先Y) : 0;
  if (移動駒種類 == KEI) return (dy == -2 && (dx == -1 || dx == 1)) ? 1 : 0;
  if (移動駒種類 == GIN) {
    // dx != 0 bars the step straight back.
    return (絶対値(dx) <= 1 && (dy == -1 || (dy == 1 && dx != 0))) ? 1 : 0;
  }
  if (移動駒種類 == KIN) {
    return ((絶対値(dx) <= 1 && (dy == -1 || dy == 0)) || (dx == 0 && dy == 1)) ? 1 : 0;
  }
  if (移動駒種類 == KAKU) return 移動チェック角(盤, 移動元X, 移動元Y, 移動先X, 移動先Y);
  if (移動駒種類 == SYA) return 移動チェック飛車(盤, 移動元X, 移動元Y, 移動先X, 移動先Y);
  if (移動駒種類 == OU) return (絶対値(dx) <= 1 && 絶対値(dy) <= 1) ? 1 : 0;
  return 0;
}

int 移動チェック飛車(const 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y) {
  const int dx = 移動先X - 移動元X;
  const int dy = 移動先Y - 移動元Y;
  if (dx != 0 && dy != 0) return 0;
  if (dy != 0) {
    const int s = 移動先Y > 移動元Y ? 1 : -1;
    for (int r = 移動元Y + s; r != 移動先Y; r += s) {
      if (盤.盤面[移動先X][r] != KARA) return 0;
    }
  }
  if (dx != 0) {
    const int s = 移動先X > 移動元X ? 1 : -1;
    for (int c = 移動元X + s; c != 移動先X; c += s) {
      if (盤.盤面[c][移動先Y] != KARA) return 0;
    }
  }
  return 1;
}

int 移動チェック角(const 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y) {
  const int dx = 移動先X - 移動元X;
  const int dy = 移動先Y - 移動元Y;
  if (dx != dy && dx != -dy) return 0;
  const int sx = dx > 0 ? 1 : -1;
  const int sy = dy > 0 ? 1 : -1;
  // Both distances are equal here, so dx alone counts the steps: (2, 8) to (5, 5) reads (3, 7) and
  // (4, 6).
  for (int k = 1; k < 絶対値(dx); k++) {
    if (盤.盤面[移動元X + k * sx][移動元Y + k * sy] != KARA) return 0;
  }
  return 1;
}
