#include "view/primitives.h"

#include <cmath>

#include "puzzle/status.h"
#include "view/geometry.h"
#include "view/kinds.h"
#include "view/number_text.h"
#include "view/palette.h"

namespace {

struct 絵の対応 {
  int 種類;
  pic::Id 絵;
};

// Piece codes and fade codes with their pictures.
constexpr 絵の対応 kPieces[] = {
    {HU, pic::SITA_HU},   {KYOU, pic::SITA_KYOU}, {KEI, pic::SITA_KEI}, {GIN, pic::SITA_GIN},
    {KIN, pic::SITA_KIN}, {KAKU, pic::SITA_KAKU}, {SYA, pic::SITA_SYA}, {OU, pic::SITA_OU},
    {KIE1, pic::KIE1},    {KIE2, pic::KIE2},
};

// Figure kinds with their pictures.
constexpr 絵の対応 kFigures[] = {
    {WIN, pic::WIN},   {LOSE, pic::LOSE}, {VIC, pic::VIC},
    {CHUI, pic::CHUI}, {OH, pic::OH},     {GATTU, pic::GATTU},
};

// The picture that 種類 selects in a table; 0 when it selects none.
template <int N>
int 絵を引く(const 絵の対応 (&表)[N], int 種類, pic::Id& 絵) {
  for (const 絵の対応& 行 : 表) {
    if (行.種類 == 種類) {
      絵 = 行.絵;
      return 1;
    }
  }
  return 0;
}

// A number as it prints: decimal, a blank where a plus sign would stand.
std::string 数値の文字(double 数値) {
  if (数値 == 0) 数値 = 0;  // no "-0"
  const std::string 文字 = number_text(数値);
  if (文字[0] == '-') return 文字;
  return " " + 文字;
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
  if (絵を引く(kFigures, 絵種類, 絵) == 0) return;
  画面.paint_picture(絵, 画面X(座標X), 画面Y(座標Y));
}

void 描画_駒(Platform& 画面, int 駒種類, double 座標X, double 座標Y) {
  pic::Id 絵 = pic::COUNT;
  if (絵を引く(kPieces, 駒種類, 絵) == 1) 画面.paint_picture(絵, 画面X(座標X), 画面Y(座標Y));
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
