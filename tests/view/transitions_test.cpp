/*
 * Checks the animated steps between rounds: pieces and cells fading in and out, and a cell
 * blinking. Each step draws its cells and then refreshes, so the log is cut at the refreshes and
 * compared frame by frame. Opening and closing alternate piece steps with background steps.
 * Opening only reads the board, while closing also empties it, and the last closing frame depends
 * on that having happened first. Small helpers build the expected frames.
 */
#include "view/transitions.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/support/recording_platform.h"
#include "tests/view/cells.h"
#include "view/palette.h"

namespace {

using Lines = std::vector<std::string>;
using Cells = std::set<std::pair<int, int>>;

// A small round: a king and a pawn, the goal at (5, 5), everything else
// empty.
盤データ 小さな盤() {
  // Returned by value, so each test or case can change its board without affecting another.
  盤データ 盤;
  盤.盤面[2][2] = OU;
  盤.盤面[4][3] = HU;
  盤.終点X = 5;
  盤.終点Y = 5;
  return 盤;
}

// Each board cell not in 除く, column-outer order, as picture 名 alone or,
// with 枠 = 1, followed by its green outline.
Lines 桝ごと(const std::string& 名, const Cells& 除く, int 枠) {
  Lines out;
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      // The excluded cells are the ones the step must leave alone. With three of them a frame
      // without outlines has 81 - 3 = 78 lines.
      if (除く.count({c, r}) != 0) continue;
      out.push_back(絵行(名, c, r));
      if (枠 == 1) out.push_back(枠行(c, r, 緑));
    }
  }
  return out;
}

Lines 絵と枠(const std::string& 名, int c, int r) {
  return {絵行(名, c, r), 枠行(c, r, 緑)};
}

// The first list is taken by value and extended, so named pieces such as 空 and 王 can be used again
// and again.
Lines 続け(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool 全部空(const 盤データ& 盤) {
  // Starts at 0 rather than 1, so the unused edge of the array has to be empty as well.
  for (int c = 0; c <= 9; c++) {
    for (int r = 0; r <= 9; r++) {
      if (盤.盤面[c][r] != KARA) return false;
    }
  }
  return true;
}

TEST(Opening, PiecesGrowInAndEmptyCellsButTheGoalFadeIntoBackground) {
  const 盤データ 盤 = 小さな盤();
  RecordingPlatform 画面;
  出現全駒_消去全桝(画面, 盤);

  // The goal is kept out of the fade even though it is empty, so it stays visible while the cells
  // around it turn into background.
  const Cells 残す = {{2, 2}, {4, 3}, {5, 5}};
  // Piece frames carry outlines and background frames don't. Pieces need three steps and the cells
  // four, so the last two frames are both background.
  const std::vector<Lines> expected = {
      続け(絵と枠("KIE2", 2, 2), 絵と枠("KIE2", 4, 3)),
      桝ごと("KARA_MASU(1)", 残す, 0),
      続け(絵と枠("KIE1", 2, 2), 絵と枠("KIE1", 4, 3)),
      桝ごと("KARA_MASU(2)", 残す, 0),
      続け(絵と枠("SITA_OU", 2, 2), 絵と枠("SITA_HU", 4, 3)),
      桝ごと("KARA_MASU(3)", 残す, 0),
      桝ごと("KARA_MASU(4)", 残す, 0),
  };
  EXPECT_EQ(区切り(画面), expected);
  EXPECT_EQ(画面.count("refresh"), 7);
  EXPECT_EQ(画面.lines().back(), "refresh");
}

TEST(Opening, APieceOnTheGoalIsTreatedLikeAnyPiece) {
  盤データ 盤 = 小さな盤();
  盤.盤面[5][5] = KIN;
  RecordingPlatform 画面;
  出現全駒_消去全桝(画面, 盤);

  const std::vector<std::vector<std::string>> frames = 区切り(画面);
  ASSERT_EQ(frames.size(), 7u);
  // The goal's piece comes last because frames run in column order. The piece frame now covers (5,
  // 5), while the background frames leave it out just as before.
  EXPECT_EQ(frames[4],
            続け(続け(絵と枠("SITA_OU", 2, 2), 絵と枠("SITA_HU", 4, 3)), 絵と枠("SITA_KIN", 5, 5)));
  EXPECT_EQ(frames[6], 桝ごと("KARA_MASU(4)", {{2, 2}, {4, 3}, {5, 5}}, 0));
}

TEST(Closing, PiecesShrinkAwayCellsGrowBackAndTheBoardEmpties) {
  盤データ 盤 = 小さな盤();
  RecordingPlatform 画面;
  消去全駒_出現全桝(画面, 盤);

  const Cells 残す = {{2, 2}, {4, 3}, {5, 5}};
  // The third piece step paints the bare wooden cell where each piece stood.
  const Lines 木の駒 = {絵行("KARA_MASU(0)", 2, 2), 枠行(2, 2, 緑), 絵行("KARA_MASU(0)", 4, 3),
                        枠行(4, 3, 緑)};
  const std::vector<Lines> expected = {
      続け(絵と枠("KIE1", 2, 2), 絵と枠("KIE1", 4, 3)),
      桝ごと("KARA_MASU(2)", 残す, 0),
      続け(絵と枠("KIE2", 2, 2), 絵と枠("KIE2", 4, 3)),
      桝ごと("KARA_MASU(1)", 残す, 0),
      木の駒,
      // The pieces are gone by now, so every cell but the goal comes back.
      桝ごと("KARA_MASU(0)", {{5, 5}}, 1),
  };
  EXPECT_EQ(区切り(画面), expected);
  EXPECT_EQ(画面.count("refresh"), 6);
  // The board must really be emptied, not just drawn empty: the last frame takes in (2, 2) and (4,
  // 3) only because they no longer hold pieces.
  EXPECT_TRUE(全部空(盤));
}

TEST(Closing, AKingOnTheGoalGoesThroughBothFadesToTheWoodenCell) {
  盤データ 盤 = 小さな盤();
  盤.盤面[2][2] = KARA;
  盤.盤面[5][5] = OU;
  RecordingPlatform 画面;
  消去全駒_出現全桝(画面, 盤);

  const std::vector<std::vector<std::string>> frames = 区切り(画面);
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames[0], 続け(絵と枠("KIE1", 4, 3), 絵と枠("KIE1", 5, 5)));
  EXPECT_EQ(frames[2], 続け(絵と枠("KIE2", 4, 3), 絵と枠("KIE2", 5, 5)));
  // The piece step is what turns the goal into wood here. The frame after it skips (5, 5), so a
  // goal left out of the piece steps would keep showing the king.
  EXPECT_EQ(frames[4], 続け(絵と枠("KARA_MASU(0)", 4, 3), 絵と枠("KARA_MASU(0)", 5, 5)));
  EXPECT_EQ(frames[5], 桝ごと("KARA_MASU(0)", {{5, 5}}, 1));
  EXPECT_TRUE(全部空(盤));
}

TEST(Transitions, WithNoPieceThePieceStepsStillRefresh) {
  盤データ 盤;
  盤.終点X = 9;
  盤.終点Y = 1;
  const Cells 終点だけ = {{9, 1}};

  RecordingPlatform 開く;
  出現全駒_消去全桝(開く, 盤);
  // The empty entries are frames with a refresh and no drawing, so the number of frames doesn't
  // depend on whether there are pieces.
  const std::vector<Lines> opening = {
      {},
      桝ごと("KARA_MASU(1)", 終点だけ, 0),
      {},
      桝ごと("KARA_MASU(2)", 終点だけ, 0),
      {},
      桝ごと("KARA_MASU(3)", 終点だけ, 0),
      桝ごと("KARA_MASU(4)", 終点だけ, 0),
  };
  EXPECT_EQ(区切り(開く), opening);
  EXPECT_EQ(opening[1].size(), 80u);

  RecordingPlatform 閉じる;
  消去全駒_出現全桝(閉じる, 盤);
  const std::vector<Lines> closing = {
      {}, 桝ごと("KARA_MASU(2)", 終点だけ, 0), {}, 桝ごと("KARA_MASU(1)", 終点だけ, 0),
      {}, 桝ごと("KARA_MASU(0)", 終点だけ, 1),
  };
  EXPECT_EQ(区切り(閉じる), closing);
}

TEST(Transitions, StepNumbersWithoutARowDrawNothingAndDoNotRefresh) {
  enum Step { 出現駒, 消去背景, 消去駒, 出現背景 };
  struct Case {
    Step step;
    int number;
  };
  // Number 4 is listed for every step but 消去背景, the one step with four stages; the others have
  // three. Numbers 0, 5 and below zero are outside them all.
  const Case cases[] = {
      {出現駒, 0},   {出現駒, 4},   {出現駒, 5},    {出現駒, -1}, {消去背景, 0},
      {消去背景, 5}, {消去駒, 0},   {消去駒, 4},    {消去駒, 5},  {出現背景, 0},
      {出現背景, 4}, {出現背景, 5}, {出現背景, 99},
  };
  for (const Case& c : cases) {
    盤データ 盤 = 小さな盤();
    RecordingPlatform 画面;
    switch (c.step) {
      case 出現駒:
        出現_全駒(画面, 盤, c.number);
        break;
      case 消去背景:
        消去_背景(画面, 盤, c.number);
        break;
      case 消去駒:
        消去_全駒状態(画面, 盤, c.number);
        break;
      case 出現背景:
        出現_背景(画面, 盤, c.number);
        break;
    }
    EXPECT_TRUE(画面.log.empty()) << "step " << c.step << " number " << c.number;
    // An unknown number must not touch the board either, which matters most for 消去_全駒状態, the
    // closing step for pieces.
    EXPECT_EQ(盤.盤面[2][2], OU);
    EXPECT_EQ(盤.盤面[4][3], HU);
  }
}

TEST(Blink, EachRepeatShowsTheCellEmptyThenAsTheBoardHoldsIt) {
  const Lines 空 = {絵行("KARA_MASU(0)", 2, 2), 枠行(2, 2, 緑), "refresh"};
  const Lines 王 = {絵行("SITA_OU", 2, 2), 枠行(2, 2, 緑), "refresh"};
  const Lines 空の空き = {絵行("KARA_MASU(0)", 3, 3), 枠行(3, 3, 緑), "refresh"};
  // An empty cell has no piece picture, so its second half is an outline and a refresh only.
  const Lines 枠だけ = {枠行(3, 3, 緑), "refresh"};
  struct Case {
    int x, y, count;
    Lines lines;
  };
  // One repeat is two frames of three lines for a piece, so three repeats give 18. A count of zero
  // or less does nothing, and a cell off the board doesn't even refresh, including column 0, which
  // exists in the array.
  const Case cases[] = {
      {2, 2, 0, {}},
      {2, 2, -2, {}},
      {2, 2, 1, 続け(空, 王)},
      {2, 2, 3, 続け(続け(続け(空, 王), 続け(空, 王)), 続け(空, 王))},
      {3, 3, 1, 続け(空の空き, 枠だけ)},
      {0, 2, 1, {}},
      {10, 2, 1, {}},
      {2, 10, 1, {}},
  };
  for (const Case& c : cases) {
    const 盤データ 盤 = 小さな盤();
    RecordingPlatform 画面;
    点滅(画面, 盤, c.x, c.y, c.count);
    EXPECT_EQ(画面.lines(), c.lines) << c.x << "," << c.y << " x" << c.count;
  }
}

TEST(Blink, TheKingOnTheGoalEndsWithAGreenOutline) {
  盤データ 盤 = 小さな盤();
  盤.盤面[2][2] = KARA;
  盤.盤面[5][5] = OU;
  RecordingPlatform 画面;
  点滅(画面, 盤, 5, 5, 3);

  EXPECT_EQ(画面.count("refresh"), 6);
  EXPECT_EQ(画面.only("paint").back().str(), 絵行("SITA_OU", 5, 5));
  EXPECT_EQ(画面.only("box").back().str(), 枠行(5, 5, 緑));
  // Every outline must use the board colour: a red one would mean the blink had treated the goal
  // cell specially.
  for (const Call& box : 画面.only("box"))
    EXPECT_EQ(box.colour, パレット(盤色));
}

}  // namespace
