/*
 * Draws the game's canvas with GDI into a bitmap in memory. canvas_size has to come first: it
 * creates the device contexts and the bitmap, and until then the drawing functions return without
 * effect. Pictures are bitmaps of their own, selected into the second context, `source`, while
 * they are copied across. Text uses fonts cached in the canvas by size and weight. canvas_free
 * releases contexts, bitmap and fonts, whereas a picture is released by picture_free.
 */
#include "frontend/win32/canvas.h"

#include <algorithm>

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
  // The negative height puts the top row first in memory, which picture_from_rgb relies on when it
  // finds row y at y * stride.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

void fill_rect(HDC dc, int left, int top, int right, int bottom, Rgb colour) {
  // FillRect leaves out the right and bottom edges, so callers pass one past the last pixel.
  const RECT area{left, top, right, bottom};
  // The stock DC brush takes its colour from the context, so no brush has to be created and
  // deleted for a fill.
  SetDCBrushColor(dc, to_colorref(colour));
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The window font at a height in pixels, Shift-JIS. Where the face is
// missing, the font mapper picks a stand-in for the character set.
HFONT window_font(const std::wstring& face, int pixels, int bold) {
  // A negative height asks for the character (em) height, as the other
  // backends size their text.
  return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     VARIABLE_PITCH | FF_ROMAN, face.c_str());
}

int CALLBACK font_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<int*>(found) = 1;
  return 0;  // one is enough
}

}  // namespace

int font_installed(const std::wstring& face) {
  LOGFONTW want = {};
  want.lfCharSet = DEFAULT_CHARSET;
  // LF_FACESIZE counts the terminating zero, so a name of that length would not fit. copy writes
  // no terminator; the zeroed `want` supplies it.
  if (face.empty() || face.size() >= LF_FACESIZE) return 0;
  face.copy(want.lfFaceName, face.size());
  int found = 0;
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return 0;
  EnumFontFamiliesExW(dc, &want, font_found, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

Picture picture_from_rgb(int width, int height, const unsigned char* rgb) {
  Picture picture;
  void* bits = nullptr;
  // An empty size or a failed section gives back a Picture without a bitmap, which canvas_picture
  // skips. Otherwise the caller owns the bitmap.
  HBITMAP bitmap = width > 0 && height > 0 ? dib_section(width, height, &bits) : nullptr;
  if (bitmap == nullptr || bits == nullptr) return picture;
  // DIB rows are padded to a multiple of four bytes: 5 pixels are 15 bytes, and the row takes 16.
  // The source rows have no padding.
  const int stride = (width * 3 + 3) & ~3;
  auto* rows = static_cast<unsigned char*>(bits);
  for (int y = 0; y < height; ++y) {
    unsigned char* row = rows + static_cast<size_t>(y) * stride;
    const unsigned char* from = rgb + static_cast<size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      // A 24-bit DIB stores blue, green, red, so the outer two bytes change places.
      row[x * 3] = from[x * 3 + 2];
      row[x * 3 + 1] = from[x * 3 + 1];
      row[x * 3 + 2] = from[x * 3];
    }
  }
  picture.bitmap = bitmap;
  picture.width = width;
  picture.height = height;
  return picture;
}

void picture_free(Picture& picture) {
  if (picture.bitmap != nullptr) DeleteObject(picture.bitmap);
  picture = Picture();
}

void canvas_size(Canvas& canvas, int width, int height, Rgb colour) {
  // The canvas never shrinks here: 400 by 300 asked for 500 by 200 becomes 500 by 300.
  const int w = std::max({width, canvas.width, 1}), h = std::max({height, canvas.height, 1});
  if (canvas.dc != nullptr && w == canvas.width && h == canvas.height) return;
  void* bits = nullptr;
  HBITMAP grown = dib_section(w, h, &bits);
  // Nothing has been touched yet, so on failure the old canvas stays usable.
  if (grown == nullptr) return;
  if (canvas.dc == nullptr) {
    canvas.dc = CreateCompatibleDC(nullptr);
    canvas.source = CreateCompatibleDC(nullptr);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextAlign(canvas.dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ first = SelectObject(dc, grown);
  // The colour goes on first and the old picture over it, so it stays visible just in the newly
  // gained area.
  fill_rect(dc, 0, 0, w, h, colour);
  if (canvas.bitmap != nullptr) {
    BitBlt(dc, 0, 0, canvas.width, canvas.height, canvas.dc, 0, 0, SRCCOPY);
  }
  // A bitmap can be selected into one context at a time, so `grown` must leave this one before
  // canvas.dc takes it.
  SelectObject(dc, first);
  DeleteDC(dc);
  HGDIOBJ before = SelectObject(canvas.dc, grown);
  if (canvas.bitmap == nullptr) {
    // The bitmap the context was born with is kept for canvas_free to put back. On later growth
    // the one replaced is our own, no longer selected, and can be deleted.
    canvas.first_bitmap = before;
  } else {
    DeleteObject(canvas.bitmap);
  }
  canvas.bitmap = grown;
  canvas.width = w;
  canvas.height = h;
}

void canvas_free(Canvas& canvas) {
  if (canvas.dc != nullptr) {
    // Takes our bitmap out of the context before both are deleted.
    SelectObject(canvas.dc, canvas.first_bitmap);
    DeleteDC(canvas.dc);
  }
  if (canvas.source != nullptr) DeleteDC(canvas.source);
  if (canvas.bitmap != nullptr) DeleteObject(canvas.bitmap);
  for (CanvasFont& f : canvas.fonts) {
    if (f.font != nullptr) DeleteObject(f.font);
    f = CanvasFont();
  }
  // With dc null again, canvas_size can build the canvas anew.
  canvas.dc = canvas.source = nullptr;
  canvas.bitmap = nullptr;
  canvas.width = canvas.height = 0;
}

void canvas_fill(Canvas& canvas, Rgb colour) {
  if (canvas.dc != nullptr) fill_rect(canvas.dc, 0, 0, canvas.width, canvas.height, colour);
}

void canvas_picture(Canvas& canvas, const Picture& picture, int x, int y) {
  if (picture.bitmap == nullptr || canvas.dc == nullptr) return;
  HGDIOBJ before = SelectObject(canvas.source, picture.bitmap);
  BitBlt(canvas.dc, x, y, picture.width, picture.height, canvas.source, 0, 0, SRCCOPY);
  // Leaves the picture unselected, so picture_free can delete it at any time afterwards.
  SelectObject(canvas.source, before);
}

void canvas_box(Canvas& canvas, int left, int top, int right, int bottom, Rgb colour) {
  if (canvas.dc == nullptr) return;
  // Four one-pixel strips; the bitmap clips what lies outside it.
  fill_rect(canvas.dc, left, top, right + 1, top + 1, colour);
  // Both corners belong to the outline: left 2 and right 5 fill the pixels 2 to 5, hence the + 1.
  fill_rect(canvas.dc, left, bottom, right + 1, bottom + 1, colour);
  fill_rect(canvas.dc, left, top, left + 1, bottom + 1, colour);
  fill_rect(canvas.dc, right, top, right + 1, bottom + 1, colour);
}

void canvas_text(Canvas& canvas, int x, int y, const std::string& text, int pixels, int bold,
                 Rgb colour) {
  if (text.empty() || canvas.dc == nullptr) return;
  HFONT font = nullptr;
  for (CanvasFont& f : canvas.fonts) {
    if (f.font != nullptr && f.pixels == pixels && f.bold == bold) {
      font = f.font;
      break;
    }
    // Slots fill from the front and are emptied together in canvas_free, so the first empty one
    // means no match follows. The face is not compared: a cached font keeps the face it was made
    // with.
    if (f.font == nullptr) {
      f = {pixels, bold, window_font(canvas.face, pixels, bold)};
      font = f.font;
      break;
    }
  }
  // More sizes than the cache holds: a font for this print alone.
  const int own = font == nullptr;
  // Also reached when filling a slot failed, which gives the font a second try.
  if (own) font = window_font(canvas.face, pixels, bold);
  if (font == nullptr) return;
  const std::wstring wide = utf8_to_wide(text);
  HGDIOBJ before = SelectObject(canvas.dc, font);
  SetTextColor(canvas.dc, to_colorref(colour));
  TextOutW(canvas.dc, x, y, wide.data(), static_cast<int>(wide.size()));
  // The font has to be out of the context before it is deleted, and a cached one must not stay
  // selected when canvas_free deletes it.
  SelectObject(canvas.dc, before);
  if (own) DeleteObject(font);
}
