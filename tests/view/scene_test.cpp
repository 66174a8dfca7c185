/*
 * Checks the drawings built from many basic calls: the background, the whole board, the labels,
 * the outline reset and the round display. Later drawing covers earlier drawing, so the order of
 * the log matters as much as its content, and whole logs are compared where practical. The
 * expected board lines are built by 盤の行 from the same board data that is drawn. Some lines are
 * also spelt out as literals, so that a mistake in building the expected list can't go unseen.
 */
#include "view/scene.h"

#include <gtest/gtest.h>

#include "tests/support/recording_platform.h"
#include "tests/view/cells.h"
#include "view/palette.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Background, TilesEveryPositionAroundTheBoardColumnByColumn) {
  RecordingPlatform 画面;
  描画_背景(画面, 4);

  const std::vector<Call> tiles = 画面.only("paint");
  // Columns -3 to 27 and rows -2 to 15 make 31 * 18 = 558 positions, and leaving out the 81 board
  // cells gives 477. The log and its paint calls having the same size shows that no outline or
  // refresh is mixed in.
  ASSERT_EQ(画面.log.size(), 477u);
  ASSERT_EQ(tiles.size(), 477u);
  EXPECT_EQ(tiles.front().str(), "paint KARA_MASU(4) -1780 -1610");  // (-3, -2)
  EXPECT_EQ(tiles.back().str(), "paint KARA_MASU(4) 15020 9950");    // (27, 15)
  // Column -3 is all background, so its 18 rows come first, top to bottom,
  // and column -2 starts at the top again.
  EXPECT_EQ(tiles[17].str(), "paint KARA_MASU(4) -1780 9950");
  EXPECT_EQ(tiles[18].str(), "paint KARA_MASU(4) -1220 -1610");
  for (size_t i = 0; i < tiles.size(); i++) {
    const Call& t = tiles[i];
    EXPECT_EQ(t.picture, pic::KARA_MASU_4);
    // The upper bounds are exclusive: 5500 is the left edge of column 10 and 6550 the top of row
    // 10, both of which are background.
    const bool on_board = t.x1 >= 460 && t.x1 < 5500 && t.y1 >= 430 && t.y1 < 6550;
    EXPECT_FALSE(on_board) << t.str();
    if (i == 0) continue;
    const Call& prev = tiles[i - 1];
    // Within a column Y only has to grow, not by a fixed step, because the board's columns jump
    // from row 0 to row 10. A new column must lie exactly 560 further right and start at row -2,
    // which is -1610.
    const bool next_row = t.x1 == prev.x1 && t.y1 > prev.y1;
    const bool next_column = t.x1 == prev.x1 + 560 && t.y1 == -1610;
    EXPECT_TRUE(next_row || next_column) << prev.str() << " then " << t.str();
  }
  // Within the board's columns only the 9 rows above and below are tiled.
  int in_column_5 = 0;
  for (const Call& t : tiles)
    in_column_5 += t.x1 == 2700 ? 1 : 0;
  EXPECT_EQ(in_column_5, 9);
}

TEST(Background, TheKindChoosesThePictureAndAKindWithoutOneDrawsNothing) {
  RecordingPlatform 画面;
  描画_背景(画面, 0);
  EXPECT_EQ(画面.count("paint"), 477);
  EXPECT_EQ(画面.log.front().picture, pic::KARA_MASU_0);

  画面.clear();
  // Kind 5 has no cell picture, so all 477 positions are passed over without a call.
  描画_背景(画面, 5);
  EXPECT_TRUE(画面.log.empty());
}

// Every board cell in column-outer order: a piece where the board holds one,
// else the bare wooden cell, each with its green outline.
Lines 盤の行(const 盤データ& 盤, const std::string (&絵名)[10][10]) {
  Lines out;
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      // A name is looked up only where the board holds a piece, so callers fill in just those
      // entries. Both arrays are indexed from 1, which is why they have ten places a side.
      out.push_back(絵行(盤.盤面[c][r] == KARA ? "KARA_MASU(0)" : 絵名[c][r], c, r));
      out.push_back(枠行(c, r, 緑));
    }
  }
  return out;
}

TEST(Board, EmptyBoardGivesEightyOneWoodenCellsEachWithAGreenOutline) {
  盤データ 盤;
  RecordingPlatform 画面;
  描画_盤(画面, 盤);

  const std::string 絵名[10][10];  // no picture names: every cell is empty
  const Lines lines = 画面.lines();
  EXPECT_EQ(lines, 盤の行(盤, 絵名));
  // 81 cells with two lines each, a picture and an outline.
  ASSERT_EQ(lines.size(), 162u);
  EXPECT_EQ(lines[0], "paint KARA_MASU(0) 460 430");
  EXPECT_EQ(lines[1], "box 460 430 1020 1110 0,128,0");
  EXPECT_EQ(lines[2], "paint KARA_MASU(0) 460 1110");  // (1, 2): rows run inside columns
  EXPECT_EQ(lines[161], "box 4940 5870 5500 6550 0,128,0");
}

TEST(Board, ACellThatHoldsAPieceShowsThePieceInstead) {
  盤データ 盤;
  盤.盤面[1][2] = KIN;
  盤.盤面[5][9] = OU;
  盤.盤面[9][1] = HU;
  RecordingPlatform 画面;
  描画_盤(画面, 盤);

  std::string 絵名[10][10];
  絵名[1][2] = "SITA_KIN";
  絵名[5][9] = "SITA_OU";
  絵名[9][1] = "SITA_HU";
  EXPECT_EQ(画面.lines(), 盤の行(盤, 絵名));
  // Still 81 pictures, not 84: the wooden cell isn't painted underneath the three pieces.
  EXPECT_EQ(画面.count("paint"), 81);
  EXPECT_EQ(画面.count("box"), 81);
}

TEST(Labels, BoldFirstThenShadowAndFaceOfEachColumnNumberAndRowNumeral) {
  RecordingPlatform 画面;
  描画_桝_数値(画面);

  const char* const kanji[10] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  Lines expected = {"bold 1"};
  // Column numbers fall from 9 to 1 going right while row numerals rise going down, hence 10 - i
  // for the one and i for the other.
  for (int i = 1; i <= 9; i++) {
    const std::string number = "\" " + std::to_string(10 - i) + "\"";
    const std::string numeral = std::string("\"") + kanji[i] + "\"";
    // Each shadow comes before its face so that the face ends up on top. A column number's shadow
    // lies 56 right and 34 down, a row numeral's 112 right and 34 down.
    expected.push_back("text " + std::to_string(572 + 560 * (i - 1)) + " 56 " + number + " 16 " +
                       黒);
    expected.push_back("text " + std::to_string(516 + 560 * (i - 1)) + " 22 " + number + " 16 " +
                       白);
    expected.push_back("text 5668 " + std::to_string(668 + 680 * (i - 1)) + " " + numeral + " 12 " +
                       黒);
    expected.push_back("text 5556 " + std::to_string(634 + 680 * (i - 1)) + " " + numeral + " 12 " +
                       白);
  }
  EXPECT_EQ(画面.lines(), expected);

  // The ends of both rows of labels, spelt out.
  const std::vector<Call> texts = 画面.only("text");
  // Each pass adds four texts, so the faces of pass i stand at 4 * (i - 1) + 1 and + 3. For i = 9
  // that is 33 and 35.
  EXPECT_EQ(texts[1].str(), "text 516 22 \" 9\" 16 255,255,255");      // left-most column
  EXPECT_EQ(texts[33].str(), "text 4996 22 \" 1\" 16 255,255,255");    // right-most column
  EXPECT_EQ(texts[3].str(), "text 5556 634 \"一\" 12 255,255,255");    // top row
  EXPECT_EQ(texts[35].str(), "text 5556 6074 \"九\" 12 255,255,255");  // bottom row
}

TEST(OutlineReset, OutlinesOccupiedCellsAndTheGoalOnly) {
  struct Case {
    const char* what;
    int goalX, goalY;
    Lines lines;
  };
  // A goal that also holds a piece is outlined once, not twice, and a goal at (0, 0) is off the
  // board and adds nothing. Lines follow column order, so (5, 5) falls between the two pieces.
  const Case cases[] = {
      {"empty goal", 5, 5, {枠行(2, 3, 緑), 枠行(5, 5, 緑), 枠行(7, 1, 緑)}},
      {"goal holds a piece", 7, 1, {枠行(2, 3, 緑), 枠行(7, 1, 緑)}},
      {"no goal laid out", 0, 0, {枠行(2, 3, 緑), 枠行(7, 1, 緑)}},
  };
  for (const Case& c : cases) {
    盤データ 盤;
    盤.盤面[2][3] = SYA;
    盤.盤面[7][1] = OU;
    盤.終点X = c.goalX;
    盤.終点Y = c.goalY;
    RecordingPlatform 画面;
    初期化_全桝輪郭(画面, 盤);
    EXPECT_EQ(画面.lines(), c.lines) << c.what;
  }
}

TEST(RoundDisplay, FlashesWhiteThenRedThreeTimesAndEndsRed) {
  RecordingPlatform 画面;
  描画_レベル(画面, 3);

  Lines expected;
  for (int k = 0; k < 3; k++) {
    for (const std::string& face : {白, 赤}) {
      // Background tiles at (13, 2) and (14, 2) come before the texts, so the fresh number lands
      // on a cleared place. The refresh closes every colour change, six in all, which is what
      // makes each one visible.
      expected.push_back("paint KARA_MASU(4) 7180 1110");
      expected.push_back("paint KARA_MASU(4) 7740 1110");
      expected.push_back("text 6396 1280 \"ROUND\" 16 " + 黒);
      expected.push_back("text 6284 1246 \"ROUND\" 16 " + face);
      expected.push_back("text 7684 1280 \" 3\" 16 " + 黒);
      expected.push_back("text 7572 1246 \" 3\" 16 " + face);
      expected.push_back("refresh");
    }
  }
  EXPECT_EQ(画面.lines(), expected);
}

}  // namespace
