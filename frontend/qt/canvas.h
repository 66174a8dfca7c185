// The persistent canvas: one image that all drawing goes into, in whole
// canvas pixels. Paint events only copy it to the screen.
#pragma once

#include <QFont>
#include <QImage>
#include <QStringList>
#include <string>

#include "shell/platform.h"

struct Canvas {
  QImage image;
  QFont font;
};

// Grows the image to width x height; what was drawn stays, the rest takes
// the colour given (a null image starts in it).
void canvas_size(Canvas& canvas, int width, int height, Rgb colour);

// Fills the whole canvas with a colour.
void canvas_fill(Canvas& canvas, Rgb colour);

// Copies a picture opaquely at its natural size, top-left at (x, y).
void canvas_picture(Canvas& canvas, const QImage& picture, int x, int y);

// The one-pixel edges of a rectangle, both corners' pixels included.
void canvas_box(Canvas& canvas, int left, int top, int right, int bottom, Rgb colour);

// Glyphs only, the text's top at y.
void canvas_text(Canvas& canvas, int x, int y, const std::string& text, int pixels, int bold,
                 Rgb colour);

// The window font from its face and stand-ins, first one first.
QFont canvas_font(const QStringList& faces);
