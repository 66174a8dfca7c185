#include "tools/solve/solver.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle/layouts.h"
#include "puzzle/rules.h"
#include "puzzle/status.h"
#include "tests/puzzle/board_picture.h"

namespace {

const int 最小手数表[ラウンド数] = {11, 23, 18, 26, 39, 26, 27};

TEST(ラウンド解答, EverySolutionIsShortestAndReallySolvesTheRound) {
  for (int n = 1; n <= ラウンド数; n++) {
    SCOPED_TRACE("round " + std::to_string(n));
    const 解答 答 = ラウンド解答(n);
    EXPECT_EQ(答.最小手数, 最小手数表[n - 1]);
    ASSERT_EQ(static_cast<int>(答.手順.size()), 答.最小手数);
    EXPECT_GT(答.局面数, 答.最小手数);

    盤データ 盤;
    画面設定(盤, n);
    for (size_t k = 0; k < 答.手順.size(); k++) {
      const 手& m = 答.手順[k];
      SCOPED_TRACE("move " + std::to_string(k + 1));
      ASSERT_EQ(終了チェック(盤), 0);
      ASSERT_EQ(盤.盤面[m.元X][m.元Y], m.駒);
      ASSERT_EQ(移動チェック(盤, m.元X, m.元Y, m.先X, m.先Y, m.駒), 1);
      盤面更新(盤, m.元X, m.元Y, m.先X, m.先Y, m.駒);
    }
    EXPECT_EQ(盤.盤面[盤.終点X][盤.終点Y], OU);
    EXPECT_EQ(終了チェック(盤), 1);
  }
}

// A plain breadth-first search over whole boards: every piece against all 81
// targets, positions kept as text. Slow, but shares nothing with the solver.
struct 総当たり {
  long long 局面数 = 0;
  int 最小手数 = -1;
};

総当たり 総当たり探索(const 盤データ& 盤) {
  auto key = [](const 盤データ& b) { return 図(b); };
  std::unordered_map<std::string, int> 距離;
  std::vector<盤データ> 列 = {盤};
  距離[key(盤)] = 0;
  総当たり out;
  // Far more than any round reaches: a broken rule ends the search early.
  const size_t 上限 = 200000;
  for (size_t i = 0; i < 列.size() && 列.size() < 上限; i++) {
    const 盤データ cur = 列[i];
    const int d = 距離[key(cur)];
    if (終了チェック(cur) == 1 && out.最小手数 < 0) out.最小手数 = d;
    for (int c = 1; c <= 9; c++) {
      for (int r = 1; r <= 9; r++) {
        const int 駒 = cur.盤面[c][r];
        if (駒 == KARA) continue;
        for (int tc = 1; tc <= 9; tc++) {
          for (int tr = 1; tr <= 9; tr++) {
            if (移動チェック(cur, c, r, tc, tr, 駒) == 0) continue;
            盤データ next = cur;
            盤面更新(next, c, r, tc, tr, 駒);
            if (距離.emplace(key(next), d + 1).second) 列.push_back(next);
          }
        }
      }
    }
  }
  out.局面数 = 列.size() < 上限 ? static_cast<long long>(列.size()) : -1;
  return out;
}

// Nine kinds, several of them repeated, and two empty cells: too many
// arrangements for a bit array of positions seen, so the solver keeps them in
// a hash set.
const std::vector<const char*> 混成 = {"-*-", "SSB", "RNG", "KL.", "GPP", "-SG"};

TEST(ラウンド解答, PositionCountsAgreeWithAPlainSearchOverWholeBoards) {
  std::vector<std::pair<std::string, 盤データ>> boards;
  for (int n : {1, 2, 3, 4, 7}) {
    盤データ 盤;
    画面設定(盤, n);
    boards.emplace_back("round " + std::to_string(n), 盤);
  }
  boards.emplace_back("nine kinds", 盤図(混成));
  for (const auto& [name, 盤] : boards) {
    SCOPED_TRACE(name);
    const 総当たり 期待 = 総当たり探索(盤);
    const 解答 答 = 盤解答(盤);
    EXPECT_EQ(答.局面数, 期待.局面数);
    EXPECT_EQ(答.最小手数, 期待.最小手数);
  }
}

void 同じ手順(const 解答& a, const 解答& b) {
  ASSERT_EQ(a.手順.size(), b.手順.size());
  for (size_t k = 0; k < a.手順.size(); k++) {
    const 手& m = a.手順[k];
    const 手& w = b.手順[k];
    EXPECT_TRUE(m.駒 == w.駒 && m.元X == w.元X && m.元Y == w.元Y && m.先X == w.先X &&
                m.先Y == w.先Y)
        << "move " << k + 1;
  }
}

// Stopping at the first solution keeps that solution and counts only the
// positions found by then; without a solution the whole search runs.
TEST(盤解答, StoppingAtTheFirstSolution) {
  std::vector<std::pair<std::string, 盤データ>> boards;
  for (int n = 1; n <= ラウンド数; n++) {
    盤データ 盤;
    画面設定(盤, n);
    boards.emplace_back("round " + std::to_string(n), 盤);
  }
  boards.emplace_back("nine kinds", 盤図(混成));
  boards.emplace_back("pawn only goes forward", 盤図({"----*", "----P", "----K"}));
  for (const auto& [name, 盤] : boards) {
    SCOPED_TRACE(name);
    const 解答 全 = 盤解答(盤);
    const 解答 早 = 盤解答(盤, 1 << 23, 0);
    EXPECT_EQ(早.最小手数, 全.最小手数);
    同じ手順(早, 全);
    if (全.最小手数 < 0) {
      EXPECT_EQ(早.局面数, 全.局面数);
    } else {
      EXPECT_GT(早.局面数, 早.最小手数);
      EXPECT_LE(早.局面数, 全.局面数);
    }
  }
  // The limit bounds the positions found before the stop.
  盤データ 一面;
  画面設定(一面, 1);
  const long long 早数 = 盤解答(一面, 1 << 23, 0).局面数;
  ASSERT_LT(早数, 3293);
  EXPECT_EQ(盤解答(一面, 早数, 0).最小手数, 11);
  EXPECT_EQ(盤解答(一面, 早数 - 1, 0).局面数, 0);
  EXPECT_EQ(盤解答(一面, 早数, 1).局面数, 0);
}

TEST(盤解答, SmallBoards) {
  struct 例 {
    const char* 名;
    std::vector<const char*> 図;
    int 終点X, 終点Y;  // 0: the '*' of the picture
    int 最小手数;
    long long 局面数;
  };
  const 例 cases[] = {
      {"already solved", {"----K"}, 5, 1, 0, 1},
      {"one step", {"----*", "----K"}, 0, 0, 1, 2},
      {"king cannot reach", {"----*", "-----", "----K"}, 0, 0, -1, 1},
      {"two empty cells", {"----*", "----K", "----."}, 0, 0, 1, 3},
      {"pawn only goes forward", {"----*", "----P", "----K"}, 0, 0, -1, 3},
      {"pawn clears the way", {"---*.", "----P", "----K"}, 0, 0, 3, 4},
      // A piece outside the region never moves, although it could reach the goal.
      {"outside piece stays", {"*-", "pK"}, 0, 0, 1, 2},
      // ... and still blocks a path.
      {"bishop blocked", {"*--", "-p-", "--B", "--K"}, 0, 0, -1, 1},
      {"bishop free", {"*--", "---", "--B", "--K"}, 0, 0, -1, 3},
  };
  for (const 例& c : cases) {
    盤データ 盤 = 盤図(c.図);
    if (c.終点X != 0) {
      盤.終点X = c.終点X;
      盤.終点Y = c.終点Y;
    }
    const 解答 答 = 盤解答(盤);
    EXPECT_EQ(答.最小手数, c.最小手数) << c.名;
    EXPECT_EQ(答.局面数, c.局面数) << c.名;
    EXPECT_EQ(static_cast<int>(答.手順.size()), c.最小手数 < 0 ? 0 : c.最小手数) << c.名;
  }
}

TEST(盤解答, TheMovesOfASmallSolution) {
  const 解答 答 = 盤解答(盤図({"---*.", "----P", "----K"}));
  struct 期待手 {
    int 駒, 元X, 元Y, 先X, 先Y;
  };
  const 期待手 want[] = {{HU, 5, 2, 5, 1}, {OU, 5, 3, 5, 2}, {OU, 5, 2, 4, 1}};
  ASSERT_EQ(答.手順.size(), 3u);
  for (size_t k = 0; k < 3; k++) {
    const 手& m = 答.手順[k];
    EXPECT_EQ(m.駒, want[k].駒) << k;
    EXPECT_EQ(m.元X, want[k].元X) << k;
    EXPECT_EQ(m.元Y, want[k].元Y) << k;
    EXPECT_EQ(m.先X, want[k].先X) << k;
    EXPECT_EQ(m.先Y, want[k].先Y) << k;
  }
}

TEST(盤解答, BoardsItCannotSearchAreRefused) {
  // A code that is no piece on a region cell.
  盤データ 変 = 盤図({"----*", "----K", "----G"});
  変.盤面[5][3] = 5;
  // Every cell in the region: 81 cells do not pack into 64 bits.
  盤データ 広 = 盤図({"*........", ".........", ".........", ".........", "....K....", ".........",
                      ".........", ".........", "........."});
  for (const 盤データ& 盤 : {変, 広}) {
    const 解答 答 = 盤解答(盤);
    EXPECT_EQ(答.最小手数, -1);
    EXPECT_EQ(答.局面数, 0);
    EXPECT_TRUE(答.手順.empty());
  }
  // More positions than the limit allows: round 1 reaches 3293.
  盤データ 一面;
  画面設定(一面, 1);
  for (long long 上限 : {3292LL, 100LL, 0LL}) {
    const 解答 答 = 盤解答(一面, 上限);
    EXPECT_EQ(答.最小手数, -1) << 上限;
    EXPECT_EQ(答.局面数, 0) << 上限;
    EXPECT_TRUE(答.手順.empty()) << 上限;
  }
  EXPECT_EQ(盤解答(一面, 3293).局面数, 3293);
  EXPECT_EQ(盤解答(一面, 3293).最小手数, 11);
  for (int bad : {0, 8, -1}) {
    const 解答 答 = ラウンド解答(bad);
    EXPECT_EQ(答.最小手数, -1) << bad;
    EXPECT_EQ(答.局面数, 0) << bad;
    EXPECT_TRUE(答.手順.empty()) << bad;
  }
}

}  // namespace
