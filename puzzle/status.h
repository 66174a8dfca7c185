// Applying a move to the board, and the questions asked about a position.
#pragma once

#include "puzzle/board.h"

// The board update of a legal move: the source empties, the target takes
// the code passed in (not one read from the board).
void 盤面更新(盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y, int 移動駒);

// 1 when OU stands on the goal cell.
int 終了チェック(const 盤データ& 盤);

// 1 when the piece on the cell has at least one legal move.
int 調査_指定駒移動可能(const 盤データ& 盤, int IN_移動元X, int IN_移動元Y);

// 1 when any piece on the board has a legal move.
int 調査_移動可能(const 盤データ& 盤);

// Where OU stands: 1 with its column and row, 0 when it is not on the board.
int 王の位置(const 盤データ& 盤, int* 列, int* 行);
