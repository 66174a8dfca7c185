// The desktop backend: Qt 6 Widgets for the window, canvas, menus and
// boxes, SDL2 for the sounds. It implements frontend/backend.h; the
// program is this backend with the frontend core on top (QtProgram).
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <string>

#include "frontend/core.h"
#include "frontend/qt/canvas.h"
#include "frontend/qt/sound.h"
#include "frontend/qt/window.h"

struct QtBackend {
  // Needs a QApplication. program_dir is where sounds/ is looked for first.
  explicit QtBackend(const std::string& program_dir);
  ~QtBackend();

  Canvas canvas;
  QImage pictures[kBackgroundPicture + 1];
  Sound sound;
  int open_sound = 0;  // 1: the device opens after the first frame painted
  GameWindow* window = nullptr;
  // What the core told last: the factor (device pixels per canvas pixel),
  // crisp or smooth, and the cursor's rectangles in device pixels.
  double factor = 1;
  int crisp = 1;
  int cursor[kCursorStrips * 4] = {};
  int cursor_count = 0;
  QColor cursor_colour;
  QElapsedTimer clock;
};

// The backend the backend_* functions work on: the one that lives.
extern QtBackend* qt_backend;

// The whole program but its event loop: the backend, then the core on it.
struct QtProgram {
  explicit QtProgram(const std::string& program_dir);
  QtBackend backend;
  Frontend core;
};

// The window icon from the embedded PNG; null when there is none.
QIcon window_icon();
