#include "puzzle/layouts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "puzzle/rules.h"
#include "puzzle/status.h"
#include "tests/puzzle/board_picture.h"

namespace {

struct 配置例 {
  int ラウンド;
  int 終点X, 終点Y;
  std::vector<const char*> 図;  // the rows in use; see board_picture.h
  std::map<int, int> 種類数;    // pieces by kind
};

const std::vector<配置例> 配置表 = {
    {1,
     5,
     1,
     {"----*----", "---SBG---", "---PLS---", "---SKP---"},
     {{GIN, 3}, {HU, 2}, {KAKU, 1}, {KIN, 1}, {KYOU, 1}, {OU, 1}}},
    {2,
     5,
     1,
     {"---G*----", "---SG----", "---GS----", "---BG----", "----RN---", "----K----"},
     {{KIN, 4}, {GIN, 2}, {KAKU, 1}, {SYA, 1}, {KEI, 1}, {OU, 1}}},
    {3,
     5,
     1,
     {"----*----", "---GGG---", "--GGGGG--", "-GGPGPGG-", "----K----"},
     {{KIN, 13}, {HU, 2}, {OU, 1}}},
    {4,
     5,
     1,
     {"----*----", "---SSS---", "--SS-SS--", "-SS---SS-", "SSSSSSSSS", "----K----"},
     {{GIN, 20}, {OU, 1}}},
    {5,
     5,
     1,
     {"----*----", "---GS----", "----SG---", "---GS----", "----SG---", "---GS----", "----SG---",
      "---GS----", "----K----"},
     {{KIN, 7}, {GIN, 7}, {OU, 1}}},
    {6,
     5,
     1,
     {"----*----", "---SSS---", "--S-S-S--", "---SSB---", "--S-S-S--", "---NLG---", "----K----"},
     {{GIN, 11}, {KAKU, 1}, {KEI, 1}, {KYOU, 1}, {KIN, 1}, {OU, 1}}},
    {7,
     1,
     1,
     {"*S-------", "-SG------", "--GS-----", "---BS----", "----SG---", "-----BK--"},
     {{GIN, 5}, {KIN, 3}, {KAKU, 2}, {OU, 1}}},
};

// "S42": a piece letter, its column and its row.
std::string 札(char 字, int c, int r) {
  std::string s(1, 字);
  s += static_cast<char>('0' + c);
  s += static_cast<char>('0' + r);
  return s;
}

TEST(画面設定, EachRoundLaysOutItsPiecesGoalAndRegion) {
  for (const 配置例& 例 : 配置表) {
    SCOPED_TRACE("round " + std::to_string(例.ラウンド));
    盤データ 盤;
    画面設定(盤, 例.ラウンド);
    EXPECT_EQ(盤.終点X, 例.終点X);
    EXPECT_EQ(盤.終点Y, 例.終点Y);
    // The picture shows pieces, the empty goal and every region flag at once.
    EXPECT_EQ(図(盤), 九行(例.図));

    // The table's placements come row by row, left to right, as in the picture.
    const ラウンド配置& 配 = ラウンド表[例.ラウンド - 1];
    std::vector<std::string> 順, 期待順;
    std::map<int, int> 数;
    for (int i = 0; i < 配.駒数; i++) {
      順.push_back(札(駒の字(配.駒[i].駒), 配.駒[i].列, 配.駒[i].行));
      数[配.駒[i].駒]++;
    }
    for (size_t r = 0; r < 例.図.size(); r++) {
      for (int c = 1; c <= 9; c++) {
        const char ch = 例.図[r][c - 1];
        if (ch != '-' && ch != '*') 期待順.push_back(札(ch, c, static_cast<int>(r) + 1));
      }
    }
    EXPECT_EQ(順, 期待順);
    EXPECT_EQ(数, 例.種類数);
    EXPECT_EQ(配.終点X, 例.終点X);
    EXPECT_EQ(配.終点Y, 例.終点Y);
  }
}

TEST(画面設定, ARoundNumberOutsideOneToSevenPlacesNothingAndKeepsTheGoal) {
  for (int bad : {0, 8, -1}) {
    SCOPED_TRACE(bad);
    盤データ 盤;
    画面設定(盤, 7);
    画面設定(盤, bad);
    EXPECT_EQ(盤.終点X, 1);
    EXPECT_EQ(盤.終点Y, 1);
    // Empty board; only the old goal keeps its region flag.
    EXPECT_EQ(図(盤), 九行({"*--------"}));

    盤データ 初 = 盤データ();
    画面設定(初, bad);
    EXPECT_EQ(図(初), 九行({}));
  }
}

// Plays up to n legal moves: each time the first piece, scanning column by
// column, that can move, onto the first target it can reach.
void 適当に指す(盤データ& 盤, int n) {
  for (int k = 0; k < n; k++) {
    int moved = 0;
    for (int c = 1; c <= 9 && moved == 0; c++) {
      for (int r = 1; r <= 9 && moved == 0; r++) {
        const int 駒 = 盤.盤面[c][r];
        if (駒 == KARA) continue;
        for (int tc = 1; tc <= 9 && moved == 0; tc++) {
          for (int tr = 1; tr <= 9 && moved == 0; tr++) {
            if (移動チェック(盤, c, r, tc, tr, 駒) == 0) continue;
            盤面更新(盤, c, r, tc, tr, 駒);
            moved = 1;
          }
        }
      }
    }
    ASSERT_EQ(moved, 1) << "no legal move after " << k << " moves";
  }
}

TEST(画面設定, ASetUpReplacesWhateverTheBoardHeld) {
  struct 例 {
    int 前, 手数, 次;
  };
  for (const 例& c : {例{1, 4, 1}, 例{5, 12, 3}, 例{7, 9, 7}, 例{4, 6, 2}}) {
    SCOPED_TRACE(std::to_string(c.前) + " then " + std::to_string(c.次));
    盤データ 盤;
    画面設定(盤, c.前);
    適当に指す(盤, c.手数);
    // Leftovers that no round would leave: pieces off the region, stray flags.
    盤.盤面[9][9] = OU;
    盤.盤面[1][9] = KAKU;
    盤.有効桝[9][8] = 1;

    盤データ 新 = 盤データ();
    画面設定(新, c.次);
    画面設定(盤, c.次);
    EXPECT_EQ(図(盤), 図(新));
    EXPECT_EQ(盤.終点X, 新.終点X);
    EXPECT_EQ(盤.終点Y, 新.終点Y);
  }
}

}  // namespace
