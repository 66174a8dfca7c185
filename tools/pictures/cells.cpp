#include "cells.h"

#include "colours.h"
#include "textures.h"

namespace {

// Wood cut from the empty cell at the same places, columns x0..x1, rows y0..y1.
void 木を貼る(QImage* img, int x0, int y0, int x1, int y1) {
  QImage 木 = 木目();
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++)
      img->setPixel(x, y, 木.pixel(x, y));
  }
}

// Eight dotted rays around an empty centre, four dots each.
void 光を描く(QImage* img) {
  const int cx = 19, cy = 22;
  const int 縦横[] = {2, 3, 5, 7};
  const int 右[] = {2, 3, 5, 6};
  const int 斜め[] = {1, 2, 4, 5};
  for (int i = 0; i < 4; i++) {
    img->setPixel(cx, cy - 縦横[i], 色::駒面);
    img->setPixel(cx, cy + 縦横[i], 色::駒面);
    img->setPixel(cx - 縦横[i], cy, 色::駒面);
    img->setPixel(cx + 右[i], cy, 色::駒面);
    for (int sx : {-1, 1}) {
      for (int sy : {-1, 1})
        img->setPixel(cx + sx * 斜め[i], cy + sy * 斜め[i], 色::駒面);
    }
  }
}

}  // namespace

QImage 消え桝(int 段) {
  QImage img = 草地(39, 47, 0);
  if (段 == 1) 木を貼る(&img, 7, 6, 31, 38);
  if (段 == 2) 木を貼る(&img, 13, 16, 24, 28);
  if (段 == 3) 光を描く(&img);
  return img;
}
