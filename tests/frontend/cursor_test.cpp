// The keyboard's board cursor: its steps at the board's edges and onto the
// figure, where it starts, and the presses it makes through the core.
#include "frontend/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core.h"
#include "game/figure.h"
#include "game/form1.h"
#include "puzzle/board.h"
#include "shell/menu.h"
#include "tests/frontend/recording_backend.h"

namespace {

TEST(Cursor, StepsStopAtTheEdgesAndGoRightOntoTheFigure) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int column, row, on_figure;
  } cases[] = {
      {"left to the edge and no further", {kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft}, 1, 5, 0},
      {"up to the top row", {kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp}, 5, 1, 0},
      {"down to the bottom row", {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown}, 5, 9, 0},
      {"right past column 9 onto the figure",
       {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight}, 9, 5, 1},
      {"the figure holds right, up and down",
       {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyUp, kKeyDown}, 9, 5,
       1},
      {"left from the figure back to column 9",
       {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyLeft}, 9, 5, 0},
      {"no other key is a step", {kKeyEnter, kKeyEscape, kKeyF10, 0, 99}, 5, 5, 0},
  };
  for (const Case& c : cases) {
    Cursor cursor;
    for (int key : c.keys)
      cursor_move(cursor, key);
    EXPECT_EQ(cursor.column, c.column) << c.what;
    EXPECT_EQ(cursor.row, c.row) << c.what;
    EXPECT_EQ(cursor.on_figure, c.on_figure) << c.what;
  }
}

std::vector<int> corners(const CursorBox& b) {
  return {b.left, b.top, b.right, b.bottom};
}

TEST(Cursor, GoesRoundItsCellOrTheFigureAndPressesTheirMiddle) {
  Cursor cursor;
  cursor.column = 1;
  cursor.row = 1;
  // The cell's own outline, corners shared with its neighbours.
  EXPECT_EQ(corners(cursor_box(cursor, 67, 110)), (std::vector<int>{31, 29, 68, 74}));
  float x = 0, y = 0;
  cursor_point(cursor, &x, &y);
  EXPECT_FLOAT_EQ(x, 740);
  EXPECT_FLOAT_EQ(y, 770);
  cursor.on_figure = 1;
  // The figure's 67 x 110 picture at (6620, 1790) twips.
  EXPECT_EQ(corners(cursor_box(cursor, 67, 110)), (std::vector<int>{441, 119, 507, 228}));
  cursor_point(cursor, &x, &y);
  EXPECT_EQ(人物の上(x, y), 1);
}

// The strips as device pixels: each edge rounded once, so that at 150 %
// the two-pixel outline is three device pixels wide on every side and the
// strips meet without a gap.
TEST(Cursor, StripsAreRoundedOnceToDevicePixels) {
  struct Case {
    double factor;
    std::vector<int> rects;
  } cases[] = {
      {1, {31, 29, 69, 31, 31, 73, 69, 75, 31, 29, 33, 75, 67, 29, 69, 75}},
      {1.5, {47, 44, 104, 47, 47, 110, 104, 113, 47, 44, 50, 113, 101, 44, 104, 113}},
      {2, {62, 58, 138, 62, 62, 146, 138, 150, 62, 58, 66, 150, 134, 58, 138, 150}},
  };
  for (const Case& c : cases) {
    int rects[kCursorStrips * 4];
    cursor_strips(CursorBox{31, 29, 68, 74}, display_window(c.factor), rects);
    EXPECT_EQ(std::vector<int>(rects, rects + kCursorStrips * 4), c.rects) << c.factor;
  }
}

}  // namespace
