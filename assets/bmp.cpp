/*
 * Checks the headers and that the whole pixel area lies inside the buffer before allocating, then
 * copies the rows out top to bottom. Fields are assembled byte by byte, so host byte order and
 * alignment don't matter.
 */
#include "assets/bmp.h"

namespace {

unsigned long 読む(const unsigned char* p, int bytes) {
  unsigned long v = 0;
  for (int i = bytes - 1; i >= 0; i--)
    v = (v << 8) | p[i];
  return v;
}

long 符号付き32(const unsigned char* p) {
  unsigned long v = 読む(p, 4);
  return (v & 0x80000000UL) ? static_cast<long>(v) - 0x100000000L : static_cast<long>(v);
}

}  // namespace

int bmp_読込(const unsigned char* data, unsigned long size, Rgb画像* out) {
  *out = Rgb画像{};
  if (data == nullptr || size < 54) return 0;
  if (data[0] != 'B' || data[1] != 'M') return 0;
  unsigned long offset = 読む(data + 10, 4);
  unsigned long header = 読む(data + 14, 4);
  if (header < 40) return 0;
  long width = 符号付き32(data + 18);
  long height = 符号付き32(data + 22);
  int top_down = height < 0;
  if (top_down) height = -height;
  if (読む(data + 26, 2) != 1 || 読む(data + 28, 2) != 24 || 読む(data + 30, 4) != 0) return 0;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return 0;
  // Rows are padded to a multiple of four bytes: a width of 5 has 15 bytes of pixels and a stride
  // of 16.
  unsigned long stride = (static_cast<unsigned long>(width) * 3 + 3) / 4 * 4;
  // offset is compared first because size - offset is unsigned and would wrap.
  if (offset > size || stride * height > size - offset) return 0;

  out->幅 = static_cast<int>(width);
  out->高さ = static_cast<int>(height);
  out->画素.resize(static_cast<unsigned long>(width * height));
  for (long y = 0; y < height; y++) {
    // In a bottom-up file of height 3, picture row 0 is file row 2.
    long file_row = top_down ? y : height - 1 - y;
    const unsigned char* row = data + offset + file_row * stride;
    for (long x = 0; x < width; x++) {
      // The file stores blue, green, red.
      out->画素[y * width + x] = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
    }
  }
  return 1;
}
