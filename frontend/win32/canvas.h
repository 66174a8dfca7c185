// The persistent canvas: one 24-bit DIB section selected into a memory DC.
// All drawing goes into it; WM_PAINT only copies it to the screen.
// Positions are twips from the client area's top-left corner, at the
// canvas's own 15 twips per pixel.
#pragma once

#include <windows.h>

#include <string>

#include "assets/embedded.h"
#include "shell/platform.h"

// A picture decoded into a DIB section of its natural size.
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
  Rgb fill{192, 192, 192};  // light grey until the game sets its colour
  int bold = 0;
  CanvasFont fonts[8];  // the sizes in use, created once each
};

// A 24-bit DIB section from a 24-bit BMP file; empty (bitmap null) when the
// data is missing or broken, and then it paints nothing.
Picture picture_from_bmp(埋込データ file);
void picture_free(Picture& picture);

// A canvas of at least width x height pixels, filled with its colour.
// Answers 0 when GDI has no room for it.
int canvas_init(Canvas& canvas, int width, int height);
void canvas_free(Canvas& canvas);

// Grows the canvas to cover width x height pixels; what was drawn stays.
void canvas_cover(Canvas& canvas, int width, int height);

// Sets the fill colour and fills the whole canvas with it.
void canvas_fill(Canvas& canvas, Rgb colour);

// Copies a picture opaquely at its natural size, top-left at (x, y).
void canvas_picture(Canvas& canvas, const Picture& picture, float x, float y);

// One-pixel outline between two corners, both corner pixels included.
void canvas_box(Canvas& canvas, float x1, float y1, float x2, float y2, Rgb colour);

// Glyphs only, the text's top-left at (x, y), in the window font.
void canvas_text(Canvas& canvas, float x, float y, const std::string& text, float points,
                 Rgb colour);

// The window font at a height in pixels: "ＭＳ Ｐ明朝", Shift-JIS. Where the
// face is missing, the font mapper picks a stand-in for the character set.
HFONT window_font(int pixels, int bold);
