// The one seam between the game and a windowing system. The game calls
// these operations and nothing else. The frontend core (frontend/core.h)
// implements them once for every program and hands the events of the
// linked backend to Form1's handlers.
#pragma once

#include <string>

#include "shell/pictures.h"

// A colour as the RGB values of the palette.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

// The outer window rectangle, frame included, in twips.
struct WindowRect {
  float top = 0;
  float left = 0;
  float width = 0;
  float height = 0;
};

// Positions and lengths are single-precision twips (1440 per inch) from the
// client area's top-left corner, y growing downwards. Converting them to
// pixels is the core's job. Texts are UTF-8.
class Platform {
 public:
  virtual ~Platform() = default;

  // Window rectangle.
  virtual WindowRect window_rect() = 0;
  virtual void set_window_top(float twips) = 0;
  virtual void set_window_left(float twips) = 0;
  virtual void set_window_width(float twips) = 0;
  virtual void set_window_height(float twips) = 0;

  // The canvas's fill colour.
  virtual void set_canvas_colour(Rgb colour) = 0;

  // A picture copied opaquely at its natural pixel size, top-left at (x, y).
  virtual void paint_picture(pic::Id picture, float x, float y) = 0;

  // A one-pixel outline (not filled) of the rectangle between two corners.
  virtual void draw_box(float x1, float y1, float x2, float y2, Rgb colour) = 0;

  // Text printing: glyphs only, top-left at (x, y), in the window's font.
  virtual void set_font_bold(int bold) = 0;
  virtual void print_text(float x, float y, const std::string& text, float points,
                          Rgb colour) = 0;

  // Shows the canvas on the screen at once, while the handler still runs.
  virtual void refresh() = 0;

  // Modal box with the OK button alone; returns when it is closed.
  virtual void message_box(const std::string& prompt, const std::string& title) = 0;

  // Sets the check mark of a menu item (ids of shell/menu.h).
  virtual void set_check(int item) = 0;

  // Ends the program at once.
  virtual void end_program() = 0;

  // Starts a named sound and returns at once; unknown names stay silent.
  virtual void play_sound(const std::string& name) = 0;
};
