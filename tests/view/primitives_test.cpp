/*
 * Checks the basic drawing calls one by one against literal results, with no window needed. Apart
 * from the palette lookup, a call draws into a RecordingPlatform, which logs it as text, and the
 * test compares the logged lines in order. Positions arrive as cell coordinates and leave as
 * screen units, while kinds and piece codes choose the picture. The piece move at the end joins
 * these parts, as it changes the board and draws both cells. Loops build a new recorder for each
 * case so that one case's lines can't leak into the next.
 */
#include "view/primitives.h"

#include <gtest/gtest.h>

#include "tests/support/recording_platform.h"
#include "tests/view/cells.h"
#include "view/kinds.h"
#include "view/palette.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Palette, GivesTheClassicSixteenColoursAndBlackOutsideThem) {
  struct Case {
    int index;
    Rgb rgb;
  };
  // The last two rows lie just past either end of the table. They expect black, the same value as
  // index 0, so a caller can't tell a bad index from black by the result.
  const Case cases[] = {
      {0, {0, 0, 0}},       {1, {0, 0, 128}},    {2, {0, 128, 0}},    {3, {0, 128, 128}},
      {4, {128, 0, 0}},     {5, {128, 0, 128}},  {6, {128, 128, 0}},  {7, {192, 192, 192}},
      {8, {128, 128, 128}}, {9, {0, 0, 255}},    {10, {0, 255, 0}},   {11, {0, 255, 255}},
      {12, {255, 0, 0}},    {13, {255, 0, 255}}, {14, {255, 255, 0}}, {15, {255, 255, 255}},
      {-1, {0, 0, 0}},      {16, {0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(パレット(c.index), c.rgb) << "index " << c.index;
  // Ties the named indices to real colours. The literal strings further down rely on this: 盤色
  // shows up there as 0,128,0 and 終点色 as 255,0,0.
  EXPECT_EQ(パレット(盤色), (Rgb{0, 128, 0}));
  EXPECT_EQ(パレット(終点色), (Rgb{255, 0, 0}));
  EXPECT_EQ(パレット(選択色), (Rgb{255, 255, 255}));
  EXPECT_EQ(パレット(影色), (Rgb{0, 0, 0}));
}

TEST(CellOutline, BoxRunsFromTheCellCornerToTheNextCellsCorner) {
  struct Case {
    int colour;
    double x, y;
    std::string line;
  };
  // The left edge is 560 * x - 100 and the top is 680 * y - 250; the box then adds 560 and 680.
  // Cell (9, 9) gives 4940 and 5870, ending at 5500 and 6550. Fractions and negative cells follow
  // the same rule: 1.1 gives 616 - 100 = 516, and -3 gives -1780.
  const Case cases[] = {
      {盤色, 1, 1, "box 460 430 1020 1110 0,128,0"},
      {終点色, 9, 9, "box 4940 5870 5500 6550 255,0,0"},
      {選択色, -3, -2, "box -1780 -1610 -1220 -930 255,255,255"},
      {影色, 27, 15, "box 15020 9950 15580 10630 0,0,0"},
      {盤色, 1.1, 0.4, "box 516 22 1076 702 0,128,0"},
  };
  for (const Case& c : cases) {
    RecordingPlatform 画面;
    描画_桝輪郭(画面, c.colour, c.x, c.y);
    EXPECT_EQ(画面.lines(), Lines{c.line}) << c.x << "," << c.y;
  }
}

TEST(CellOutline, NeighboursShareAnEdgeAndTheLaterOutlineIsDrawnLast) {
  // The edge at X = 3260 belongs to both (5, 1) and (6, 1): whichever is
  // drawn second paints over it.
  RecordingPlatform 画面;
  描画_桝輪郭(画面, 終点色, 5, 1);
  描画_桝輪郭(画面, 盤色, 6, 1);
  EXPECT_EQ(画面.lines(),
            (Lines{"box 2700 430 3260 1110 255,0,0", "box 3260 430 3820 1110 0,128,0"}));

  // The same two cells in the opposite order. The log must swap too, so sorting the outlines or
  // merging the shared edge would fail here.
  画面.clear();
  描画_桝輪郭(画面, 盤色, 6, 1);
  描画_桝輪郭(画面, 終点色, 5, 1);
  EXPECT_EQ(画面.lines(),
            (Lines{"box 3260 430 3820 1110 0,128,0", "box 2700 430 3260 1110 255,0,0"}));
}

TEST(CellPicture, KindsZeroToFourPaintTheirPictureOthersNothing) {
  struct Case {
    int kind;
    Lines lines;
  };
  // Cell (4, 2) lies at 560 * 4 - 100 = 2140 and 680 * 2 - 250 = 1110. This call adds no outline;
  // callers that want one draw it separately.
  const Case cases[] = {
      {0, {"paint KARA_MASU(0) 2140 1110"}},
      {1, {"paint KARA_MASU(1) 2140 1110"}},
      {2, {"paint KARA_MASU(2) 2140 1110"}},
      {3, {"paint KARA_MASU(3) 2140 1110"}},
      {4, {"paint KARA_MASU(4) 2140 1110"}},
      {5, {}},
      {-1, {}},
      {100, {}},
  };
  for (const Case& c : cases) {
    RecordingPlatform 画面;
    描画_桝(画面, c.kind, 4, 2);
    EXPECT_EQ(画面.lines(), c.lines) << "kind " << c.kind;
  }
}

TEST(FigurePicture, SixKindsPaintAtTheFigureCellOthersNothing) {
  struct Case {
    int kind;
    Lines lines;
  };
  // OU is a piece code that 描画_駒 paints, yet it draws nothing here. LOSE is the reverse: a picture
  // here and none in the piece table below. The two calls don't share their codes.
  const Case cases[] = {
      {WIN, {"paint WIN 6620 1790"}},
      {LOSE, {"paint LOSE 6620 1790"}},
      {VIC, {"paint VIC 6620 1790"}},
      {CHUI, {"paint CHUI 6620 1790"}},
      {OH, {"paint OH 6620 1790"}},
      {GATTU, {"paint GATTU 6620 1790"}},
      {99, {}},
      {106, {}},
      {0, {}},
      {OU, {}},
  };
  for (const Case& c : cases) {
    RecordingPlatform 画面;
    描画_絵(画面, c.kind, 12, 3);
    EXPECT_EQ(画面.lines(), c.lines) << "kind " << c.kind;
  }
}

TEST(PiecePicture, EachCodePaintsItsPictureThenOneGreenOutline) {
  struct Case {
    int code;
    std::string picture;  // empty: no picture at all
  };
  // A code without a picture still gets its outline, so KARA logs the box alone. Blinking an empty
  // cell depends on this.
  const Case cases[] = {
      {HU, "SITA_HU"},   {KYOU, "SITA_KYOU"}, {KEI, "SITA_KEI"}, {GIN, "SITA_GIN"},
      {KIN, "SITA_KIN"}, {KAKU, "SITA_KAKU"}, {SYA, "SITA_SYA"}, {OU, "SITA_OU"},
      {KIE1, "KIE1"},    {KIE2, "KIE2"},      {KARA, ""},        {3, ""},
      {LOSE, ""},        {951, ""},
  };
  for (const Case& c : cases) {
    RecordingPlatform 画面;
    描画_駒(画面, c.code, 7, 8);
    Lines expected;
    // The picture must come first, because the outline would otherwise be covered by it.
    if (!c.picture.empty()) expected.push_back("paint " + c.picture + " 3820 5190");
    expected.push_back("box 3820 5190 4380 5870 0,128,0");
    EXPECT_EQ(画面.lines(), expected) << "code " << c.code;
  }
}

TEST(NumberPrint, NumbersPrintWithALeadingBlankOrAsKanji) {
  struct Case {
    double x, y, value;
    int colour, mode;
    double points;
    Lines lines;
  };
  // Mode 0 keeps a place for the sign: 9 prints as " 9", -3 as "-3", and negative zero as plain "
  // 0". Modes 1 and 2 print one kanji numeral instead, and in mode 1 the values 0, 10, 2.5 and -3,
  // which have no single numeral, draw nothing at all.
  const Case cases[] = {
      {1.1, 0.4, 9, 選択色, 0, 16, {"text 516 22 \" 9\" 16 255,255,255"}},
      {13.7, 2.2, 7, 終点色, 0, 16, {"text 7572 1246 \" 7\" 16 255,0,0"}},
      {1, 1, 10, 影色, 0, 12, {"text 460 430 \" 10\" 12 0,0,0"}},
      {1, 1, -3, 影色, 0, 12, {"text 460 430 \"-3\" 12 0,0,0"}},
      {1, 1, 0, 影色, 0, 12, {"text 460 430 \" 0\" 12 0,0,0"}},
      {1, 1, -0.0, 影色, 0, 12, {"text 460 430 \" 0\" 12 0,0,0"}},
      {1, 1, 2.5, 影色, 0, 12, {"text 460 430 \" 2.5\" 12 0,0,0"}},
      {1, 1, 1234567, 影色, 0, 12, {"text 460 430 \" 1234567\" 12 0,0,0"}},
      {10.1, 1.3, 7, 選択色, 1, 12, {"text 5556 634 \"七\" 12 255,255,255"}},
      {10.1, 1.3, 1, 選択色, 1, 12, {"text 5556 634 \"一\" 12 255,255,255"}},
      {10.1, 1.3, 9, 選択色, 2, 12, {"text 5556 634 \"九\" 12 255,255,255"}},
      {10.1, 1.3, 0, 選択色, 1, 12, {}},
      {10.1, 1.3, 10, 選択色, 1, 12, {}},
      {10.1, 1.3, 2.5, 選択色, 1, 12, {}},
      {10.1, 1.3, -3, 選択色, 1, 12, {}},
      {10.1, 1.3, 0.999, 選択色, -1, 12, {}},
  };
  for (const Case& c : cases) {
    RecordingPlatform 画面;
    描画_数値(画面, c.x, c.y, c.value, c.colour, c.mode, c.points);
    EXPECT_EQ(画面.lines(), c.lines) << "value " << c.value << " mode " << c.mode;
  }
}

TEST(NumberPrint, TextsPrintAsTheyAreInPlainModeOnly) {
  struct Case {
    std::string value;
    int mode;
    Lines lines;
  };
  // A text gets no sign place, so "7" stays "7" where the number 7 would print as " 7". An empty
  // text still makes a text call, but a text in mode 1 makes none.
  const Case cases[] = {
      {"ROUND", 0, {"text 6284 1246 \"ROUND\" 16 255,255,255"}},
      {"", 0, {"text 6284 1246 \"\" 16 255,255,255"}},
      {"7", 0, {"text 6284 1246 \"7\" 16 255,255,255"}},
      {"ROUND", 1, {}},
  };
  for (const Case& c : cases) {
    RecordingPlatform 画面;
    描画_数値(画面, 11.4, 2.2, c.value, 選択色, c.mode, 16);
    EXPECT_EQ(画面.lines(), c.lines) << "\"" << c.value << "\" mode " << c.mode;
  }
}

TEST(PieceMove, EmptiesTheSourceUpdatesTheBoardAndDrawsThePieceAtTheTarget) {
  盤データ 盤;
  盤.盤面[3][4] = GIN;
  盤.盤面[8][8] = KIN;
  盤.終点X = 3;
  盤.終点Y = 3;
  RecordingPlatform 画面;

  // The arguments run source column and row, target column and row, then the piece code. The
  // target is also the goal here, and its outline still comes out green, not red.
  駒移動(画面, 盤, 3, 4, 3, 3, GIN);

  EXPECT_EQ(画面.lines(), (Lines{"paint KARA_MASU(0) 1580 2470", "box 1580 2470 2140 3150 0,128,0",
                                 "paint SITA_GIN 1580 1790", "box 1580 1790 2140 2470 0,128,0"}));
  EXPECT_EQ(盤.盤面[3][4], KARA);
  EXPECT_EQ(盤.盤面[3][3], GIN);
  // A piece that takes no part in the move must stay where it was.
  EXPECT_EQ(盤.盤面[8][8], KIN);
}

TEST(PieceMove, TheTargetTakesThePieceCodePassedIn) {
  // The board update writes the code the caller names, not the one that
  // stood on the source; the picture follows that code too.
  盤データ 盤;
  盤.盤面[5][5] = HU;
  RecordingPlatform 画面;

  駒移動(画面, 盤, 5, 5, 6, 5, OU);

  EXPECT_EQ(盤.盤面[5][5], KARA);
  EXPECT_EQ(盤.盤面[6][5], OU);
  // Entries 0 and 1 are the emptied source and its outline, so the target's picture is entry 2.
  // With a shorter log, at() throws instead of reading past the end.
  EXPECT_EQ(画面.lines().at(2), 絵行("SITA_OU", 6, 5));
  // The move only draws; refreshing the screen is left to the caller.
  EXPECT_EQ(画面.count("refresh"), 0);
}

TEST(PieceMove, CellsOffTheBoardChangeNothing) {
  struct Case {
    int fromX, fromY, toX, toY;
  };
  // Each case puts one coordinate off the board: source column 0, target column 10, source row -1,
  // target row 10. The move is refused as a whole, so a valid source isn't emptied when only the
  // target is bad.
  const Case cases[] = {{0, 1, 1, 1}, {1, 1, 10, 1}, {1, -1, 1, 2}, {1, 1, 1, 10}};
  for (const Case& c : cases) {
    盤データ 盤;
    盤.盤面[1][1] = HU;
    RecordingPlatform 画面;
    駒移動(画面, 盤, c.fromX, c.fromY, c.toX, c.toY, HU);
    EXPECT_TRUE(画面.log.empty());
    EXPECT_EQ(盤.盤面[1][1], HU);
    // (1, 2) is the target of the third case, so a piece written there despite the bad source
    // would show.
    EXPECT_EQ(盤.盤面[1][2], KARA);
  }
}

}  // namespace
