// The keyboard's board cursor: its steps at the board's edges and onto the
// figure, where it starts, and the presses it makes through the core.
#include "frontend/cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core.h"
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
      {"a press or a cancel is no step", {kKeyPress, kKeyCancel, 0, 99}, 5, 5, 0},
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
  cursor_point(cursor, 67, 110, &x, &y);
  EXPECT_FLOAT_EQ(x, 740);
  EXPECT_FLOAT_EQ(y, 770);
  cursor.on_figure = 1;
  // The figure's 67 x 110 picture at (6620, 1790) twips.
  EXPECT_EQ(corners(cursor_box(cursor, 67, 110)), (std::vector<int>{441, 119, 507, 228}));
  cursor_point(cursor, 67, 110, &x, &y);
  // Inside the figure's hot spot, whose bounds are strict.
  EXPECT_GT(x, 6850);
  EXPECT_LT(x, 7350);
  EXPECT_GT(y, 2145);
  EXPECT_LT(y, 3000);
}

struct Keys {
  Frontend core;
  Form1 form{core};
};

TEST(Cursor, StartsOnTheKingThenTheSelectionAndPressesAsTheMouseWould) {
  recorded = RecordedBackend();
  Keys k;
  k.core.start(k.form);
  k.core.key(kKeyUp);  // before a round: the board's centre, and no step yet
  EXPECT_EQ(k.core.cursor.shown, 1);
  EXPECT_EQ(k.core.cursor.column, 5);
  EXPECT_EQ(k.core.cursor.row, 5);
  k.core.menu(ROUND1);
  k.core.press(右ボタン, 0, 10, 10);  // the mouse hides it
  EXPECT_EQ(k.core.cursor.shown, 0);
  k.core.key(kKeyDown);  // shown again, on the king
  ASSERT_EQ(k.form.盤.盤面[k.core.cursor.column][k.core.cursor.row], OU);
  const int king_column = k.core.cursor.column, king_row = k.core.cursor.row;
  k.core.key(kKeyPress);
  EXPECT_EQ(k.form.選択状態, 1);
  EXPECT_EQ(k.form.移動情報.移動元X, king_column);
  EXPECT_EQ(k.form.移動情報.移動元Y, king_row);
  // Hidden and shown again: it comes back to the selected piece.
  k.core.press(中ボタン, 0, 0, 0);  // off the board: nothing but the cursor going
  k.core.key(kKeyLeft);
  EXPECT_EQ(k.core.cursor.column, king_column);
  EXPECT_EQ(k.core.cursor.row, king_row);
  k.core.key(kKeyCancel);
  EXPECT_EQ(k.form.選択状態, 0);
  // On the figure a press is the figure's own.
  recorded.calls.clear();
  for (int i = 0; i < 10; ++i)
    k.core.key(kKeyRight);
  k.core.key(kKeyPress);
  EXPECT_EQ(recorded_calls("msgbox"),
            (std::vector<std::string>{"msgbox やめてください！ /     オオォ"}));
}

}  // namespace
