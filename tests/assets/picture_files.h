// Loading the committed pictures for the tests, and the colours they may use.
#pragma once

#include <string>
#include <vector>

#include "assets/bmp.h"
#include "shell/pictures.h"

// The bytes of a file under assets/, empty when it cannot be read.
std::vector<unsigned char> 資産ファイル(const std::string& relative);

// A game picture decoded from the embedded bytes; empty if they do not parse.
Rgb画像 絵(pic::Id id);
Rgb画像 背景の絵();

constexpr Rgb画素 面色{255, 255, 128};
constexpr Rgb画素 橙色{255, 128, 64};

int 木の色(Rgb画素 c);  // one of the wood colours and its grain brown
int 草の色(Rgb画素 c);  // one of the green field colours
int 墨の色(Rgb画素 c);  // black laid over the light-yellow face, any strength
int 暗い墨(Rgb画素 c);  // ink dark enough to read as a stroke

// Pixels where two pictures of the same size differ, as (x, y) pairs.
struct 座標 {
  int x, y;
};
std::vector<座標> 違い(const Rgb画像& a, const Rgb画像& b);

// The smallest box around some pixels: first and last column and row.
struct 範囲 {
  int 左, 上, 右, 下;
  bool operator==(const 範囲&) const = default;
};
範囲 外接(const std::vector<座標>& p);
