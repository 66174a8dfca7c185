// The drawing primitives. None of them refreshes the canvas.
#pragma once

#include <string>

#include "puzzle/board.h"
#include "shell/platform.h"

// Outline of one cell, from its top-left corner to the next cell's.
void 描画_桝輪郭(Platform& 画面, int 描画色, double 座標X, double 座標Y);

// Cell picture KARA_MASU(桝種類); any other kind draws nothing.
void 描画_桝(Platform& 画面, int 桝種類, double 座標X, double 座標Y);

// Figure picture; any other kind draws nothing.
void 描画_絵(Platform& 画面, int 絵種類, double 座標X, double 座標Y);

// Piece picture or fade frame, then the cell's outline in 盤色.
void 描画_駒(Platform& 画面, int 駒種類, double 座標X, double 座標Y);

// Text printing at a cell coordinate. モード 0 prints the text as it is,
// or a number in decimal behind one blank (" 9"); any other モード prints
// the kanji numeral of a whole number 1 to 9, and nothing otherwise.
void 描画_数値(Platform& 画面, double 入力X, double 入力Y, const std::string& 数値, int 色,
               int モード, double フォントサイズ);
void 描画_数値(Platform& 画面, double 入力X, double 入力Y, double 数値, int 色, int モード,
               double フォントサイズ);

// Shows a move and performs its board update.
void 駒移動(Platform& 画面, 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y,
            int 移動駒);
