// The Platform of Windows: a Win32 window with a menu bar, a DIB-section
// canvas, MessageBoxW and the multimedia sound service.
#pragma once

#include <windows.h>

#include <string>

#include "frontend/input_queue.h"
#include "shell/menu.h"
#include "shell/platform.h"
#include "shell/twips.h"
#include "frontend/win32/canvas.h"

class Win32Platform : public Platform {
 public:
  // Creates the (hidden) window, its menu and canvas. hwnd stays null when
  // Windows refuses the window.
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;

  HWND hwnd = nullptr;
  HMENU bar = nullptr;
  Canvas canvas;
  Picture pictures[pic::COUNT];
  InputQueue input;  // input.form: the game behind the window
  int ended = 0;     // 1 once the program is ending
  int dpi = 96;      // the screen's pixels per inch
  int scale = 1;     // canvas pixels are shown as scale x scale blocks
  std::wstring program_dir;

  // The pace of refresh(): one display frame since the previous one.
  LARGE_INTEGER last_refresh{};
  LARGE_INTEGER ticks_per_second{};
  double frame_seconds = 1.0 / 60.0;
  HRESULT(WINAPI* dwm_flush)() = nullptr;
  HRESULT(WINAPI* dwm_composition)(BOOL*) = nullptr;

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

  // Window procedure work.
  void deliver(const Input& in);
  void paint();
  void cover_client();

  // Screen pixels of a length in twips at the screen's twips per pixel,
  // and back.
  int screen_px(float twips) const;
  float screen_twips(int pixels) const;
};

// The menu bar from the shell's menu table; item ids are the command ids.
HMENU build_menu_bar();

// Mouse button and shift state as Form1 expects them, from a message.
int form_button(UINT message);
int form_shift(WPARAM keys);
