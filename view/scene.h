// The composed screen: background, board, labels, outlines, round display.
#pragma once

#include "puzzle/board.h"
#include "shell/platform.h"

// Tiles every position around the board (columns -3 to 27, rows -2 to 15).
void 描画_背景(Platform& 画面, int IN_背景種類);

// All 81 board cells as the board holds them.
void 描画_盤(Platform& 画面, const 盤データ& 盤);

// Switches the text to bold and prints the 18 coordinate labels.
void 描画_桝_数値(Platform& 画面);

// Outlines every occupied cell and the goal cell in 盤色.
void 初期化_全桝輪郭(Platform& 画面, const 盤データ& 盤);

// Flashes "ROUND" and the number three times, ending in 終点色.
void 描画_レベル(Platform& 画面, int IN_LEVEL);
