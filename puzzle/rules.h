// Move legality. All three only read the board; each answers 1 or 0.
#pragma once

#include "puzzle/board.h"

int 移動チェック(const 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y,
                 int 移動駒種類);

// Path tests for the rook and the bishop: they look only at the cells
// between source and target, never at the target itself.
int 移動チェック飛車(const 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y);
int 移動チェック角(const 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y);
