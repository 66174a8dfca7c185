// A platform that records every call the game makes, in order and with all
// its arguments, and answers every message box at once.
#pragma once

#include <string>
#include <vector>

#include "shell/platform.h"

struct Call {
  std::string op;  // "rect_top", "canvas", "paint", "box", "bold", "text",
                   // "refresh", "msgbox", "check", "end", "sound"
  pic::Id picture = pic::COUNT;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // point, or the corners of a box
  Rgb colour;
  float points = 0;
  int number = 0;     // check-mark item, bold switch
  std::string text;   // printed text, prompt, sound name
  std::string title;  // message box title

  // One readable line, e.g. "paint WIN 6620 1790" or "sound 駒打音".
  std::string str() const;
};

class RecordingPlatform : public Platform {
 public:
  WindowRect rect;  // what window_rect() answers; the setters change it
  std::vector<Call> log;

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

  // Conveniences for tests.
  void clear() { log.clear(); }
  std::vector<Call> only(const std::string& op) const;  // calls of one kind
  int count(const std::string& op) const;
  std::vector<std::string> lines() const;  // every call's str()
};

// A platform that does nothing, for benchmarks.
class NullPlatform : public Platform {
 public:
  WindowRect window_rect() override { return {}; }
  void set_window_top(float) override {}
  void set_window_left(float) override {}
  void set_window_width(float) override {}
  void set_window_height(float) override {}
  void set_canvas_colour(Rgb) override {}
  void paint_picture(pic::Id, float, float) override {}
  void draw_box(float, float, float, float, Rgb) override {}
  void set_font_bold(int) override {}
  void print_text(float, float, const std::string&, float, Rgb) override {}
  void refresh() override {}
  void message_box(const std::string&, const std::string&) override {}
  void set_check(int) override {}
  void end_program() override {}
  void play_sound(const std::string&) override {}
};
