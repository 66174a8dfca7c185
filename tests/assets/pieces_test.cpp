// The eight pieces and the two fade frames: tiles on the wood of the empty cell.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

struct Tile {
  pic::Id id;
  範囲 box;  // the tile, edges included
};

const Tile kPieces[] = {
    {pic::SITA_OU, {4, 4, 33, 41}},   {pic::SITA_SYA, {4, 4, 33, 41}},
    {pic::SITA_KAKU, {4, 4, 33, 41}}, {pic::SITA_KIN, {5, 6, 31, 40}},
    {pic::SITA_GIN, {5, 6, 31, 40}},  {pic::SITA_KEI, {6, 5, 30, 38}},
    {pic::SITA_KYOU, {6, 5, 30, 38}}, {pic::SITA_HU, {6, 5, 30, 38}},
};

const Tile kFades[] = {{pic::KIE1, {6, 8, 23, 30}}, {pic::KIE2, {11, 13, 19, 23}}};

// The wood under a picture: the empty cell itself, or its top-left part.
Rgb画像 下地(int w, int h) {
  Rgb画像 wood = 絵(pic::KARA_MASU_0), out;
  out.幅 = w;
  out.高さ = h;
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++)
      out.画素.push_back(wood.at(x, y));
  }
  return out;
}

// Everything a tile changes lies in its box and is face, ink or orange edge.
void 牌を調べる(const Tile& t, int w, int h) {
  Rgb画像 img = 絵(t.id);
  ASSERT_EQ(img.幅, w) << pic::name(t.id);
  ASSERT_EQ(img.高さ, h) << pic::name(t.id);
  std::vector<座標> changed = 違い(下地(w, h), img);
  ASSERT_FALSE(changed.empty()) << pic::name(t.id);
  EXPECT_EQ(外接(changed), t.box) << pic::name(t.id);
  for (座標 p : changed) {
    Rgb画素 c = img.at(p.x, p.y);
    EXPECT_TRUE(墨の色(c) || c == 橙色) << pic::name(t.id) << " at " << p.x << "," << p.y;
  }
  // The orange base band runs under the whole tile.
  for (int x = t.box.左; x <= t.box.右; x++) {
    EXPECT_EQ(img.at(x, t.box.下), 橙色) << pic::name(t.id) << " base at column " << x;
  }
  // The tile is pointed: its top row is far narrower than its base.
  int top = 0;
  for (int x = 0; x < w; x++)
    top += !(img.at(x, t.box.上) == 下地(w, h).at(x, t.box.上));
  EXPECT_LE(top, 3) << pic::name(t.id);
}

TEST(Pieces, AreTilesOnTheWoodOfTheEmptyCell) {
  for (const Tile& t : kPieces)
    牌を調べる(t, 38, 46);
}

TEST(Pieces, HaveAnOrangeLeftEdgeDownToTheBase) {
  for (const Tile& t : kPieces) {
    Rgb画像 img = 絵(t.id), wood = 絵(pic::KARA_MASU_0);
    int mid = (t.box.上 + t.box.下) / 2;
    for (int y = mid; y <= t.box.下; y++) {
      int x = 0;
      while (x < 38 && img.at(x, y) == wood.at(x, y))
        x++;
      ASSERT_LT(x, 38) << pic::name(t.id) << " row " << y;
      EXPECT_EQ(img.at(x, y), 橙色) << pic::name(t.id) << " row " << y;
      EXPECT_LE(x, t.box.左 + 1) << pic::name(t.id) << " row " << y;
    }
  }
}

// Ink in the upper and in the lower half of the face: two kanji, one above the other.
TEST(Pieces, BearTwoKanjiInBlackInk) {
  for (const Tile& t : kPieces) {
    Rgb画像 img = 絵(t.id);
    int split = (t.box.上 + t.box.下) / 2, upper = 0, lower = 0, black = 0;
    for (int y = t.box.上; y <= t.box.下; y++) {
      for (int x = t.box.左; x <= t.box.右; x++) {
        Rgb画素 c = img.at(x, y);
        if (!暗い墨(c)) continue;
        (y < split ? upper : lower)++;
        black += c == Rgb画素{0, 0, 0};
      }
    }
    EXPECT_GE(upper, 25) << pic::name(t.id);
    EXPECT_GE(lower, 25) << pic::name(t.id);
    EXPECT_GE(black, 10) << pic::name(t.id);
  }
}

TEST(Pieces, AreAllDifferent) {
  for (const Tile& a : kPieces) {
    for (const Tile& b : kPieces) {
      if (a.id >= b.id) continue;
      EXPECT_GT(違い(絵(a.id), 絵(b.id)).size(), 40u) << pic::name(a.id) << " " << pic::name(b.id);
    }
  }
}

// The king's rank writes with heavier strokes than the lesser pieces: the
// dark runs across its kanji are wider on average.
TEST(Pieces, StrokesThinWithRank) {
  auto stroke_width = [](const Tile& t) {
    Rgb画像 img = 絵(t.id);
    double dark = 0, runs = 0;
    for (int y = t.box.上; y <= t.box.下; y++) {
      for (int x = t.box.左; x <= t.box.右; x++) {
        int on = 暗い墨(img.at(x, y));
        dark += on;
        runs += on && !暗い墨(img.at(x - 1, y));
      }
    }
    return runs > 0 ? dark / runs : 0;
  };
  double large = 0, small = 0;
  for (int i = 0; i < 3; i++) large += stroke_width(kPieces[i]) / 3;
  for (int i = 5; i < 8; i++) small += stroke_width(kPieces[i]) / 3;
  EXPECT_GT(large, small * 1.15);
}

TEST(FadeFrames, AreSmallerTilesOnTheTopLeftOfTheWood) {
  for (const Tile& t : kFades)
    牌を調べる(t, 33, 41);
}

// KIE1 keeps a scrawl of ink; KIE2 only a faint mark.
TEST(FadeFrames, CarryLessAndLessInk) {
  auto ink = [](pic::Id id) {
    Rgb画像 img = 絵(id);
    double sum = 0;
    for (Rgb画素 c : img.画素) {
      if (墨の色(c)) sum += 1 - c.r / 255.0;
    }
    return sum;
  };
  double kie1 = ink(pic::KIE1), kie2 = ink(pic::KIE2);
  EXPECT_GT(kie1, 4);
  EXPECT_GT(kie2, 0);
  EXPECT_LT(kie2, kie1 / 2);
  EXPECT_LT(kie1, ink(pic::SITA_HU) / 3);
}

}  // namespace
