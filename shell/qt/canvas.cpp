/*
 * Draws into one RGB32 image, turning twips into whole pixels on the way. canvas_init must run
 * first, because it creates the image and the font that the other functions use. canvas_cover may
 * later swap in a larger image. The last fill colour is remembered so that added area matches the
 * rest.
 */
#include "shell/qt/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "shell/twips.h"

namespace {

QRgb to_qrgb(Rgb c) {
  return qRgb(c.r, c.g, c.b);
}

// Pixels outside the image are dropped, so a box may reach past the edges. The cast relies on the
// 32-bit pixels of Format_RGB32.
void put(QImage& image, int x, int y, QRgb colour) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
}

}  // namespace

void canvas_init(Canvas& canvas, int width, int height) {
  canvas.image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  canvas.image.fill(to_qrgb(canvas.fill));
  canvas.font = canvas_default_font();
}

void canvas_cover(Canvas& canvas, int width, int height) {
  if (width <= canvas.image.width() && height <= canvas.image.height()) return;
  // Each side takes the larger value, so neither shrinks: 800 x 600 asked to cover 700 x 650
  // becomes 800 x 650.
  QImage grown(std::max(width, canvas.image.width()), std::max(height, canvas.image.height()),
               QImage::Format_RGB32);
  grown.fill(to_qrgb(canvas.fill));
  QPainter p(&grown);
  p.drawImage(0, 0, canvas.image);
  p.end();
  canvas.image = grown;
}

void canvas_fill(Canvas& canvas, Rgb colour) {
  canvas.fill = colour;
  canvas.image.fill(to_qrgb(colour));
}

void canvas_picture(Canvas& canvas, const QImage& picture, float x, float y) {
  if (picture.isNull()) return;
  QPainter p(&canvas.image);
  // Source mode replaces the pixels beneath instead of blending with them.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  if (picture.format() == QImage::Format_RGB32) {
    p.drawImage(to_px(x), to_px(y), picture);
  } else {
    p.drawImage(to_px(x), to_px(y), picture.convertToFormat(QImage::Format_RGB32));
  }
}

void canvas_box(Canvas& canvas, float x1, float y1, float x2, float y2, Rgb colour) {
  const PixelBox box = box_px(x1, y1, x2, y2);
  const int left = box.left, right = box.right, top = box.top, bottom = box.bottom;
  const QRgb c = to_qrgb(colour);
  for (int x = left; x <= right; ++x) {
    put(canvas.image, x, top, c);
    put(canvas.image, x, bottom, c);
  }
  for (int y = top; y <= bottom; ++y) {
    put(canvas.image, left, y, c);
    put(canvas.image, right, y, c);
  }
}

void canvas_text(Canvas& canvas, float x, float y, const std::string& text, float points,
                 Rgb colour) {
  if (text.empty()) return;
  QFont font = canvas.font;
  font.setPixelSize(points_to_px(points));
  QPainter p(&canvas.image);
  p.setFont(font);
  p.setPen(QColor(colour.r, colour.g, colour.b));
  const QFontMetrics metrics(font);
  // drawText expects the baseline, not the top: with y at 300 twips (pixel 20) and an ascent of
  // 10, the baseline is pixel 30.
  p.drawText(QPoint(to_px(x), to_px(y) + metrics.ascent()), QString::fromStdString(text));
}

QFont canvas_default_font() {
  const QString face = QStringLiteral("ＭＳ Ｐ明朝");
  QFont::insertSubstitutions(face, {QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝"),
                                    QStringLiteral("IPAMincho")});
  QFont font(face);
  font.setStyleHint(QFont::Serif);
  // 9 points are 180 twips, which makes 12 pixels.
  font.setPixelSize(points_to_px(9));
  return font;
}
