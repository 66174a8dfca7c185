// The opening and closing transitions of a round, and the blink of a cell.
#pragma once

#include "puzzle/board.h"
#include "shell/platform.h"

// Opening: pieces grow in, empty non-goal cells fade into the background.
void 出現全駒_消去全桝(Platform& 画面, const 盤データ& 盤);

// Closing: pieces shrink away and the board is emptied, all cells but the
// goal cell grow back into bare wooden cells.
void 消去全駒_出現全桝(Platform& 画面, 盤データ& 盤);

// The single steps; a step number without a table row draws nothing.
void 出現_全駒(Platform& 画面, const 盤データ& 盤, int IN_状態);
void 消去_背景(Platform& 画面, const 盤データ& 盤, int IN_状態);
void 消去_全駒状態(Platform& 画面, 盤データ& 盤, int IN_状態);
void 出現_背景(Platform& 画面, const 盤データ& 盤, int IN_状態);

// Blinks one cell IN_点滅回数 times, leaving it drawn as the board holds it.
void 点滅(Platform& 画面, const 盤データ& 盤, int IN_X, int IN_Y, int IN_点滅回数);
