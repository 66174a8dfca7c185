#include "setup_pictures.h"

#include <QPainter>
#include <cmath>

#include "colours.h"
#include "textures.h"

QImage 導入画面の絵(const QImage& 題字, const QImage& 王, const QImage (&駒)[6]) {
  QImage img = 草地(164, 314, 3);
  QPainter p(&img);
  p.drawImage((164 - 題字.width()) / 2, 24, 題字);
  // Every pixel of the king doubled, so it stays as crisp as on the board.
  p.drawImage(44, 78, 王.scaled(王.width() * 2, 王.height() * 2, Qt::IgnoreAspectRatio,
                                 Qt::FastTransformation));
  for (int i = 0; i < 6; i++)
    p.drawImage(19 + 44 * (i % 3), 196 + 52 * (i / 3), 駒[i]);
  p.end();
  return img;
}

QImage 見出しの絵(const QImage& 題字) {
  QImage img = 草地(150, 57, 4);
  QPainter p(&img);
  p.drawImage((150 - 題字.width()) / 2, (57 - 題字.height()) / 2, 題字);
  p.end();
  return img;
}

namespace {

// The arrow's shaft and head in the icon's lower right corner.
int 矢印(int x, int y) {
  if (x >= 23 && x <= 27 && y >= 15 && y <= 23) return 1;
  return y >= 23 && y <= 30 && std::abs(2 * x - 50) <= 2 * (30 - y) + 1;
}

}  // namespace

QImage 導入アイコン(const QImage& アイコン) {
  QImage img = アイコン.convertToFormat(QImage::Format_RGB32);
  constexpr QRgb 緑 = 0xFF00FF00;
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 32; x++) {
      if (矢印(x, y)) {
        img.setPixel(x, y, 緑);
        continue;
      }
      // A black edge all round the arrow.
      for (int dy = -1; dy <= 1; dy++) {
        for (int dx = -1; dx <= 1; dx++) {
          if (矢印(x + dx, y + dy)) img.setPixel(x, y, 色::墨);
        }
      }
    }
  }
  return img;
}
