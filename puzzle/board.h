// The board, the piece codes and the puzzle region.
#pragma once

// Piece codes. They are only ever compared for equality.
constexpr int KARA = 0;  // the empty cell
constexpr int HU = 10;
constexpr int KYOU = 20;
constexpr int KEI = 30;
constexpr int GIN = 100;
constexpr int KIN = 110;
constexpr int KAKU = 800;
constexpr int SYA = 900;
constexpr int OU = 950;

constexpr int 盤サイズ = 9;

// The whole puzzle position. Arrays are indexed [column][row], each 1 to 9;
// index 0 is never used, so that the code reads like the board.
struct 盤データ {
  int 盤面[10][10] = {};
  int 有効桝[10][10] = {};  // 1: a move may end here
  int 終点X = 0;
  int 終点Y = 0;
};

// Every cell becomes KARA.
void 盤リセット(盤データ& 盤);

// Region flags from the pieces on the board and the goal cell.
void 有効桝計算(盤データ& 盤);
