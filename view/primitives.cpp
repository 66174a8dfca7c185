#include "view/primitives.h"

#include <cmath>
#include <cstdio>

#include "puzzle/status.h"
#include "view/geometry.h"
#include "view/kinds.h"
#include "view/palette.h"

namespace {

// The picture of a piece code or fade code; 0 when the code has none.
int 駒の絵(int 駒種類, pic::Id& 絵) {
  switch (駒種類) {
    case HU:
      絵 = pic::SITA_HU;
      return 1;
    case KYOU:
      絵 = pic::SITA_KYOU;
      return 1;
    case KEI:
      絵 = pic::SITA_KEI;
      return 1;
    case GIN:
      絵 = pic::SITA_GIN;
      return 1;
    case KIN:
      絵 = pic::SITA_KIN;
      return 1;
    case KAKU:
      絵 = pic::SITA_KAKU;
      return 1;
    case SYA:
      絵 = pic::SITA_SYA;
      return 1;
    case OU:
      絵 = pic::SITA_OU;
      return 1;
    case KIE1:
      絵 = pic::KIE1;
      return 1;
    case KIE2:
      絵 = pic::KIE2;
      return 1;
    default:
      return 0;
  }
}

// The picture of a figure kind; 0 when the kind has none.
int 人物の絵(int 絵種類, pic::Id& 絵) {
  switch (絵種類) {
    case WIN:
      絵 = pic::WIN;
      return 1;
    case LOSE:
      絵 = pic::LOSE;
      return 1;
    case VIC:
      絵 = pic::VIC;
      return 1;
    case CHUI:
      絵 = pic::CHUI;
      return 1;
    case OH:
      絵 = pic::OH;
      return 1;
    case GATTU:
      絵 = pic::GATTU;
      return 1;
    default:
      return 0;
  }
}

// A number as it prints: decimal, a blank where a plus sign would stand.
std::string 数値の文字(double 数値) {
  if (数値 == 0) 数値 = 0;  // no "-0"
  char 文字[40];
  std::snprintf(文字, sizeof 文字, "%.15g", 数値);
  if (文字[0] == '-') return 文字;
  return std::string(" ") + 文字;
}

int 盤の中(int X, int Y) {
  return (X >= 1 && X <= 盤サイズ && Y >= 1 && Y <= 盤サイズ) ? 1 : 0;
}

}  // namespace

void 描画_桝輪郭(Platform& 画面, int 描画色, double 座標X, double 座標Y) {
  const double X = 原点X + 桝幅 * 座標X;
  const double Y = 原点Y + 桝高 * 座標Y;
  画面.draw_box(static_cast<float>(X), static_cast<float>(Y), static_cast<float>(X + 桝幅),
                static_cast<float>(Y + 桝高), パレット(描画色));
}

void 描画_桝(Platform& 画面, int 桝種類, double 座標X, double 座標Y) {
  if (桝種類 < 0 || 桝種類 >= 桝種類数) return;
  画面.paint_picture(static_cast<pic::Id>(pic::KARA_MASU_0 + 桝種類), 画面X(座標X), 画面Y(座標Y));
}

void 描画_絵(Platform& 画面, int 絵種類, double 座標X, double 座標Y) {
  pic::Id 絵 = pic::COUNT;
  if (人物の絵(絵種類, 絵) == 0) return;
  画面.paint_picture(絵, 画面X(座標X), 画面Y(座標Y));
}

void 描画_駒(Platform& 画面, int 駒種類, double 座標X, double 座標Y) {
  pic::Id 絵 = pic::COUNT;
  if (駒の絵(駒種類, 絵) == 1) 画面.paint_picture(絵, 画面X(座標X), 画面Y(座標Y));
  描画_桝輪郭(画面, 盤色, 座標X, 座標Y);
}

void 描画_数値(Platform& 画面, double 入力X, double 入力Y, const std::string& 数値, int 色,
               int モード, double フォントサイズ) {
  // A text has no kanji numeral: only the plain mode prints it.
  if (モード != 0) return;
  画面.print_text(画面X(入力X), 画面Y(入力Y), 数値, static_cast<float>(フォントサイズ),
                  パレット(色));
}

void 描画_数値(Platform& 画面, double 入力X, double 入力Y, double 数値, int 色, int モード,
               double フォントサイズ) {
  static const char* const 漢数字[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  std::string 文字;
  if (モード == 0) {
    文字 = 数値の文字(数値);
  } else {
    if (!(数値 >= 1 && 数値 <= 9) || 数値 != std::floor(数値)) return;
    文字 = 漢数字[static_cast<int>(数値)];
  }
  画面.print_text(画面X(入力X), 画面Y(入力Y), 文字, static_cast<float>(フォントサイズ),
                  パレット(色));
}

void 駒移動(Platform& 画面, 盤データ& 盤, int 移動元X, int 移動元Y, int 移動先X, int 移動先Y,
            int 移動駒) {
  // A move can only be between board cells; anything else is left alone.
  if (盤の中(移動元X, 移動元Y) == 0 || 盤の中(移動先X, 移動先Y) == 0) return;
  描画_桝(画面, 0, 移動元X, 移動元Y);
  描画_桝輪郭(画面, 盤色, 移動元X, 移動元Y);
  盤面更新(盤, 移動元X, 移動元Y, 移動先X, 移動先Y, 移動駒);
  描画_駒(画面, 移動駒, 移動先X, 移動先Y);
}
