// The mouse press on the client area: the character, the cancel and the
// two-click move protocol on the board.
#include <cmath>

#include "game/figure.h"
#include "game/form1.h"
#include "puzzle/rules.h"
#include "puzzle/status.h"
#include "view/geometry.h"
#include "view/kinds.h"
#include "view/palette.h"
#include "view/primitives.h"
#include "view/scene.h"
#include "view/transitions.h"

namespace {

// The board column or row under a position, or 0 when it lies off the
// board. The range is tested on the real value before any conversion to
// int, so NaN, infinities and huge values simply answer 0.
int 盤の桝(float 位置, double 原点, double 幅) {
  const double v = (static_cast<double>(位置) - 原点) / 幅;
  if (!(v >= 1 && v < 盤サイズ + 1)) return 0;
  return static_cast<int>(std::floor(v));
}

}  // namespace

void Form1::Form_MouseDown(int Button, int Shift, float X, float Y) {
  (void)Shift;
  // Backends deliver the buttons 1, 2 and 4 only; any other value is ignored outright.
  if (Button != 左ボタン && Button != 右ボタン && Button != 中ボタン) return;

  if (人物の上(X, Y)) {
    音響("オオォ");
    描画_人物(OH);
    画面.message_box("    オオォ", "やめてください！");
    描画_人物(WIN);
    return;
  }
  if (ゲーム中 == 0) {
    拒否("『GAME』→『ｽﾀｰﾄ』してください", "開始");
    return;
  }
  if (Button == 右ボタン) {
    選択状態 = 0;
    初期化_全桝輪郭(画面, 盤);
    描画_桝輪郭(画面, 終点色, 盤.終点X, 盤.終点Y);
    描画_人物(WIN);
    return;
  }

  const int c = 盤の桝(X, 原点X, 桝幅);
  const int r = 盤の桝(Y, 原点Y, 桝高);
  if (c == 0 || r == 0) return;

  移動情報型& 移動 = 移動情報;
  if (選択状態 == 0) {
    if (盤.盤面[c][r] == KARA) {
      拒否("開始の駒を指定してください", "開始");
      return;
    }
    移動.移動元X = c;
    移動.移動元Y = r;
    移動.移動駒種類 = 盤.盤面[c][r];
    選択状態 = 1;
    描画_桝輪郭(画面, 選択色, 移動.移動元X, 移動.移動元Y);
    if (調査_指定駒移動可能(盤, 移動.移動元X, 移動.移動元Y) != 0) {
      描画_人物(WIN);
    } else {
      音響("残念");
      描画_人物(LOSE);
    }
    return;
  }

  移動.移動先X = c;
  移動.移動先Y = r;
  if (c == 移動.移動元X && r == 移動.移動元Y) {
    拒否("駒を移動させてください", "移動");
    return;
  }
  if (移動チェック(盤, 移動.移動元X, 移動.移動元Y, 移動.移動先X, 移動.移動先Y, 移動.移動駒種類) ==
      0) {
    拒否("この駒はそこに移動できません", "移動");
    return;
  }

  点滅(画面, 盤, 移動.移動先X, 移動.移動先Y, 1);
  駒移動(画面, 盤, 移動.移動元X, 移動.移動元Y, 移動.移動先X, 移動.移動先Y, 移動.移動駒種類);
  描画_桝輪郭(画面, 終点色, 盤.終点X, 盤.終点Y);
  選択状態 = 0;

  if (終了チェック(盤) == 0) {
    if (調査_移動可能(盤) != 0) {
      音響("駒打音");
      描画_人物(GATTU);
    } else {
      音響("残念");
      描画_人物(LOSE);
      画面.message_box("あっちゃ～", "失敗");
    }
    return;
  }

  点滅(画面, 盤, 移動.移動先X, 移動.移動先Y, 3);
  描画_レベル(画面, 現在ラウンド);
  音響("ポーズ");
  描画_人物(VIC);
  画面.message_box("*** クリア ***", "  ROUND");
  クリア後進行();
}

int Form1::カーソル起点(int* 列, int* 行) const {
  if (選択状態 == 0) return 王の位置(盤, 列, 行);
  *列 = 移動情報.移動元X;
  *行 = 移動情報.移動元Y;
  return 1;
}
