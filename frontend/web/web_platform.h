// The Platform of the browser: the page's script draws the canvas, shows
// the menus and boxes and plays the sounds; this side converts twips to
// pixels and hands every call over (library.js).
#pragma once

#include "frontend/input_queue.h"
#include "shell/platform.h"
#include "shell/twips.h"

class WebPlatform : public Platform {
 public:
  WebPlatform();

  InputQueue input;   // input.form: the game behind the page
  WindowRect wanted;  // the rectangle as the game last set it, in twips
  int bold = 0;
  int ended = 0;

  WindowRect window_rect() override;
  void set_window_top(float twips) override;
  void set_window_left(float twips) override;
  void set_window_width(float twips) override;
  void set_window_height(float twips) override;
  void set_canvas_colour(Rgb colour) override;
  void paint_picture(pic::Id picture, float x, float y) override;
  void draw_box(float x1, float y1, float x2, float y2, Rgb colour) override;
  void set_font_bold(int bold) override;
  void print_text(float x, float y, const std::string& text, float points, Rgb colour) override;
  void refresh() override;
  void message_box(const std::string& prompt, const std::string& title) override;
  void set_check(int item) override;
  void end_program() override;
  void play_sound(const std::string& name) override;
};
