#include "pieces.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>

#include "colours.h"
#include "textures.h"

namespace {

// A tile's box in pixels (first and last column and row, inclusive), the
// height of its orange base band and how thick its kanji are drawn.
struct 駒寸法 {
  int 左, 上, 右, 下;
  int 帯;
  double 太さ;
};

struct 駒表項目 {
  pic::Id id;
  const char* 字;  // the two kanji, top then bottom
  駒寸法 寸法;
};

// Kings, rooks and bishops are the largest; gold and silver medium; the rest small.
const 駒表項目 駒表[] = {
    {pic::SITA_OU, "王将", {4, 4, 33, 41, 3, 1.0}},
    {pic::SITA_SYA, "飛車", {4, 4, 33, 41, 3, 1.0}},
    {pic::SITA_KAKU, "角行", {4, 4, 33, 41, 3, 1.0}},
    {pic::SITA_KIN, "金将", {5, 6, 31, 40, 2, 0.6}},
    {pic::SITA_GIN, "銀将", {5, 6, 31, 40, 2, 0.6}},
    {pic::SITA_KEI, "桂馬", {6, 5, 30, 38, 2, 0.45}},
    {pic::SITA_KYOU, "香車", {6, 5, 30, 38, 2, 0.45}},
    {pic::SITA_HU, "歩兵", {6, 5, 30, 38, 2, 0.45}},
};

// The five-sided outline in pixel-edge coordinates: point up, sloping
// shoulders, sides that widen slightly towards the base.
QPolygonF 駒形(const 駒寸法& s) {
  double L = s.左, R = s.右 + 1, T = s.上, B = s.下 + 1;
  double cx = (L + R) / 2, 肩 = T + 0.27 * (B - T), 寄せ = 0.07 * (R - L);
  return QPolygonF(
      {QPointF(cx, T), QPointF(R - 寄せ, 肩), QPointF(R, B), QPointF(L, B), QPointF(L + 寄せ, 肩)});
}

// 0 outside the tile, 1 on its face, 2 on its orange edge or band.
enum { 外 = 0, 面 = 1, 縁 = 2 };

QVector<int> 駒の区分(int w, int h, const 駒寸法& s) {
  QPolygonF 形 = 駒形(s);
  QVector<int> 区分(w * h, 外);
  int 肩行 = static_cast<int>(std::floor(s.上 + 0.27 * (s.下 + 1 - s.上)));
  for (int y = 0; y < h; y++) {
    int 最左 = -1;
    for (int x = 0; x < w; x++) {
      if (!形.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill)) continue;
      if (最左 < 0) 最左 = x;
      区分[y * w + x] = (y > s.下 - s.帯) ? 縁 : 面;
    }
    if (最左 >= 0 && y >= 肩行) 区分[y * w + 最左] = 縁;
  }
  return 区分;
}

// Paints the tile, and the ink mask over its face, onto the wood.
void 駒を描く(QImage* img, const 駒寸法& s, const QImage& 墨量) {
  QVector<int> 区分 = 駒の区分(img->width(), img->height(), s);
  for (int y = 0; y < img->height(); y++) {
    for (int x = 0; x < img->width(); x++) {
      int k = 区分[y * img->width() + x];
      if (k == 縁) img->setPixel(x, y, 色::橙);
      if (k != 面) continue;
      // Coverage is steepened a little so that thin strokes still read as black.
      int a = std::min(255, qGray(墨量.pixel(x, y)) * 5 / 4);
      int keep = 255 - a;  // black laid over the light-yellow face
      img->setPixel(x, y, qRgb(255 * keep / 255, 255 * keep / 255, 128 * keep / 255));
    }
  }
}

QImage 空の墨(int w, int h) {
  QImage m(w, h, QImage::Format_RGB32);
  m.fill(Qt::black);
  return m;
}

// One kanji fitted into a box, thickened by a stroke of the given width.
void 字を置く(QPainter* p, const QFont& 書体, const QString& 字, QRectF 枠, double 太さ) {
  QPainterPath path;
  path.addText(0, 0, 書体, 字);
  QRectF b = path.boundingRect();
  double k = std::min(枠.width() / b.width(), 枠.height() / b.height());
  QTransform t;
  t.translate(枠.center().x(), 枠.center().y());
  t.scale(k, k);
  t.translate(-b.center().x(), -b.center().y());
  QPainterPath placed = t.map(path);
  p->fillPath(placed, Qt::white);
  if (太さ > 0) {
    QPainterPathStroker stroker;
    stroker.setWidth(太さ);
    stroker.setJoinStyle(Qt::RoundJoin);
    p->fillPath(stroker.createStroke(placed), Qt::white);
  }
}

}  // namespace

QImage 駒の絵(pic::Id id, const QFont& 書体) {
  const 駒表項目* e = nullptr;
  for (const auto& k : 駒表) {
    if (k.id == id) e = &k;
  }
  QImage img = 木目();
  if (e == nullptr) return img;
  const 駒寸法& s = e->寸法;
  QString 字 = QString::fromUtf8(e->字);

  // The kanji share the face between the shoulders and the band.
  double L = s.左 + 1.5, R = s.右 + 0.5, T = s.上, B = s.下 + 1 - s.帯;
  double 高 = B - T, 字高 = 0.40 * 高, 字幅 = std::min(R - L - 1.0, 字高 * 1.1);
  double cx = (L + R) / 2;
  QRectF 上字(cx - 字幅 / 2, T + 0.12 * 高, 字幅, 字高);
  QRectF 下字(cx - 字幅 / 2, T + 0.56 * 高, 字幅, 字高);

  QImage 墨量 = 空の墨(img.width(), img.height());
  QPainter p(&墨量);
  p.setRenderHint(QPainter::Antialiasing);
  字を置く(&p, 書体, 字.mid(0, 1), 上字, s.太さ);
  字を置く(&p, 書体, 字.mid(1, 1), 下字, s.太さ);
  p.end();
  駒を描く(&img, s, 墨量);
  return img;
}

namespace {

QImage 木目の左上() {
  return 木目().copy(0, 0, 33, 41);
}

}  // namespace

QImage 消え駒1() {
  QImage img = 木目の左上();
  const 駒寸法 s = {6, 8, 23, 30, 2, 0};
  // An illegible scrawl where the kanji were.
  QImage 墨量 = 空の墨(img.width(), img.height());
  QPainter p(&墨量);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath 線;
  線.moveTo(12.5, 14.5);
  線.cubicTo(17, 12, 19, 16, 14, 18.5);
  線.cubicTo(11, 20, 19, 21, 17.5, 24);
  線.lineTo(13, 26.5);
  p.drawPath(線);
  p.end();
  駒を描く(&img, s, 墨量);
  return img;
}

QImage 消え駒2() {
  QImage img = 木目の左上();
  const 駒寸法 s = {11, 13, 19, 23, 1, 0};
  // A faint mark on the tiny face.
  QImage 墨量 = 空の墨(img.width(), img.height());
  墨量.setPixel(15, 17, qRgb(90, 90, 90));
  墨量.setPixel(15, 18, qRgb(110, 110, 110));
  墨量.setPixel(16, 19, qRgb(70, 70, 70));
  駒を描く(&img, s, 墨量);
  return img;
}
