/*
 * Draws the title banner, the window background and the icon pixel by pixel into 32-bit images.
 * The banner uses a painter only to measure how much ink falls on each pixel and then mixes the
 * colours itself.
 */
#include "banner_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "colours.h"
#include "textures.h"

QImage 題字(const QFont& 書体) {
  const int w = 115, h = 31;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(色::駒面);

  // The lettering is stretched to fill columns 2 to 112 and rows 5 to 24 exactly.
  QPainterPath path;
  path.addText(0, 0, 書体, QStringLiteral("KOMAYUKI"));
  QRectF b = path.boundingRect();
  QRectF 枠(2, 5, 111, 20);
  QTransform t;
  // Qt applies the last call first: the text moves to the origin, is scaled, then moves into the
  // frame.
  t.translate(枠.left(), 枠.top());
  t.scale(枠.width() / b.width(), 枠.height() / b.height());
  t.translate(-b.left(), -b.top());

  QImage 墨量(w, h, QImage::Format_RGB32);
  墨量.fill(Qt::black);
  QPainter p(&墨量);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(QRect(2, 5, 111, 20));
  p.fillPath(t.map(path), Qt::white);
  p.end();
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      // Ink darkens light yellow towards black: 0 gives (255, 255, 128), 128 gives (127, 127, 63).
      int keep = 255 - qGray(墨量.pixel(x, y));
      img.setPixel(x, y, qRgb(keep, keep, 128 * keep / 255));
    }
  }
  // The orange band along the right and bottom edges.
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      if (x >= 113 || y >= 29) img.setPixel(x, y, 色::橙);
    }
  }
  return img;
}

QImage 背景の絵() {
  return 草地(39, 47, 1);
}

QImage アイコン() {
  const int n = 32;
  QImage img(n, n, QImage::Format_RGB32);
  img.fill(色::青);
  QPolygonF 形({QPointF(16, 0), QPointF(28, 8), QPointF(31, 32), QPointF(1, 32), QPointF(4, 8)});
  for (int y = 0; y < n; y++) {
    for (int x = 0; x < n; x++) {
      // Testing pixel centres gives hard edges without mixed colours; row 0 gets only pixels 15
      // and 16.
      if (形.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill)) img.setPixel(x, y, 色::黄);
    }
  }
  // 王 in thick strokes: three bars and the upright.
  const int 画[][4] = {{9, 10, 22, 12}, {10, 18, 21, 20}, {7, 26, 24, 28}, {14, 10, 17, 28}};
  for (const auto& r : 画) {
    for (int y = r[1]; y <= r[3]; y++) {
      for (int x = r[0]; x <= r[2]; x++)
        img.setPixel(x, y, 色::墨);
    }
  }
  return img;
}
