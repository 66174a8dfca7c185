#include "puzzle/rules.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/puzzle/board_picture.h"

namespace {

// A board on which every cell belongs to the region, with one piece on (5, 5).
盤データ 開いた盤(int 駒) {
  盤データ 盤 = 盤図({".........", ".........", ".........", ".........", "....X....", ".........",
                      ".........", ".........", "........."});
  盤.盤面[5][5] = 駒;
  return 盤;
}

struct 動き図 {
  int 駒;
  const char* 行[9];  // 'o': a legal target from (5, 5) on an otherwise empty open board
};

const 動き図 動き表[] = {
    {HU,
     {".........", ".........", ".........", "....o....", "....X....", ".........", ".........",
      ".........", "........."}},
    {KYOU,
     {"....o....", "....o....", "....o....", "....o....", "....X....", ".........", ".........",
      ".........", "........."}},
    {KEI,
     {".........", ".........", "...o.o...", ".........", "....X....", ".........", ".........",
      ".........", "........."}},
    {GIN,
     {".........", ".........", ".........", "...ooo...", "....X....", "...o.o...", ".........",
      ".........", "........."}},
    {KIN,
     {".........", ".........", ".........", "...ooo...", "...oXo...", "....o....", ".........",
      ".........", "........."}},
    {KAKU,
     {"o.......o", ".o.....o.", "..o...o..", "...o.o...", "....X....", "...o.o...", "..o...o..",
      ".o.....o.", "o.......o"}},
    {SYA,
     {"....o....", "....o....", "....o....", "....o....", "ooooXoooo", "....o....", "....o....",
      "....o....", "....o...."}},
    {OU,
     {".........", ".........", ".........", "...ooo...", "...oXo...", "...ooo...", ".........",
      ".........", "........."}},
};

TEST(移動チェック, EachKindReachesExactlyItsShogiMovesOnAnOpenBoard) {
  for (const 動き図& 図例 : 動き表) {
    const 盤データ 盤 = 開いた盤(図例.駒);
    std::string got, want;
    for (int r = 1; r <= 9; r++) {
      for (int c = 1; c <= 9; c++) {
        const int ok = 移動チェック(盤, 5, 5, c, r, 図例.駒);
        got += (c == 5 && r == 5) ? (ok == 0 ? 'X' : '!') : (ok == 1 ? 'o' : '.');
        want += 図例.行[r - 1][c - 1];
      }
      got += '\n';
      want += '\n';
    }
    EXPECT_EQ(got, want) << "kind " << 図例.駒;
  }
}

struct 局面例 {
  const char* 名;
  std::vector<const char*> 図;
  int 駒;
  int 元X, 元Y, 先X, 先Y;
  int 期待;
};

// Rows are drawn from row 1 down; see board_picture.h for the letters.
const std::vector<局面例> 局面表 = {
    // Onto the source cell: refused although that cell is an empty region cell.
    {"same cell", {"....*", ".....", ".....", "....."}, OU, 5, 4, 5, 4, 0},

    // Occupied targets, for every kind, on cells each kind could reach.
    {"HU onto piece", {"", "", "", "....G", "....P"}, HU, 5, 5, 5, 4, 0},
    {"KYOU onto piece", {"", "", "", "....G", "....L"}, KYOU, 5, 5, 5, 4, 0},
    {"KEI onto piece", {"", "", "...G", "", "....N"}, KEI, 5, 5, 4, 3, 0},
    {"GIN onto piece", {"", "", "", "...G", "....S"}, GIN, 5, 5, 4, 4, 0},
    {"KIN onto piece", {"", "", "", "", "....GG"}, KIN, 5, 5, 6, 5, 0},
    {"KAKU onto piece", {"", "", "", "", "....B", ".....G"}, KAKU, 5, 5, 6, 6, 0},
    {"SYA onto piece", {"", "", "", "", "....R", "", "....G"}, SYA, 5, 5, 5, 7, 0},
    {"OU onto piece", {"", "", "", "", "....K", "...G"}, OU, 5, 5, 4, 6, 0},

    // Empty targets outside the region, for every kind.
    {"HU off region", {"", "", "", "....-", "....P"}, HU, 5, 5, 5, 4, 0},
    {"KYOU off region", {"", "", "", "....-", "....L"}, KYOU, 5, 5, 5, 4, 0},
    {"KEI off region", {"", "", "...-", "", "....N"}, KEI, 5, 5, 4, 3, 0},
    {"GIN off region", {"", "", "", "...-", "....S"}, GIN, 5, 5, 4, 4, 0},
    {"KIN off region", {"", "", "", "", "....G-"}, KIN, 5, 5, 6, 5, 0},
    {"KAKU off region", {"", "", "", "", "....B", ".....-"}, KAKU, 5, 5, 6, 6, 0},
    {"SYA off region", {"", "", "", "", "....R", "", "....-"}, SYA, 5, 5, 5, 7, 0},
    {"OU off region", {"", "", "", "", "....K", "...-"}, OU, 5, 5, 4, 6, 0},

    // The same targets with an empty region cell are reached.
    {"HU onto empty", {"", "", "", "....*", "....P"}, HU, 5, 5, 5, 4, 1},
    {"KEI onto empty", {"", "", "...*", "", "....N"}, KEI, 5, 5, 4, 3, 1},
    {"KAKU onto empty", {"", "", "", "", "....B", ".....*"}, KAKU, 5, 5, 6, 6, 1},
    {"SYA onto empty", {"", "", "", "", "....R", "", "....*"}, SYA, 5, 5, 5, 7, 1},

    // The knight jumps whatever stands between.
    {"KEI over pieces", {"", "", "...*.", "...GG", "...GN"}, KEI, 5, 5, 4, 3, 1},
    {"KEI never back", {"", "", "", "", "....N", "", "...*"}, KEI, 5, 5, 4, 7, 0},
    {"KEI never wide", {"", "", "", "..*..", "....N"}, KEI, 5, 5, 3, 4, 0},

    // Lance paths: (5, 6) to (5, 1) needs (5, 5) to (5, 2) empty.
    {"KYOU open", {"....*", "....-", "....-", "....-", "....-", "....L"}, KYOU, 5, 6, 5, 1, 1},
    {"KYOU blocked 5", {"....*", "", "", "", "....p", "....L"}, KYOU, 5, 6, 5, 1, 0},
    {"KYOU blocked 4", {"....*", "", "", "....p", "", "....L"}, KYOU, 5, 6, 5, 1, 0},
    {"KYOU blocked 3", {"....*", "", "....p", "", "", "....L"}, KYOU, 5, 6, 5, 1, 0},
    {"KYOU blocked 2", {"....*", "....p", "", "", "", "....L"}, KYOU, 5, 6, 5, 1, 0},
    {"KYOU never back", {"", "", "", "", "", "....L", "....*"}, KYOU, 5, 6, 5, 7, 0},
    {"KYOU never aside", {"", "", "", "", "", "...*L"}, KYOU, 5, 6, 4, 6, 0},

    // Rook paths, in all four directions.
    {"SYA up open", {"....*", "", "", "", "....R"}, SYA, 5, 5, 5, 1, 1},
    {"SYA up blocked", {"....*", "", "....P", "", "....R"}, SYA, 5, 5, 5, 1, 0},
    {"SYA down open", {"", "", "", "", "....R", "", "", "", "....*"}, SYA, 5, 5, 5, 9, 1},
    {"SYA down blocked", {"", "", "", "", "....R", "", "", "....P", "....*"}, SYA, 5, 5, 5, 9, 0},
    {"SYA left open", {"", "", "", "", "*...R"}, SYA, 5, 5, 1, 5, 1},
    {"SYA left blocked", {"", "", "", "", "*P..R"}, SYA, 5, 5, 1, 5, 0},
    {"SYA right open", {"", "", "", "", "....R...*"}, SYA, 5, 5, 9, 5, 1},
    {"SYA right blocked", {"", "", "", "", "....R.P.*"}, SYA, 5, 5, 9, 5, 0},
    {"SYA never diagonal", {"", "", "", ".....*", "....R"}, SYA, 5, 5, 6, 4, 0},

    // Bishop paths: (4, 4) to (1, 1) needs (3, 3) and (2, 2) empty.
    {"KAKU open", {"*", "", "", "...B"}, KAKU, 4, 4, 1, 1, 1},
    {"KAKU blocked 3", {"*", "", "..P", "...B"}, KAKU, 4, 4, 1, 1, 0},
    {"KAKU blocked 2", {"*", ".P", "", "...B"}, KAKU, 4, 4, 1, 1, 0},
    {"KAKU up right", {"......*", "", "", "...B"}, KAKU, 4, 4, 7, 1, 1},
    {"KAKU up right blocked", {"......*", ".....P", "", "...B"}, KAKU, 4, 4, 7, 1, 0},
    {"KAKU down right", {"", "", "", "...B", "", "", "......*"}, KAKU, 4, 4, 7, 7, 1},
    {"KAKU down right blocked", {"", "", "", "...B", "....P", "", "......*"}, KAKU, 4, 4, 7, 7, 0},
    {"KAKU down left", {"", "", "", "...B", "", ".*"}, KAKU, 4, 4, 2, 6, 1},
    {"KAKU down left blocked", {"", "", "", "...B", "..P", ".*"}, KAKU, 4, 4, 2, 6, 0},
    {"KAKU never straight", {"", "", "...*", "...B"}, KAKU, 4, 4, 4, 3, 0},
    {"KAKU never knight", {"", "", ".*", "...B"}, KAKU, 4, 4, 2, 3, 0},

    // Sliders pass over empty cells outside the region.
    {"SYA over outside", {"....*", "....-", "....-", "....-", "....R"}, SYA, 5, 5, 5, 1, 1},
    {"KAKU over outside", {"*", ".-", "..-", "...B"}, KAKU, 4, 4, 1, 1, 1},
    // ... but not over a piece standing outside it.
    {"SYA over outside piece", {"....*", "....p", "", "", "....R"}, SYA, 5, 5, 5, 1, 0},

    // Neighbouring targets need no path, even on a full board.
    {"KYOU neighbour", {"GGGGGGGGG", "GGGG*GGGG", "GGGGLGGGG"}, KYOU, 5, 3, 5, 2, 1},
    {"SYA neighbour", {"GGGGGGGGG", "GGGG*RGGG", "GGGGGGGGG"}, SYA, 6, 2, 5, 2, 1},
    {"KAKU neighbour", {"GGGGGGGGG", "GGGG*GGGG", "GGGGGBGGG"}, KAKU, 6, 3, 5, 2, 1},
};

TEST(移動チェック, SituationsOfTargetRegionAndPath) {
  for (const 局面例& 例 : 局面表) {
    const 盤データ 盤 = 盤図(例.図);
    EXPECT_EQ(移動チェック(盤, 例.元X, 例.元Y, 例.先X, 例.先Y, 例.駒), 例.期待) << 例.名 << "\n"
                                                                                << 図(盤);
  }
}

TEST(移動チェック, TargetsOffTheBoardAreRefusedForEveryKind) {
  // Each kind stands where it could reach the off-board cell if the board went on.
  struct 例 {
    int 駒, 元X, 元Y, 先X, 先Y;
  };
  const 例 cases[] = {
      {OU, 1, 5, 0, 5},        {OU, 9, 5, 10, 5},       {OU, 5, 1, 5, 0},    {OU, 5, 9, 5, 10},
      {OU, 1, 1, 0, 0},        {HU, 5, 1, 5, 0},        {KYOU, 5, 1, 5, -1}, {KEI, 1, 2, 0, 0},
      {KEI, 9, 2, 10, 0},      {GIN, 9, 9, 10, 10},     {KIN, 9, 5, 10, 5},  {KAKU, 1, 1, -1, -1},
      {KAKU, 9, 9, 10, 10},    {SYA, 5, 5, 5, -4},      {SYA, 5, 5, 10, 5},  {SYA, 5, 5, 5, 10},
      {SYA, 5, 5, INT_MIN, 5}, {SYA, 5, 5, 5, INT_MAX}, {OU, 5, 5, -1, -1},  {GIN, 5, 5, 100, 4},
  };
  // The unused index 0 of the arrays is flagged as region, so that only the
  // bounds test can refuse a target in column or row 0.
  盤データ 盤 = 開いた盤(KARA);
  for (int i = 0; i <= 9; i++) {
    盤.有効桝[0][i] = 1;
    盤.有効桝[i][0] = 1;
  }
  for (const 例& c : cases) {
    EXPECT_EQ(移動チェック(盤, c.元X, c.元Y, c.先X, c.先Y, c.駒), 0)
        << c.駒 << " (" << c.元X << ", " << c.元Y << ") -> (" << c.先X << ", " << c.先Y << ")";
  }
}

TEST(移動チェック, TheKindPassedInDecidesNotTheSourceCell) {
  // The source cell holds a pawn; the answer follows the code passed in.
  for (int 元の駒 : {HU, KARA, OU}) {
    盤データ 盤 = 開いた盤(元の駒);
    EXPECT_EQ(移動チェック(盤, 5, 5, 6, 6, GIN), 1) << 元の駒;  // back right: GIN only
    EXPECT_EQ(移動チェック(盤, 5, 5, 6, 6, KIN), 0) << 元の駒;
    EXPECT_EQ(移動チェック(盤, 5, 5, 4, 3, KEI), 1) << 元の駒;
    EXPECT_EQ(移動チェック(盤, 5, 5, 4, 3, HU), 0) << 元の駒;
    EXPECT_EQ(移動チェック(盤, 5, 5, 5, 1, KYOU), 1) << 元の駒;
  }
  // A code that is no piece kind moves nowhere.
  EXPECT_EQ(移動チェック(開いた盤(KARA), 5, 5, 5, 4, KARA), 0);
  EXPECT_EQ(移動チェック(開いた盤(KARA), 5, 5, 5, 4, 1), 0);
}

TEST(移動チェック, PathTestsLookOnlyBetweenSourceAndTarget) {
  // The target cell itself is occupied; the path tests do not look at it.
  const 盤データ 盤 = 盤図({"....G", "", "", "", "....R...G"});
  EXPECT_EQ(移動チェック飛車(盤, 5, 5, 5, 1), 1);
  EXPECT_EQ(移動チェック飛車(盤, 5, 5, 9, 5), 1);
  EXPECT_EQ(移動チェック飛車(盤, 5, 5, 6, 4), 0);
  EXPECT_EQ(移動チェック飛車(盤, 5, 5, 5, 5), 1);
  EXPECT_EQ(移動チェック角(盤, 5, 5, 1, 1), 1);
  EXPECT_EQ(移動チェック角(盤, 5, 5, 9, 1), 1);
  EXPECT_EQ(移動チェック角(盤, 5, 5, 5, 1), 0);
  EXPECT_EQ(移動チェック角(盤, 5, 5, 5, 5), 1);
}

}  // namespace
