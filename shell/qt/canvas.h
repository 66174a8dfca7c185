// The persistent canvas: one image that all drawing goes into. Paint events
// only copy it to the screen. Positions are twips from the client area's
// top-left corner.
#pragma once

#include <QFont>
#include <QImage>
#include <string>

#include "shell/platform.h"

struct Canvas {
  QImage image;
  Rgb fill{192, 192, 192};  // light grey until the game sets its colour
  QFont font;
};

// An image of at least width x height pixels, filled with the canvas colour.
void canvas_init(Canvas& canvas, int width, int height);

// Grows the image to cover width x height pixels; what was drawn stays.
void canvas_cover(Canvas& canvas, int width, int height);

// Sets the fill colour and fills the whole canvas with it.
void canvas_fill(Canvas& canvas, Rgb colour);

// Copies a picture opaquely at its natural size, top-left at (x, y).
void canvas_picture(Canvas& canvas, const QImage& picture, float x, float y);

// One-pixel outline of the rectangle between two corners, both corner
// pixels included.
void canvas_box(Canvas& canvas, float x1, float y1, float x2, float y2, Rgb colour);

// Glyphs only, the text's top-left at (x, y).
void canvas_text(Canvas& canvas, float x, float y, const std::string& text, float points,
                 Rgb colour);

// The window font: "ＭＳ Ｐ明朝" where it exists, IPA P Mincho otherwise.
QFont canvas_default_font();
