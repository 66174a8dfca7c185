/*
 * Steps the keyboard cursor, then turns its cell or the figure into a press point in twips and an
 * outline in pixels. The position lives in the caller's Cursor, which only cursor_move changes
 * here. For drawing, the inclusive canvas box from cursor_box goes to cursor_strips, which maps it
 * through the layout to device pixels.
 */
#include "frontend/cursor.h"

#include "frontend/display.h"
#include "frontend/twips.h"
#include "game/figure.h"
#include "view/geometry.h"

namespace {

// The figure's picture: its top-left in twips and its size in pixels.
CursorBox figure_box(int width, int height) {
  const int left = to_px(画面X(絵X)), top = to_px(画面Y(絵Y));
  return {left, top, left + width - 1, top + height - 1};
}

}  // namespace

void cursor_move(Cursor& cursor, int key) {
  if (cursor.on_figure) {
    // Column and row were kept while on the figure, so the cursor returns to column 9 in the row
    // it left.
    if (key == kKeyLeft) cursor.on_figure = 0;  // back to the board's right-hand column
    return;
  }
  switch (key) {
    case kKeyLeft:
      if (cursor.column > 1) --cursor.column;
      break;
    case kKeyRight:
      if (cursor.column < 9) {
        ++cursor.column;
      } else {
        cursor.on_figure = 1;
      }
      break;
    case kKeyUp:
      if (cursor.row > 1) --cursor.row;
      break;
    case kKeyDown:
      if (cursor.row < 9) ++cursor.row;
      break;
    default:
      break;
  }
}

void cursor_point(const Cursor& cursor, float* x, float* y) {
  if (cursor.on_figure) {
    *x = (人物左 + 人物右) / 2;
    *y = (人物上 + 人物下) / 2;
    return;
  }
  *x = 画面X(cursor.column + 0.5);
  *y = 画面Y(cursor.row + 0.5);
}

CursorBox cursor_box(const Cursor& cursor, int figure_width, int figure_height) {
  if (cursor.on_figure) return figure_box(figure_width, figure_height);
  const PixelBox box = box_px(画面X(cursor.column), 画面Y(cursor.row), 画面X(cursor.column + 1),
                              画面Y(cursor.row + 1));
  return {box.left, box.top, box.right, box.bottom};
}

int cursor_strips(const CursorBox& box, const DisplayLayout& layout, int rects[kCursorStrips * 4]) {
  // The outer and inner edges share their middle, so one pane shows both.
  const double w = kCursorWidth;
  DeviceRect o, i;
  // Adding 1 makes the inclusive right and bottom edges exclusive. In the one window at factor
  // 1.5, a box from 10 to 49 has outer edges 15 and 75 and inner edges 18 and 72: strips 3 device
  // pixels wide.
  if (!display_to_device(layout, {double(box.left), double(box.top), box.right + 1.0, box.bottom + 1.0}, &o) ||
      !display_to_device(layout, {box.left + w, box.top + w, box.right + 1 - w, box.bottom + 1 - w}, &i)) {
    return 0;
  }
  const int l = int(o.left), t = int(o.top), r = int(o.right), b = int(o.bottom);
  const int li = int(i.left), ti = int(i.top), ri = int(i.right), bi = int(i.bottom);
  // The strips overlap at the corners.
  const int strips[kCursorStrips][4] = {{l, t, r, ti}, {l, bi, r, b}, {l, t, li, b}, {ri, t, r, b}};
  for (int n = 0; n < kCursorStrips; ++n) {
    for (int k = 0; k < 4; ++k)
      rects[n * 4 + k] = strips[n][k];
  }
  return kCursorStrips;
}
