// The wooden cell, the green field and the dissolve frames between them.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

int 明るさ(Rgb画素 c) {
  return c.r + c.g + c.b;
}

TEST(Wood, IsMadeOfWoodColoursWithAGrainLineLeftOfCentre) {
  Rgb画像 wood = 絵(pic::KARA_MASU_0);
  ASSERT_EQ(wood.画素.size(), 38u * 46u);
  int main_tones = 0;
  for (Rgb画素 c : wood.画素) {
    EXPECT_TRUE(木の色(c)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    main_tones += c == Rgb画素{223, 204, 113} || c == Rgb画素{206, 187, 96};
  }
  EXPECT_GT(main_tones, static_cast<int>(wood.画素.size()) / 2);

  // The dark brown line runs top to bottom a little left of the centre.
  int best_column = -1, best = 0;
  for (int x = 0; x < 38; x++) {
    int dark = 0;
    for (int y = 0; y < 46; y++)
      dark += wood.at(x, y) == Rgb画素{126, 110, 32};
    if (dark > best) best = dark, best_column = x;
  }
  EXPECT_GE(best, 46 / 2);
  EXPECT_GE(best_column, 10);
  EXPECT_LT(best_column, 19);
}

TEST(GreenField, IsWovenOfFieldColoursWithDarkStreaks) {
  for (Rgb画像 field : {絵(pic::KARA_MASU_4), 背景の絵()}) {
    ASSERT_EQ(field.画素.size(), 39u * 47u);
    for (Rgb画素 c : field.画素) {
      EXPECT_TRUE(草の色(c)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
  }
  // In the tile itself the columns 19, 20 and 38 are the darkest of the picture.
  Rgb画像 tile = 絵(pic::KARA_MASU_4);
  std::vector<int> column(39, 0);
  for (int x = 0; x < 39; x++) {
    for (int y = 0; y < 47; y++)
      column[x] += 明るさ(tile.at(x, y));
  }
  int streak_max = std::max({column[19], column[20], column[38]});
  for (int x = 0; x < 39; x++) {
    if (x != 19 && x != 20 && x != 38) {
      EXPECT_GT(column[x], streak_max) << "column " << x;
    }
  }
  // Horizontal bands: rows differ in brightness and the pattern repeats every 15 rows.
  std::vector<int> row(47, 0);
  for (int y = 0; y < 47; y++) {
    for (int x = 0; x < 39; x++)
      row[y] += 明るさ(tile.at(x, y));
  }
  int spread =
      *std::max_element(row.begin(), row.end()) - *std::min_element(row.begin(), row.end());
  EXPECT_GT(spread, 39 * 20);
  for (int y = 0; y + 15 < 47; y++) {
    EXPECT_LT(std::abs(row[y] - row[y + 15]), spread / 3) << "row " << y;
  }
}

TEST(GreenField, TheWindowBackgroundIsAVariantNotACopy) {
  EXPECT_FALSE(違い(絵(pic::KARA_MASU_4), 背景の絵()).empty());
}

// Each dissolve frame is the green field with one motif on it, and nowhere else different.
TEST(DissolveFrames, DifferFromTheFieldOnlyInTheirMotif) {
  Rgb画像 field = 絵(pic::KARA_MASU_4), wood = 絵(pic::KARA_MASU_0);
  struct Case {
    pic::Id id;
    範囲 box;
  };
  for (Case c :
       {Case{pic::KARA_MASU_1, {7, 6, 31, 38}}, Case{pic::KARA_MASU_2, {13, 16, 24, 28}}}) {
    Rgb画像 frame = 絵(c.id);
    ASSERT_EQ(frame.画素.size(), field.画素.size()) << pic::name(c.id);
    for (int y = 0; y < 47; y++) {
      for (int x = 0; x < 39; x++) {
        int inside = x >= c.box.左 && x <= c.box.右 && y >= c.box.上 && y <= c.box.下;
        // Inside, the wood of the empty cell at the same place; outside, the field.
        Rgb画素 want = inside ? wood.at(x, y) : field.at(x, y);
        EXPECT_EQ(frame.at(x, y), want) << pic::name(c.id) << " at " << x << "," << y;
      }
    }
  }
}

TEST(DissolveFrames, TheSparkleIsThirtyTwoLightYellowDotsAroundAnEmptyCentre) {
  Rgb画像 field = 絵(pic::KARA_MASU_4), sparkle = 絵(pic::KARA_MASU_3);
  ASSERT_EQ(sparkle.画素.size(), field.画素.size());
  std::vector<座標> dots = 違い(field, sparkle);
  EXPECT_EQ(dots.size(), 32u);
  for (座標 p : dots)
    EXPECT_EQ(sparkle.at(p.x, p.y), 面色) << p.x << "," << p.y;
  範囲 box = 外接(dots);
  EXPECT_NEAR(box.右 - box.左 + 1, 14, 1);
  EXPECT_NEAR(box.下 - box.上 + 1, 15, 1);
  EXPECT_NEAR((box.左 + box.右) / 2.0, 19, 1);
  EXPECT_NEAR((box.上 + box.下) / 2.0, 22, 1);
  EXPECT_EQ(sparkle.at(19, 22), field.at(19, 22));
  // Eight rays: dots straight above, below, left and right of the centre and on both diagonals.
  int 方向[3][3] = {};
  for (座標 p : dots) {
    int dx = p.x - 19, dy = p.y - 22;
    if (dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) {
      方向[(dy > 0) - (dy < 0) + 1][(dx > 0) - (dx < 0) + 1]++;
    }
  }
  for (int j = 0; j < 3; j++) {
    for (int i = 0; i < 3; i++) {
      if (i != 1 || j != 1) {
        EXPECT_GE(方向[j][i], 3) << "ray " << i - 1 << "," << j - 1;
      }
    }
  }
}

}  // namespace
