// The frontend core: the game's Platform, written once for the three
// programs. It makes every decision they share (twips to pixels and back,
// the window rectangle, the display factor, the start-up canvas and its
// pictures, the pace of refreshes, the one rounding of a press, the input
// queue, what each key does, the menu bar's walk, one sound at a time, the
// ended state) and tells the linked backend (frontend/backend.h) what to
// show. The backend turns its platform's events into the calls below.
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
  void attach(Form1& form);  // wires the game: input goes to it from now on
  void start(Form1& form);   // wires the game and runs its load handler
  // A press at a device position from the client area's top-left corner;
  // buttons as Form1 counts them (1 left, 2 right, 4 middle, 0 ignored),
  // modifiers the bits of frontend/keys.h.
  void press(int button, int modifiers, double device_x, double device_y);
  void menu(int item);
  void client_size(int device_width, int device_height);  // the client area now
  // A key went down: a key of frontend/keys.h, the modifiers held, repeat 1
  // for the platform's repeat of a held key, and the event's time on the
  // clock of backend_input_ms. Answers 1 when the key was the core's, 0
  // when the platform may do with it what it usually does.
  int key(int key, int modifiers, int repeat, unsigned time_ms);
  int key_up(int key);    // the same for a key let go
  void screen_changed();  // another ratio or work area: the factor again
  void close();           // the close box: the program ends, whatever runs

  int ended() const;  // 1 once the program is ending
  int busy() const;   // 1 while a handler runs or waits for a frame or a box
  // How long a frame of the animations lasts; tools and tests shorten it.
  void set_frame_ns(long long ns);
  // The window or the panes the canvas is shown in now.
  const DisplayLayout& layout() const;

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

 private:
  void deliver(const Input& input);  // through the queue
  DisplayLayout fitting_layout() const;  // the display rule on the screen now
  void place_window();
  void cursor_show(int shown);
  void cursor_tell() const;  // the outline to the backend, as device pixels
  int key_for_box(int key, unsigned time_ms);  // 1: the key was meant for a box

  InputQueue queue_;  // its stopped flag is the one ended fact
  Pacing pacing_;
  double ratio_ = 1;   // the screen's, as the backend gave it
  double factor_ = 1;  // device pixels per canvas pixel
  int canvas_width_ = 0;
  int canvas_height_ = 0;
  Rgb fill_{192, 192, 192};  // light grey until the game sets its colour
  int bold_ = 0;
  long long sound_until_ns_ = 0;  // a new sound waits until this one is over
  Cursor cursor_;
  int figure_width_ = 0;  // the figure's picture, where the cursor goes round it
  int figure_height_ = 0;
  float window_width_ = kStartWindowWidth;  // the window's size as the game gave it, in twips
  float window_height_ = kStartWindowHeight;
  DisplayLayout layout_;  // the window or the panes the canvas is shown in

  // Keys and boxes: a key pressed while a box was open, or before it had
  // been gone kBoxQuietMs, was meant for the box; it and its repeats are
  // swallowed until it is let go.
  int box_open_ = 0;
  int box_closed_ = 0;  // 1 once a box has closed, at box_closed_ms_
  unsigned box_closed_ms_ = 0;
  int held_[kKeyCount] = {};      // down, as the core saw it
  int swallowed_[kKeyCount] = {}; // the box's until let go
  int alt_alone_ = 0;             // Alt is down and no other key came since
};

// The window's own background picture, painted beneath everything: the
// picture id after the game's own.
constexpr int kBackgroundPicture = pic::COUNT;

// A key pressed this soon after a box went away was still meant for it:
// quicker than anyone sees the box go and decides on a key for the board.
constexpr int kBoxQuietMs = 250;

// The window font and its stand-ins, in the order they are tried.
constexpr const char* kFontFaces[] = {"ＭＳ Ｐ明朝", "IPAPMincho", "IPA P明朝", "IPAMincho"};
constexpr int kFontFaceCount = sizeof(kFontFaces) / sizeof(kFontFaces[0]);
