// The keyboard's board cursor, written once for the three programs. Arrow
// keys move it over the nine-by-nine board and, one step right of the
// board, onto the figure; a key press becomes the same press a mouse would
// make, at the centre of the cursor's cell or of the figure's hot spot.
// Backends show it over the canvas, never on it, as the core tells them.
#pragma once

#include "frontend/display.h"
#include "frontend/keys.h"

struct Cursor {
  int shown = 0;      // 1 from the first key until the next mouse press
  int column = 5;     // board cell, 1 to 9 each way
  int row = 5;
  int on_figure = 0;  // 1 on the figure beside the board
};

// Moves the cursor one step for an arrow key; the board's edges hold it.
void cursor_move(Cursor& cursor, int key);

// Where the cursor's press lands, in twips.
void cursor_point(const Cursor& cursor, float* x, float* y);

// The canvas pixels the cursor's outline goes round, corners included;
// the figure's picture is figure_width x figure_height pixels.
struct CursorBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
CursorBox cursor_box(const Cursor& cursor, int figure_width, int figure_height);

// The outline round a box as four filled strips of device pixels, through
// the window or the pane that shows it (frontend/display.h), each four ints
// (left, top, right, bottom; right and bottom not included), as
// backend_cursor takes them. Answers the strips' count: 0 where no pane
// shows the box.
constexpr int kCursorStrips = 4;
int cursor_strips(const CursorBox& box, const DisplayLayout& layout, int rects[kCursorStrips * 4]);

// The outline's width in canvas pixels and its colour: a blue that stands
// out on wood, on green and on white and red outlines.
constexpr int kCursorWidth = 2;
constexpr int kCursorRgb[3] = {0, 90, 255};
