#include "textures.h"

#include <cmath>

#include "colours.h"

unsigned 混ぜる(unsigned a, unsigned b, unsigned c) {
  unsigned h = 0x9E3779B9u ^ (a * 0x85EBCA6Bu) ^ (b * 0xC2B2AE35u) ^ (c * 0x27D4EB2Fu);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

namespace {

double 乱(unsigned a, unsigned b, unsigned c) {
  return 混ぜる(a, b, c) / 4294967296.0;
}

// Smooth noise along one axis: random values at every 4th column, blended.
double 筋の強さ(double x) {
  double v = 0;
  const int 間隔[] = {5, 2};
  const double 重み[] = {0.7, 0.3};
  for (int k = 0; k < 2; k++) {
    double t = x / 間隔[k];
    int i = static_cast<int>(std::floor(t));
    double f = t - i;
    f = f * f * (3 - 2 * f);
    double a = 乱(static_cast<unsigned>(i + 100), 7, k);
    double b = 乱(static_cast<unsigned>(i + 101), 7, k);
    v += 重み[k] * (a + (b - a) * f);
  }
  return v;
}

}  // namespace

QImage 木目() {
  const int w = 38, h = 46;
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; y++) {
    for (int x = 0; x < w; x++) {
      // The streaks run top to bottom and sway a little from row to row.
      double sway = 0.6 * std::sin(y / 9.0 + x * 0.35);
      double v = 筋の強さ(x + sway) + 0.10 * (乱(x, y, 1) - 0.5);
      QRgb c = v < 0.22   ? 色::木_明
               : v < 0.52 ? 色::木_地
               : v < 0.72 ? 色::木_中
               : v < 0.80 ? 色::木_暗
                          : 色::木_濃;
      img.setPixel(x, y, c);
    }
  }
  // The grain line a little left of the centre, with a break or two.
  for (int y = 0; y < h; y++) {
    int x = 15 + (std::sin(y / 7.0) > 0.55 ? 1 : 0);
    if (y % 17 == 11 || y % 17 == 12) continue;
    img.setPixel(x, y, 色::木_節);
  }
  // A few dark specks near the edges.
  const int 点[][2] = {{2, 4}, {35, 9}, {1, 30}, {36, 38}, {29, 1}, {6, 44}, {34, 23}};
  for (const auto& p : 点)
    img.setPixel(p[0], p[1], 色::木_節);
  return img;
}

QImage 草地(int 幅, int 高さ, int 変種) {
  QImage img(幅, 高さ, QImage::Format_RGB32);
  const int 行ずれ = 変種 ? 7 : 0;
  const int 列ずれ = 変種 ? 9 : 0;
  for (int y = 0; y < 高さ; y++) {
    int 帯 = (y + 行ずれ) % 15;
    for (int x = 0; x < 幅; x++) {
      int 織 = (x + y) % 2;  // the fine checker of the weave
      QRgb c = 色::草_地;
      if (帯 == 0) c = 織 ? 色::草_光 : 色::草_明;
      if (帯 == 1) c = 織 ? 色::草_明 : 色::草_地;
      if (帯 == 8 || 帯 == 9) c = 織 ? 色::草_陰 : 色::草_地;
      if (帯 == 10 && 織) c = 色::草_陰;
      // Darker vertical streaks about every 19 columns.
      int xs = x + 列ずれ;
      int 筋 = xs >= 19 && (xs % 19 == 0 || xs % 19 == 1);
      if (筋) {
        c = (xs % 19 == 0 || 織) ? 色::草_筋 : 色::草_陰;
        if ((帯 == 8 || 帯 == 9) && xs % 19 == 0) c = 色::草_濃;
      }
      img.setPixel(x, y, c);
    }
  }
  return img;
}
