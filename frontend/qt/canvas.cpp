/*
 * Draws into the one RGB32 image of a Canvas, edges by writing pixels directly, pictures and text
 * through a short-lived QPainter. canvas_size has to come first: while the image is null the other
 * drawing calls leave no mark. Nothing here asks for a repaint, so the caller has to get the
 * result onto the screen.
 */
#include "frontend/qt/canvas.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace {

QRgb to_qrgb(Rgb c) {
  return qRgb(c.r, c.g, c.b);
}

void put(QImage& image, int x, int y, QRgb colour) {
  // scanLine gives a raw pointer, so this test is what keeps a box that reaches past the canvas
  // from writing outside its memory.
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
}

}  // namespace

void canvas_size(Canvas& canvas, int width, int height, Rgb colour) {
  // The canvas never shrinks: 640 x 700 asked of an 800 x 600 image gives 800 x 700.
  width = std::max({width, canvas.image.width(), 1});
  height = std::max({height, canvas.image.height(), 1});
  if (width == canvas.image.width() && height == canvas.image.height()) return;
  QImage grown(width, height, QImage::Format_RGB32);
  grown.fill(to_qrgb(colour));
  if (!canvas.image.isNull()) {
    QPainter p(&grown);
    p.drawImage(0, 0, canvas.image);
  }
  canvas.image = grown;
}

void canvas_fill(Canvas& canvas, Rgb colour) {
  canvas.image.fill(to_qrgb(colour));
}

void canvas_picture(Canvas& canvas, const QImage& picture, int x, int y) {
  if (picture.isNull() || canvas.image.isNull()) return;
  QPainter p(&canvas.image);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(x, y, picture);
}

void canvas_box(Canvas& canvas, int left, int top, int right, int bottom, Rgb colour) {
  const QRgb c = to_qrgb(colour);
  for (int x = left; x <= right; ++x) {
    put(canvas.image, x, top, c);
    put(canvas.image, x, bottom, c);
  }
  // The corners are written twice, harmlessly, as the colour is opaque.
  for (int y = top; y <= bottom; ++y) {
    put(canvas.image, left, y, c);
    put(canvas.image, right, y, c);
  }
}

void canvas_text(Canvas& canvas, int x, int y, const std::string& text, int pixels, int bold,
                 Rgb colour) {
  if (text.empty() || canvas.image.isNull()) return;
  QFont font = canvas.font;
  font.setPixelSize(std::max(pixels, 1));
  font.setBold(bold != 0);
  QPainter p(&canvas.image);
  p.setFont(font);
  p.setPen(QColor(colour.r, colour.g, colour.b));
  // drawText takes the baseline, so the ascent is added: y 10 with an ascent of 12 draws at 22.
  p.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromStdString(text));
}

// The first face of the list that this system has, as the Windows program
// picks it. Naming a face that is missing sends Qt through every
// substitute and then fontconfig's fallback sort, the slowest part of
// drawing the first frame.
QFont canvas_font(const QStringList& faces) {
  QFont font;
  const auto found = std::find_if(faces.begin(), faces.end(),
                                  [](const QString& face) { return QFontDatabase::hasFamily(face); });
  if (found != faces.end()) {
    font = QFont(*found);
  } else if (!faces.isEmpty()) {
    // None is installed: the rest of the list become substitutes of the first.
    QFont::insertSubstitutions(faces.first(), faces.mid(1));
    font = QFont(faces.first());
  }
  font.setStyleHint(QFont::Serif);
  return font;
}
