#include "view/scene.h"

#include "view/kinds.h"
#include "view/palette.h"
#include "view/primitives.h"

void 描画_背景(Platform& 画面, int IN_背景種類) {
  for (int c = -3; c <= 27; c++) {
    for (int r = -2; r <= 15; r++) {
      if (c < 1 || c > 9 || r < 1 || r > 9) 描画_桝(画面, IN_背景種類, c, r);
    }
  }
}

void 描画_盤(Platform& 画面, const 盤データ& 盤) {
  for (int c = 1; c <= 盤サイズ; c++) {
    for (int r = 1; r <= 盤サイズ; r++) {
      if (盤.盤面[c][r] == KARA) {
        描画_桝(画面, 0, c, r);
        描画_桝輪郭(画面, 盤色, c, r);
      } else {
        描画_駒(画面, 盤.盤面[c][r], c, r);
      }
    }
  }
}

void 描画_桝_数値(Platform& 画面) {
  // Bold from here on, for the labels and every later round display.
  画面.set_font_bold(1);
  for (int i = 1; i <= 9; i++) {
    描画_数値(画面, i + 0.2, 0.45, 10 - i, 影色, 0, 16);
    描画_数値(画面, i + 0.1, 0.4, 10 - i, 選択色, 0, 16);
    描画_数値(画面, 10.3, i + 0.35, i, 影色, 1, 12);
    描画_数値(画面, 10.1, i + 0.3, i, 選択色, 1, 12);
  }
}

void 初期化_全桝輪郭(Platform& 画面, const 盤データ& 盤) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.盤面[c][r] != KARA || (c == 盤.終点X && r == 盤.終点Y)) {
        描画_桝輪郭(画面, 盤色, c, r);
      }
    }
  }
}

namespace {

// One frame of the round display: green field under the number, then the
// word and the number, each shadow first and its face in 表色.
void レベル表示(Platform& 画面, int IN_LEVEL, int 表色) {
  描画_桝(画面, 4, 13, 2);
  描画_桝(画面, 4, 14, 2);
  描画_数値(画面, 11.6, 2.25, "ROUND", 影色, 0, 16);
  描画_数値(画面, 11.4, 2.2, "ROUND", 表色, 0, 16);
  描画_数値(画面, 13.9, 2.25, IN_LEVEL, 影色, 0, 16);
  描画_数値(画面, 13.7, 2.2, IN_LEVEL, 表色, 0, 16);
}

}  // namespace

void 描画_レベル(Platform& 画面, int IN_LEVEL) {
  for (int k = 1; k <= 3; k++) {
    レベル表示(画面, IN_LEVEL, 選択色);
    画面.refresh();
    レベル表示(画面, IN_LEVEL, 終点色);
    画面.refresh();
  }
}
