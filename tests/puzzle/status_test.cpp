/*
 * Checks the questions asked between moves, namely whether one piece or any piece can still move
 * and whether the round is finished, along with the update that carries out a move. Boards come
 * from 画面設定 by round number or from drawn pictures. Two local scans turn a board into lists of
 * coordinate strings, so that whole sets of movers and moves can be compared with lists written by
 * hand.
 */
#include "puzzle/status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/layouts.h"
#include "puzzle/rules.h"
#include "tests/puzzle/board_picture.h"

namespace {

// "(4,2)": a cell, columns and rows being single digits.
std::string 桝(int c, int r) {
  std::string s = "(";
  s += static_cast<char>('0' + c);
  s += ',';
  s += static_cast<char>('0' + r);
  s += ')';
  return s;
}

// Every legal move on the board, found by asking about all 81 targets.
std::vector<std::string> 合法手(const 盤データ& 盤) {
  std::vector<std::string> out;
  // Source column, source row, target column and target row vary in that order, slowest first. The
  // vectors are compared element by element, so expected lists must be written in the same order:
  // (4,2) before (6,2).
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.盤面[c][r] == KARA) continue;
      for (int tc = 1; tc <= 9; tc++) {
        for (int tr = 1; tr <= 9; tr++) {
          if (移動チェック(盤, c, r, tc, tr, 盤.盤面[c][r]) == 1)
            out.push_back(桝(c, r).append(桝(tc, tr)));
        }
      }
    }
  }
  return out;
}

// Lists cells in the same column-then-row order as 合法手, but asks 調査_指定駒移動可能 about each occupied
// cell instead of trying the targets itself.
std::vector<std::string> 動ける駒(const 盤データ& 盤) {
  std::vector<std::string> out;
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.盤面[c][r] != KARA && 調査_指定駒移動可能(盤, c, r) == 1) out.push_back(桝(c, r));
    }
  }
  return out;
}

TEST(調査, AtTheStartOfRoundsOneAndSevenOnlyTheListedPiecesCanMove) {
  struct 例 {
    int ラウンド;
    std::vector<std::string> 駒, 手;
  };
  const 例 cases[] = {
      {1, {"(4,2)", "(6,2)"}, {"(4,2)(5,1)", "(6,2)(5,1)"}},
      {7, {"(2,2)"}, {"(2,2)(1,1)"}},
  };
  for (const 例& c : cases) {
    SCOPED_TRACE(c.ラウンド);
    盤データ 盤;
    画面設定(盤, c.ラウンド);
    EXPECT_EQ(動ける駒(盤), c.駒);
    EXPECT_EQ(合法手(盤), c.手);
    EXPECT_EQ(調査_移動可能(盤), 1);
    EXPECT_EQ(終了チェック(盤), 0);
  }
}

TEST(調査, RoundOneComesToADeadEndAfterFiveMoves) {
  struct 指し手 {
    int 駒, 元X, 元Y, 先X, 先Y;
  };
  // Each move after the first fills the cell the one before it left: the silver leaves (4,2), the
  // pawn enters it from (4,3), the king takes (4,3), and so on until the gap ends at (6,4).
  const 指し手 moves[] = {
      {GIN, 4, 2, 5, 1}, {HU, 4, 3, 4, 2}, {OU, 5, 4, 4, 3}, {GIN, 6, 3, 5, 4}, {HU, 6, 4, 6, 3}};
  盤データ 盤;
  画面設定(盤, 1);
  for (const 指し手& m : moves) {
    ASSERT_EQ(調査_移動可能(盤), 1);
    // 盤面更新 writes whatever code it is given, so a wrong entry in the list would go unnoticed
    // without this check.
    ASSERT_EQ(盤.盤面[m.元X][m.元Y], m.駒);
    ASSERT_EQ(移動チェック(盤, m.元X, m.元Y, m.先X, m.先Y, m.駒), 1);
    盤面更新(盤, m.元X, m.元Y, m.先X, m.先Y, m.駒);
  }
  EXPECT_EQ(図(盤), 九行({"----S----", "---PBG---", "---KLP---", "---SS.---"}));
  EXPECT_EQ(調査_移動可能(盤), 0);
  EXPECT_EQ(動ける駒(盤), std::vector<std::string>{});
  // The king ended on (4,3), not on the goal (5,1): being stuck does not count as finishing.
  EXPECT_EQ(終了チェック(盤), 0);
}

TEST(調査, ScansReachEveryCornerOfTheBoard) {
  struct 例 {
    const char* 名;
    std::vector<const char*> 図;
    int 駒X, 駒Y;  // the piece asked about
    int 駒の答, 全体の答;
  };
  // Movers and targets sit in cells (1,1) and (9,9), so a scan that starts late or stops early
  // fails. In the last case the king on (1,1) is two columns from the empty cell (3,1).
  const 例 cases[] = {
      {"mover in the last cell", {"", "", "", "", "", "", "", "", "-------*K"}, 9, 9, 1, 1},
      {"mover in the first cell", {"K*"}, 1, 1, 1, 1},
      {"target in the last cell",
       {"", "", "", "", "", "", "", "-------K-", "--------*"},
       8,
       8,
       1,
       1},
      {"target in the first cell", {"*", "-K"}, 2, 2, 1, 1},
      {"nothing reaches the empty cell",
       {"K-*", "", "", "", "", "", "", "", "S-------S"},
       1,
       1,
       0,
       0},
  };
  for (const 例& c : cases) {
    const 盤データ 盤 = 盤図(c.図);
    EXPECT_EQ(調査_指定駒移動可能(盤, c.駒X, c.駒Y), c.駒の答) << c.名;
    EXPECT_EQ(調査_移動可能(盤), c.全体の答) << c.名;
  }
}

TEST(調査, AnEmptyBoardHasNothingToMove) {
  盤データ 盤;
  EXPECT_EQ(調査_移動可能(盤), 0);
  // Only the pieces are cleared afterwards; the region flags of round 3 stay.
  画面設定(盤, 3);
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++)
      盤.盤面[c][r] = KARA;
  }
  EXPECT_EQ(調査_移動可能(盤), 0);
}

TEST(終了チェック, OnlyTheKingOnTheGoalCounts) {
  struct 例 {
    const char* 名;
    std::vector<const char*> 図;
    int 終点X, 終点Y;
    int 期待;
  };
  const 例 cases[] = {
      {"king on goal", {"....K"}, 5, 1, 1},
      {"king on corner goal", {"K"}, 1, 1, 1},
      {"gold on goal", {"....G", "....K"}, 5, 1, 0},
      {"silver on goal", {"S", ".K"}, 1, 1, 0},
      {"goal empty, king beside", {"...K*"}, 5, 1, 0},
      {"king on the other goal", {"K...*"}, 5, 1, 0},
  };
  for (const 例& c : cases) {
    盤データ 盤 = 盤図(c.図);
    盤.終点X = c.終点X;
    盤.終点Y = c.終点Y;
    EXPECT_EQ(終了チェック(盤), c.期待) << c.名;
  }
  // No round may begin already finished.
  for (int n = 1; n <= ラウンド数; n++) {
    盤データ 盤;
    画面設定(盤, n);
    EXPECT_EQ(終了チェック(盤), 0) << "round " << n;
  }
}

TEST(盤面更新, EmptiesTheSourceAndWritesTheCodePassedIn) {
  盤データ 盤;
  画面設定(盤, 1);
  const 盤データ 前 = 盤;
  // The source holds a pawn, but the code passed in is what lands.
  盤面更新(盤, 4, 3, 5, 1, OU);
  EXPECT_EQ(盤.盤面[4][3], KARA);
  EXPECT_EQ(盤.盤面[5][1], OU);
  // The goal test reads the code on (5,1), so it passes although round 1's own king still stands
  // on (5,4).
  EXPECT_EQ(終了チェック(盤), 1);
  int 変化 = 0;
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      変化 += 盤.盤面[c][r] != 前.盤面[c][r] ? 1 : 0;
      EXPECT_EQ(盤.有効桝[c][r], 前.有効桝[c][r]);
    }
  }
  // The two changes are (4,3), now empty, and (5,1), now a king.
  EXPECT_EQ(変化, 2);
  EXPECT_EQ(盤.終点X, 5);
  EXPECT_EQ(盤.終点Y, 1);

  // No legality test: an occupied target is simply overwritten.
  盤面更新(盤, 5, 2, 6, 2, HU);
  EXPECT_EQ(盤.盤面[5][2], KARA);
  EXPECT_EQ(盤.盤面[6][2], HU);
  // The emptied source keeps its flag and can be moved onto.
  EXPECT_EQ(盤.有効桝[4][3], 1);
  // From (5,4) to (4,3) is one diagonal step, within the king's reach.
  EXPECT_EQ(移動チェック(盤, 5, 4, 4, 3, OU), 1);
}

}  // namespace
