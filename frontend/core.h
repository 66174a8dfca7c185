// The frontend core: the game's Platform, written once for the three
// programs. It makes every decision they share (twips to pixels and back,
// the window rectangle, the display factor, the start-up canvas and its
// pictures, the pace of refreshes, the one rounding of a press, the input
// queue, the menu bar's walk, one sound at a time, the ended state) and
// hands what is left to the linked backend (frontend/backend.h) in whole
// canvas pixels. The backend turns its platform's events into the calls
// below.
#pragma once

#include <string>

#include "frontend/cursor.h"
#include "frontend/display.h"
#include "frontend/input_queue.h"
#include "frontend/pacing.h"
#include "shell/platform.h"

class Frontend : public Platform {
 public:
  // Asks the backend for its screen, then sets up the canvas (grey, the
  // window's background picture beneath everything), the pictures, the font
  // and the menu bar, and gives the window its first size.
  Frontend();

  // Events from the backend.
  void start(Form1& form);  // wires the game and runs its load handler
  // A press at a device position from the client area's top-left corner;
  // buttons as Form1 counts them (1 left, 2 right, 4 middle, 0 ignored).
  void press(int button, int shift, double device_x, double device_y);
  void menu(int item);
  void client_size(int device_width, int device_height);  // the client area now
  void key(int key);      // a key of frontend/cursor.h: the board cursor
  void screen_changed();  // another ratio or work area: the factor again
  void close();           // the close box: the program ends, whatever runs

  // The state, plain: backends and tests read it.
  InputQueue queue;
  Pacing pacing;
  double ratio = 1;   // the screen's, as the backend gave it
  double factor = 1;  // device pixels per canvas pixel
  int canvas_width = 0;
  int canvas_height = 0;
  Rgb fill{192, 192, 192};  // light grey until the game sets its colour
  int bold = 0;
  int ended = 0;
  long long sound_until_ns = 0;  // a new sound waits until this one is over
  Cursor cursor;
  int figure_width = 0;  // the figure's picture, where the cursor goes round it
  int figure_height = 0;
  float window_width = kStartWindowWidth;  // the window's size as the game gave it, in twips
  float window_height = kStartWindowHeight;
  DisplayLayout layout;  // the window or the panes the canvas is shown in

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

  // 1 while the cursor shows, with the canvas pixels its outline goes round.
  int cursor_outline(CursorBox* box) const;
  // The same outline's four strips in device pixels of the client area,
  // through the pane it stands in.
  int cursor_device_strips(DeviceRect strips[4]) const;

 private:
  void deliver(const Input& input);  // through the queue
  DisplayLayout fitting_layout() const;  // the display rule on the screen now
  void place_window();
  void cursor_start();
};

// The window's own background picture, painted beneath everything: the
// picture id after the game's own.
constexpr int kBackgroundPicture = pic::COUNT;

// The window font and its stand-ins, in the order they are tried.
constexpr const char* kFontFaces[] = {"ＭＳ Ｐ明朝", "IPAPMincho", "IPA P明朝", "IPAMincho"};
constexpr int kFontFaceCount = sizeof(kFontFaces) / sizeof(kFontFaces[0]);
