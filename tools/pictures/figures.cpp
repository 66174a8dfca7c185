#include "figures.h"

#include <QPainter>
#include <QPainterPath>
#include <vector>

#include "colours.h"
#include "textures.h"

namespace {

constexpr int 幅 = 67, 高さ = 110, 倍 = 4;  // drawn at 4x, then reduced

// A limb: a round-capped stroke from one joint to the next.
struct 肢 {
  double x1, y1, x2, y2, 太さ;
};

// One pose: the head (an ellipse), the torso (a polygon) and the limbs, in
// picture pixels. 縮尺 shrinks the whole body towards its feet.
struct 姿勢 {
  pic::Id id;
  double 頭x, 頭y, 頭rx, 頭ry;
  std::vector<QPointF> 胴;
  std::vector<肢> 肢体;
  double 縮尺;
};

const std::vector<姿勢>& 姿勢表() {
  static const std::vector<姿勢> 表 = {
      // Upright, hands on the hips, feet apart.
      {pic::WIN,
       33.5,
       11.5,
       6.5,
       7.5,
       {{22, 24}, {45, 24}, {41, 52}, {42, 62}, {25, 62}, {26, 52}},
       {{33.5, 17, 33.5, 24, 6},
        {24, 27, 13, 41, 6.5},
        {13, 41, 26, 53, 5.5},
        {43, 27, 54, 41, 6.5},
        {54, 41, 41, 53, 5.5},
        {29, 62, 23, 84, 9},
        {23, 84, 19, 105, 7},
        {19, 106.5, 12, 108, 4.5},
        {38, 62, 44, 84, 9},
        {44, 84, 48, 105, 7},
        {48, 106.5, 55, 108, 4.5}},
       1.0},
      // Bent forward towards the left, head hanging, a hand to the forehead,
      // the other arm dangling, knees bent.
      {pic::LOSE,
       12,
       51,
       6.0,
       6.5,
       {{17, 42}, {27, 38}, {45, 62}, {45, 74}, {33, 74}, {21, 51}},
       {{19, 45, 14, 49, 6},
        {22, 43, 17, 38, 6},
        {17, 38, 8, 46, 5.5},
        {25, 47, 24, 63, 6},
        {24, 63, 23, 78, 5.5},
        {36, 71, 30, 88, 9},
        {30, 88, 34, 105, 7},
        {34, 106.5, 27, 108, 4.5},
        {42, 71, 43, 89, 9},
        {43, 89, 47, 105, 7},
        {47, 106.5, 41, 108, 4.5}},
       1.0},
      // Both arms raised and flexed, fists beside the head, feet apart.
      {pic::VIC,
       33.5,
       13.5,
       6.5,
       7.5,
       {{22, 26}, {45, 26}, {41, 54}, {42, 63}, {25, 63}, {26, 54}},
       {{33.5, 19, 33.5, 26, 6},
        {24, 28, 10, 24, 6.5},
        {10, 24, 17, 7, 6},
        {17, 6, 18, 5, 8},
        {43, 28, 57, 24, 6.5},
        {57, 24, 50, 7, 6},
        {50, 6, 49, 5, 8},
        {29, 63, 22, 85, 9},
        {22, 85, 16, 105, 7},
        {16, 106.5, 9, 108, 4.5},
        {38, 63, 45, 85, 9},
        {45, 85, 51, 105, 7},
        {51, 106.5, 58, 108, 4.5}},
       1.0},
      // Upright, pointing with the left arm out to the edge, the other hand on the hip.
      {pic::CHUI,
       38.5,
       11.5,
       6.5,
       7.5,
       {{27, 24}, {50, 24}, {46, 52}, {47, 62}, {30, 62}, {31, 52}},
       {{38.5, 17, 38.5, 24, 6},
        {29, 27, 2, 26, 6.5},
        {3, 25, 0, 25, 3},
        {48, 27, 59, 41, 6.5},
        {59, 41, 46, 53, 5.5},
        {34, 62, 29, 84, 9},
        {29, 84, 26, 105, 7},
        {26, 106.5, 19, 108, 4.5},
        {43, 62, 48, 84, 9},
        {48, 84, 52, 105, 7},
        {52, 106.5, 59, 108, 4.5}},
       1.0},
      // Relaxed: head turned aside, hands on the hips, one leg crossed over.
      {pic::OH,
       34.5,
       11.5,
       6.0,
       7.5,
       {{22, 24}, {45, 24}, {41, 52}, {42, 62}, {25, 62}, {26, 52}},
       {{33.5, 17, 33.5, 24, 6},
        {39.5, 12, 41.5, 13.5, 2.5},
        {37, 17, 39, 17, 3},
        {24, 27, 13, 41, 6.5},
        {13, 41, 26, 53, 5.5},
        {43, 27, 54, 41, 6.5},
        {54, 41, 41, 53, 5.5},
        {28, 62, 36, 85, 9},
        {36, 85, 40, 105, 7},
        {40, 106.5, 47, 108, 4.5},
        {39, 62, 31, 84, 9},
        {31, 84, 25, 104, 7},
        {25, 105.5, 18, 107.5, 4.5}},
       0.87},
      // A stocky stance, elbows bent, forearms up at the sides, fists at the shoulders.
      {pic::GATTU,
       33.5,
       14.5,
       7.0,
       7.5,
       {{20, 28}, {47, 28}, {43, 56}, {45, 66}, {22, 66}, {24, 56}},
       {{33.5, 20, 33.5, 28, 7},
        {22, 31, 8, 46, 7.5},
        {8, 46, 7, 30, 7},
        {7, 29, 7, 27, 9},
        {45, 31, 59, 46, 7.5},
        {59, 46, 60, 30, 7},
        {60, 29, 60, 27, 9},
        {27, 66, 16, 86, 10},
        {16, 86, 13, 105, 8},
        {13, 106.5, 5, 108, 5},
        {40, 66, 51, 86, 10},
        {51, 86, 54, 105, 8},
        {54, 106.5, 62, 108, 5}},
       1.0},
  };
  return 表;
}

// The silhouette's coverage at 4x, reduced to one flag per picture pixel.
std::vector<int> 影絵(const 姿勢& s) {
  QImage 大(幅 * 倍, 高さ * 倍, QImage::Format_RGB32);
  大.fill(Qt::black);
  QPainter p(&大);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(倍, 倍);
  p.translate(33.5, 110);
  p.scale(s.縮尺, s.縮尺);
  p.translate(-33.5, -110);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(s.頭x, s.頭y), s.頭rx, s.頭ry);
  p.drawPolygon(QPolygonF(QVector<QPointF>(s.胴.begin(), s.胴.end())));
  for (const 肢& m : s.肢体) {
    p.setPen(QPen(Qt::white, m.太さ, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(m.x1, m.y1), QPointF(m.x2, m.y2));
  }
  p.end();
  std::vector<int> 旗(幅 * 高さ, 0);
  for (int y = 0; y < 高さ; y++) {
    for (int x = 0; x < 幅; x++) {
      int sum = 0;
      for (int j = 0; j < 倍; j++) {
        for (int i = 0; i < 倍; i++)
          sum += qGray(大.pixel(x * 倍 + i, y * 倍 + j));
      }
      旗[y * 幅 + x] = sum >= 128 * 倍 * 倍;
    }
  }
  return 旗;
}

}  // namespace

QImage 人物の絵(pic::Id id) {
  QImage img = 草地(幅, 高さ, 0);
  for (const 姿勢& s : 姿勢表()) {
    if (s.id != id) continue;
    std::vector<int> 旗 = 影絵(s);
    for (int y = 0; y < 高さ; y++) {
      for (int x = 0; x < 幅; x++) {
        if (旗[y * 幅 + x]) img.setPixel(x, y, 色::橙);
      }
    }
  }
  return img;
}
