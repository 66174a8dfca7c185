#include "frontend/cursor.h"

#include "shell/twips.h"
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

void cursor_point(const Cursor& cursor, int figure_width, int figure_height, float* x, float* y) {
  if (cursor.on_figure) {
    // The middle of the figure, which is where its hot spot lies.
    const CursorBox f = figure_box(figure_width, figure_height);
    *x = static_cast<float>((f.left + f.right + 1) * kTwipsPerPixel / 2);
    *y = static_cast<float>((f.top + f.bottom + 1) * kTwipsPerPixel / 2);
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

void cursor_strips(const CursorBox& box, CursorStrip strips[4]) {
  const double l = box.left, t = box.top, r = box.right + 1, b = box.bottom + 1;
  const double w = kCursorWidth;
  strips[0] = {l, t, r, t + w};
  strips[1] = {l, b - w, r, b};
  strips[2] = {l, t, l + w, b};
  strips[3] = {r - w, t, r, b};
}
