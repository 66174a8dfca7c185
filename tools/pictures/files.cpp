/*
 * Turns a finished picture into file bytes and writes them out. The BMP and icon writers build the
 * whole file in a QByteArray through the same little-endian append and header helper, then hand it
 * to 保存. The PNG writer leaves the encoding to Qt. Results are 1 or 0, so a caller can combine
 * them with &=.
 */
#include "files.h"

#include <QFile>
#include <QVector>

namespace {

// Appends the low byte first, as both formats need: 3780 in 4 bytes becomes C4 0E 00 00.
void 置く(QByteArray* b, unsigned v, int bytes) {
  for (int i = 0; i < bytes; i++)
    b->append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

int 保存(const QByteArray& bytes, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  return f.write(bytes) == bytes.size();
}

const QVector<QRgb>& 十六色() {
  static const QVector<QRgb> 表 = {
      qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
      qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
      qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
      qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
  return 表;
}

// Rebuilding the colour with qRgb drops its alpha, so it can match the opaque palette entries. The
// answer is -1 when the colour is not in the palette.
int 番号(QRgb c) {
  return 十六色().indexOf(qRgb(qRed(c), qGreen(c), qBlue(c)));
}

// The BITMAPINFOHEADER fields shared by both writers.
void 情報(QByteArray* b, int w, int h, int bits, unsigned image_size, int colours) {
  置く(b, 40, 4);
  置く(b, w, 4);
  置く(b, h, 4);
  置く(b, 1, 2);
  置く(b, bits, 2);
  置く(b, 0, 4);  // BI_RGB
  置く(b, image_size, 4);
  置く(b, 3780, 4);  // 96 dpi
  置く(b, 3780, 4);
  置く(b, colours, 4);
  置く(b, 0, 4);
}

}  // namespace

int bmp_書く(const QImage& img, const QString& path) {
  const int w = img.width(), h = img.height();
  // Rounds the row length up to a multiple of 4: 38 pixels take 114 bytes, stored as 116.
  const unsigned stride = (w * 3 + 3) / 4 * 4;
  QByteArray b;
  b.append("BM");
  // The pixels start at byte 54, after the 14-byte file header and the 40-byte info header; 24-bit
  // pictures carry no palette.
  置く(&b, 54 + stride * h, 4);
  置く(&b, 0, 4);
  置く(&b, 54, 4);
  情報(&b, w, h, 24, stride * h, 0);
  for (int y = h - 1; y >= 0; y--) {
    for (int x = 0; x < w; x++) {
      QRgb c = img.pixel(x, y);
      b.append(static_cast<char>(qBlue(c)));
      b.append(static_cast<char>(qGreen(c)));
      b.append(static_cast<char>(qRed(c)));
    }
    for (unsigned i = w * 3; i < stride; i++)
      b.append('\0');
  }
  return 保存(b, path);
}

int ico_書く(const QImage& img, const QString& path) {
  const int w = img.width(), h = img.height();
  // Colour rows take 4 bits a pixel and mask rows 1 bit, both padded to 32 bits: a width of 32
  // gives 16 and 4 bytes.
  const unsigned xor_stride = (w * 4 + 31) / 32 * 4, and_stride = (w + 31) / 32 * 4;
  const unsigned size = 40 + 16 * 4 + (xor_stride + and_stride) * h;
  QByteArray b;
  置く(&b, 0, 2);  // ICONDIR
  置く(&b, 1, 2);
  置く(&b, 1, 2);
  b.append(static_cast<char>(w));  // ICONDIRENTRY
  b.append(static_cast<char>(h));
  b.append(static_cast<char>(16));
  b.append('\0');
  置く(&b, 1, 2);
  置く(&b, 4, 2);
  置く(&b, size, 4);
  // The image follows the 6-byte ICONDIR and its one 16-byte entry.
  置く(&b, 22, 4);
  // An icon's header counts the colour rows and the mask rows together, hence the doubled height.
  情報(&b, w, h * 2, 4, (xor_stride + and_stride) * h, 16);
  for (QRgb c : 十六色()) {
    b.append(static_cast<char>(qBlue(c)));
    b.append(static_cast<char>(qGreen(c)));
    b.append(static_cast<char>(qRed(c)));
    b.append('\0');
  }
  for (int y = h - 1; y >= 0; y--) {
    QByteArray row(xor_stride, '\0');
    for (int x = 0; x < w; x++) {
      int i = 番号(img.pixel(x, y));
      // Leaves before 保存 is called, so a foreign colour does not touch an existing file.
      if (i < 0) return 0;
      // Two pixels share a byte, the left one (even x) in the high half.
      row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? i : i << 4));
    }
    b.append(row);
  }
  b.append(QByteArray(and_stride * h, '\0'));  // fully opaque
  return 保存(b, path);
}

int png_書く(const QImage& img, const QString& path) {
  // Unlike the icon writer, this maps a colour outside the palette to a near one instead of
  // failing.
  QImage 索引 = img.convertToFormat(QImage::Format_Indexed8, 十六色(), Qt::ThresholdDither);
  return 索引.save(path, "PNG");
}
