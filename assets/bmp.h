// A small reader for the uncompressed 24-bit BMP files of the picture set,
// for code that has no image decoder of its own.
#pragma once

#include <vector>

struct Rgb画素 {
  unsigned char r, g, b;
  bool operator==(const Rgb画素&) const = default;
};

struct Rgb画像 {
  int 幅 = 0;
  int 高さ = 0;
  std::vector<Rgb画素> 画素;  // rows top to bottom, 幅 pixels each

  Rgb画素 at(int x, int y) const { return 画素[y * 幅 + x]; }
};

// Parses a 24-bit BI_RGB BMP (bottom-up or top-down rows). Answers 1 and
// fills *out on success; answers 0 and leaves *out empty for anything else:
// truncated data, another depth, compression, or absurd sizes.
int bmp_読込(const unsigned char* data, unsigned long size, Rgb画像* out);
