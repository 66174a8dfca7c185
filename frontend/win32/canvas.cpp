#include "frontend/win32/canvas.h"

#include <algorithm>

#include "assets/bmp.h"
#include "shell/twips.h"
#include "frontend/win32/text.h"

namespace {

COLORREF to_colorref(Rgb c) {
  return RGB(c.r, c.g, c.b);
}

// A top-down 24-bit DIB section; *bits points at its first row.
HBITMAP dib_section(int width, int height, void** bits) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

void fill_rect(HDC dc, int left, int top, int right, int bottom, Rgb colour) {
  const RECT area{left, top, right, bottom};
  SetDCBrushColor(dc, to_colorref(colour));
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace

Picture picture_from_bmp(埋込データ file) {
  Picture picture;
  Rgb画像 image;
  if (file.data == nullptr || !bmp_読込(file.data, file.size, &image)) return picture;
  void* bits = nullptr;
  HBITMAP bitmap = dib_section(image.幅, image.高さ, &bits);
  if (bitmap == nullptr || bits == nullptr) return picture;
  const int stride = (image.幅 * 3 + 3) & ~3;
  auto* rows = static_cast<unsigned char*>(bits);
  for (int y = 0; y < image.高さ; ++y) {
    unsigned char* row = rows + static_cast<size_t>(y) * stride;
    for (int x = 0; x < image.幅; ++x) {
      const Rgb画素 p = image.at(x, y);
      row[x * 3] = p.b;
      row[x * 3 + 1] = p.g;
      row[x * 3 + 2] = p.r;
    }
  }
  picture.bitmap = bitmap;
  picture.width = image.幅;
  picture.height = image.高さ;
  return picture;
}

void picture_free(Picture& picture) {
  if (picture.bitmap != nullptr) DeleteObject(picture.bitmap);
  picture = Picture();
}

int canvas_init(Canvas& canvas, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  void* bits = nullptr;
  HBITMAP bitmap = dib_section(width, height, &bits);
  if (bitmap == nullptr) return 0;
  canvas.dc = CreateCompatibleDC(nullptr);
  canvas.source = CreateCompatibleDC(nullptr);
  canvas.bitmap = bitmap;
  canvas.first_bitmap = SelectObject(canvas.dc, bitmap);
  canvas.width = width;
  canvas.height = height;
  SetBkMode(canvas.dc, TRANSPARENT);
  SetTextAlign(canvas.dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  fill_rect(canvas.dc, 0, 0, width, height, canvas.fill);
  return 1;
}

void canvas_free(Canvas& canvas) {
  if (canvas.dc != nullptr) {
    SelectObject(canvas.dc, canvas.first_bitmap);
    DeleteDC(canvas.dc);
  }
  if (canvas.source != nullptr) DeleteDC(canvas.source);
  if (canvas.bitmap != nullptr) DeleteObject(canvas.bitmap);
  for (CanvasFont& f : canvas.fonts) {
    if (f.font != nullptr) DeleteObject(f.font);
    f = CanvasFont();
  }
  canvas.dc = canvas.source = nullptr;
  canvas.bitmap = nullptr;
}

void canvas_cover(Canvas& canvas, int width, int height) {
  if (canvas.dc == nullptr) return;
  if (width <= canvas.width && height <= canvas.height) return;
  const int w = std::max(width, canvas.width), h = std::max(height, canvas.height);
  void* bits = nullptr;
  HBITMAP grown = dib_section(w, h, &bits);
  if (grown == nullptr) return;  // the old canvas stays; the rest shows the fill
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ first = SelectObject(dc, grown);
  fill_rect(dc, 0, 0, w, h, canvas.fill);
  BitBlt(dc, 0, 0, canvas.width, canvas.height, canvas.dc, 0, 0, SRCCOPY);
  SelectObject(dc, first);
  DeleteDC(dc);
  SelectObject(canvas.dc, grown);
  DeleteObject(canvas.bitmap);
  canvas.bitmap = grown;
  canvas.width = w;
  canvas.height = h;
}

void canvas_fill(Canvas& canvas, Rgb colour) {
  canvas.fill = colour;
  if (canvas.dc != nullptr) fill_rect(canvas.dc, 0, 0, canvas.width, canvas.height, colour);
}

void canvas_picture(Canvas& canvas, const Picture& picture, float x, float y) {
  if (picture.bitmap == nullptr || canvas.dc == nullptr) return;
  HGDIOBJ before = SelectObject(canvas.source, picture.bitmap);
  BitBlt(canvas.dc, to_px(x), to_px(y), picture.width, picture.height, canvas.source, 0, 0,
         SRCCOPY);
  SelectObject(canvas.source, before);
}

void canvas_box(Canvas& canvas, float x1, float y1, float x2, float y2, Rgb colour) {
  if (canvas.dc == nullptr) return;
  const PixelBox box = box_px(x1, y1, x2, y2);
  const int left = box.left, right = box.right, top = box.top, bottom = box.bottom;
  // Four one-pixel strips; the bitmap clips what lies outside it.
  fill_rect(canvas.dc, left, top, right + 1, top + 1, colour);
  fill_rect(canvas.dc, left, bottom, right + 1, bottom + 1, colour);
  fill_rect(canvas.dc, left, top, left + 1, bottom + 1, colour);
  fill_rect(canvas.dc, right, top, right + 1, bottom + 1, colour);
}

HFONT window_font(int pixels, int bold) {
  // A negative height asks for the character (em) height, as the other
  // backends size their text.
  return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     VARIABLE_PITCH | FF_ROMAN, L"ＭＳ Ｐ明朝");
}

void canvas_text(Canvas& canvas, float x, float y, const std::string& text, float points,
                 Rgb colour) {
  if (text.empty() || canvas.dc == nullptr) return;
  const int pixels = points_to_px(points);
  HFONT font = nullptr;
  for (CanvasFont& f : canvas.fonts) {
    if (f.font != nullptr && f.pixels == pixels && f.bold == canvas.bold) {
      font = f.font;
      break;
    }
    if (f.font == nullptr) {
      f = {pixels, canvas.bold, window_font(pixels, canvas.bold)};
      font = f.font;
      break;
    }
  }
  // More sizes than the cache holds: a font for this print alone.
  const int own = font == nullptr;
  if (own) font = window_font(pixels, canvas.bold);
  if (font == nullptr) return;
  const std::wstring wide = utf8_to_wide(text);
  HGDIOBJ before = SelectObject(canvas.dc, font);
  SetTextColor(canvas.dc, to_colorref(colour));
  TextOutW(canvas.dc, to_px(x), to_px(y), wide.data(), static_cast<int>(wide.size()));
  SelectObject(canvas.dc, before);
  if (own) DeleteObject(font);
}
