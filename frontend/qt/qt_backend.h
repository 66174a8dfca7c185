// The desktop backend: Qt 6 Widgets for the window, canvas, menus and
// boxes, SDL2 for the sounds. It implements frontend/backend.h; the
// program is this backend with the frontend core on top (QtProgram).
#pragma once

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
  GameWindow* window = nullptr;
  double factor = 1;  // device pixels per canvas pixel, as the core shows it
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
