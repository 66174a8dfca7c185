/*
 * Lays the finished pictures out on one sheet for checking by eye. 一覧表 joins the game's pictures
 * and the extra ones into one list, measures the rows to size the sheet, then walks the same rows
 * again to paint them. Below them goes the board from 盤面図, whose cells, labels and figure are
 * placed through 桝点 on a grid measured in twips.
 */
#include "preview.h"

#include <QPainter>
#include <cmath>

#include "puzzle/layouts.h"
#include "shell/pictures.h"

namespace {

const QColor 地色(150, 150, 150);  // neutral ground of the sheet

// Twips to pixels at 15 twips to the pixel, as the canvas shows them.
int 画素(double twips) {
  return static_cast<int>(std::lround(twips / 15.0));
}
// The top-left pixel of a cell; fractions place labels between cells. Rounding each corner by
// itself makes columns 37 or 38 pixels apart: columns 1 to 4 start at 31, 68, 105 and 143.
QPoint 桝点(double c, double r) {
  return QPoint(画素(-100 + 560 * c), 画素(-250 + 680 * r));
}

// With a one-pixel pen, the right and bottom lines land on the first column and row of the next
// cells, so neighbours share a line.
void 桝輪郭(QPainter* p, double c, double r, QColor 色) {
  QPoint a = 桝点(c, r), b = 桝点(c + 1, r + 1);
  p->setPen(色);
  p->setBrush(Qt::NoBrush);
  p->drawRect(QRect(a, b - QPoint(1, 1)));
}

// Sizes are points at 96 dpi: 16 becomes 21 pixels. drawText wants a baseline, so the ascent is
// added to make the cell point the top of the text. The shadow goes first so that the face covers
// it.
void 影付き(QPainter* p, QFont f, double pt, double c, double r, double 影dc, double 影dr,
            const QString& s, QColor 面) {
  f.setPixelSize(static_cast<int>(std::lround(pt * 96 / 72)));
  f.setBold(true);
  p->setFont(f);
  int asc = QFontMetrics(f).ascent();
  QPoint s0 = 桝点(c + 影dc, r + 影dr), f0 = 桝点(c, r);
  p->setPen(Qt::black);
  p->drawText(s0 + QPoint(0, asc), s);
  p->setPen(面);
  p->drawText(f0 + QPoint(0, asc), s);
}

// Answers -1 for a value with no piece picture, which 盤面図 shows as bare wood on a usable cell.
int 駒絵(int 駒) {
  switch (駒) {
    case HU:
      return pic::SITA_HU;
    case KYOU:
      return pic::SITA_KYOU;
    case KEI:
      return pic::SITA_KEI;
    case GIN:
      return pic::SITA_GIN;
    case KIN:
      return pic::SITA_KIN;
    case KAKU:
      return pic::SITA_KAKU;
    case SYA:
      return pic::SITA_SYA;
    case OU:
      return pic::SITA_OU;
  }
  return -1;
}

// Round 1 as the window shows it once it has opened, at 1:1.
QImage 盤面図(const std::vector<QImage>& 絵, const QFont& 和文) {
  QImage img(560, 450, QImage::Format_RGB32);
  img.fill(QColor(0, 128, 0));
  QPainter p(&img);
  for (int c = -3; c <= 27; c++) {
    for (int r = -2; r <= 15; r++) {
      if (c < 1 || c > 9 || r < 1 || r > 9) p.drawImage(桝点(c, r), 絵[pic::KARA_MASU_4]);
    }
  }
  盤データ 盤;
  画面設定(盤, 1);
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      int k = 盤.有効桝[c][r] ? (駒絵(盤.盤面[c][r]) < 0 ? pic::KARA_MASU_0 : 駒絵(盤.盤面[c][r]))
                              : pic::KARA_MASU_4;
      p.drawImage(桝点(c, r), 絵[k]);
      桝輪郭(&p, c, r, QColor(0, 128, 0));
    }
  }
  // Drawn after the loop, since later cells would paint over the lines they share with this one.
  桝輪郭(&p, 盤.終点X, 盤.終点Y, QColor(255, 0, 0));
  for (int i = 1; i <= 9; i++) {
    // Column labels count down from left to right, so i = 1 is labelled 9; the row labels count up
    // from the top.
    影付き(&p, 和文, 16, i + 0.1, 0.4, 0.1, 0.05, QString(" %1").arg(10 - i), Qt::white);
    const char* 数字[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    影付き(&p, 和文, 12, 10.1, i + 0.3, 0.2, 0.05, QString::fromUtf8(数字[i - 1]), Qt::white);
  }
  p.drawImage(桝点(12, 3), 絵[pic::WIN]);
  p.drawImage(QPoint(画素(6200), 画素(300)), 絵[pic::RABERU]);
  影付き(&p, 和文, 16, 11.4, 2.2, 0.2, 0.05, "ROUND", QColor(255, 0, 0));
  影付き(&p, 和文, 16, 13.7, 2.2, 0.2, 0.05, " 1", QColor(255, 0, 0));
  return img;
}

}  // namespace

QImage 一覧表(const std::vector<QImage>& 絵, const std::vector<見本>& 他, const QFont& 和文,
              const QFont& 欧文) {
  // The numbers in 行 index this list, game pictures first and then 他, so it needs at least 24
  // entries. A picture whose number is not in 行 is not shown.
  std::vector<見本> 全部;
  for (int i = 0; i < pic::COUNT; i++)
    全部.push_back({pic::name(static_cast<pic::Id>(i)), 絵[i]});
  for (const 見本& m : 他)
    全部.push_back(m);

  // Rows of the sheet: cells, pieces, fades and banner, figures.
  const std::vector<std::vector<int>> 行 = {
      {0, 1, 2, 3, 4, 22}, {5, 6, 7, 8, 9, 10, 11, 12}, {13, 14, 21, 23}, {15, 16, 17, 18, 19, 20}};
  const int 余白 = 16, 名高 = 20;
  QImage 盤 = 盤面図(絵, 和文);
  // This pass must add up the same sizes as the painting below. A row of eight 38 x 46 pieces
  // needs 16 + 8 * (152 + 16) = 1360 pixels across and 184 + 20 + 16 = 220 down.
  int W = 0, H = 余白;
  for (const auto& r : 行) {
    int w = 余白, h = 0;
    for (int i : r) {
      w += 全部[i].絵.width() * 4 + 余白;
      h = std::max(h, 全部[i].絵.height() * 4);
    }
    W = std::max(W, w);
    H += h + 名高 + 余白;
  }
  W = std::max(W, 盤.width() + 2 * 余白);
  H += 名高 + 盤.height() + 余白;

  QImage sheet(W, H, QImage::Format_RGB32);
  sheet.fill(地色);
  QPainter p(&sheet);
  QFont f = 欧文;
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(Qt::black);
  int y = 余白;
  for (const auto& r : 行) {
    int x = 余白, h = 0;
    for (int i : r) {
      const QImage& g = 全部[i].絵;
      p.drawImage(QRect(x, y, g.width() * 4, g.height() * 4), g);
      // The name's baseline sits 15 pixels under the picture, inside the 20-pixel strip kept by
      // 名高.
      p.drawText(x, y + g.height() * 4 + 15, 全部[i].名前);
      x += g.width() * 4 + 余白;
      h = std::max(h, g.height() * 4);
    }
    y += h + 名高 + 余白;
  }
  p.drawText(余白, y + 13, "round 1 at 1:1");
  p.drawImage(余白, y + 名高, 盤);
  return sheet;
}
