// The Windows backend: a Win32 window with a menu bar, a DIB-section
// canvas, MessageBoxW and the multimedia sound service. It implements
// frontend/backend.h; the program is this backend with the frontend core
// on top (Win32Program).
#pragma once

#include <windows.h>

#include <string>

#include "frontend/core.h"
#include "frontend/win32/canvas.h"
#include "shell/menu.h"

struct Win32Backend {
  // Creates the hidden window with an empty menu bar; hwnd stays null when
  // Windows refuses the window.
  explicit Win32Backend(HINSTANCE instance);
  ~Win32Backend();

  HWND hwnd = nullptr;
  HMENU bar = nullptr;
  HMENU menus[メニュー項目数 + 1] = {};  // the popup of an item that opens one
  Canvas canvas;
  Picture pictures[kBackgroundPicture + 1];
  Frontend* core = nullptr;  // the events go to it once it is there
  // What the core told last: the factor (device pixels per canvas pixel),
  // crisp or smooth, and the cursor's rectangles in device pixels.
  double factor = 1;
  int crisp = 1;
  int cursor[kCursorStrips * 4] = {};
  int cursor_count = 0;
  COLORREF cursor_colour = 0;
  int x_window_seen = 0;     // 1 once Wine's X window behind ours was seen
  std::wstring program_dir;
  LARGE_INTEGER ticks_per_second{};
  HRESULT(WINAPI* dwm_flush)() = nullptr;
  HRESULT(WINAPI* dwm_composition)(BOOL*) = nullptr;
};

// The backend the backend_* functions work on: the one that lives.
extern Win32Backend* win32_backend;

// The whole program but its message loop: the backend, then the core on it.
struct Win32Program {
  explicit Win32Program(HINSTANCE instance);
  Win32Backend backend;
  Frontend core;
};
