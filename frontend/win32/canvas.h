// The persistent canvas: one 24-bit DIB section selected into a memory DC,
// in whole canvas pixels. All drawing goes into it; WM_PAINT only shows it.
#pragma once

#include <windows.h>

#include <string>

#include "shell/platform.h"

// A picture in a DIB section of its natural size.
struct Picture {
  HBITMAP bitmap = nullptr;
  int width = 0;
  int height = 0;
};

struct CanvasFont {
  int pixels = 0;
  int bold = 0;
  HFONT font = nullptr;
};

struct Canvas {
  HDC dc = nullptr;      // the canvas bitmap is selected into it
  HDC source = nullptr;  // for the pictures copied from
  HBITMAP bitmap = nullptr;
  HGDIOBJ first_bitmap = nullptr;
  int width = 0;
  int height = 0;
  std::wstring face;    // the window font's face
  CanvasFont fonts[8];  // the sizes in use, created once each
};

// A picture from rows of RGB bytes; empty (bitmap null) when GDI has no
// room for it, and then it paints nothing.
Picture picture_from_rgb(int width, int height, const unsigned char* rgb);
void picture_free(Picture& picture);

// Grows the canvas to width x height (it starts at that size); what was
// drawn stays, the new part takes the colour. Where GDI has no room for
// the larger bitmap, the old canvas stays.
void canvas_size(Canvas& canvas, int width, int height, Rgb colour);
void canvas_free(Canvas& canvas);

void canvas_fill(Canvas& canvas, Rgb colour);

// Copies a picture opaquely at its natural size, top-left at (x, y).
void canvas_picture(Canvas& canvas, const Picture& picture, int x, int y);

// The one-pixel edges of a rectangle, both corners' pixels included.
void canvas_box(Canvas& canvas, int left, int top, int right, int bottom, Rgb colour);

// 1 when the system has a font of this face.
int font_installed(const std::wstring& face);

// Glyphs only, the text's top-left at (x, y), `pixels` high, in the face.
void canvas_text(Canvas& canvas, int x, int y, const std::string& text, int pixels, int bold,
                 Rgb colour);
