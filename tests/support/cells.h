// Where board cells and the keyboard's cursor lie in device pixels, found
// through the core's own functions, for the tests of every backend.
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "frontend/cursor.h"
#include "frontend/display.h"
#include "frontend/twips.h"
#include "view/geometry.h"

// The figure's picture, as the core measures it.
constexpr int kFigureWidth = 67;
constexpr int kFigureHeight = 110;

// The first and last device pixel, from the client area's corner, whose
// press lands in board column (axis 0) or row (axis 1) `cell` at `factor`.
inline std::pair<int, int> cell_device_span(int cell, int axis, double factor) {
  const double origin = axis == 0 ? 原点X : 原点Y, size = axis == 0 ? 桝幅 : 桝高;
  auto in = [&](int device) {
    const double twips = device_to_canvas(device, factor) * kTwipsPerPixel;
    return static_cast<int>(std::floor((twips - origin) / size)) == cell;
  };
  int first = 0;
  while (!in(first)) ++first;
  int last = first;
  while (in(last + 1)) ++last;
  return {first, last};
}

// The device rectangles the core tells a backend for its cursor on a cell,
// or on the figure.
inline std::vector<int> cursor_rects(int column, int row, int on_figure, double factor) {
  Cursor at;
  at.shown = 1;
  at.column = column;
  at.row = row;
  at.on_figure = on_figure;
  int rects[kCursorStrips * 4];
  cursor_strips(cursor_box(at, kFigureWidth, kFigureHeight), display_window(factor), rects);
  return std::vector<int>(rects, rects + kCursorStrips * 4);
}

// Where a backend was told its cursor is: the cell (column, row), column
// 10 for the figure, or {0, 0} for none or none of them.
inline std::pair<int, int> cursor_cell(const std::vector<int>& told, double factor) {
  if (told.empty()) return {0, 0};
  if (told == cursor_rects(9, 5, 1, factor)) return {10, 0};
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (told == cursor_rects(c, r, 0, factor)) return {c, r};
    }
  }
  return {0, 0};
}
