// The program as main() puts it together, for tests: the platform, the game
// wired to its window, and helpers to look at the canvas.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "frontend/qt/qt_backend.h"
#include "game/form1.h"
#include "frontend/twips.h"

struct Game {
  QtProgram program{"."};
  QtBackend& backend = program.backend;
  Frontend& platform = program.core;
  Form1 form{platform};
  GameWindow& window = *backend.window;

  // attached 0: the window and its core without the game behind them.
  explicit Game(int attached = 1) {
    if (attached) platform.attach(form);
    platform.set_frame_ns(1'000'000);  // keeps animations short; pacing has its own test
  }
  // Start-up as the program runs it, then the window on the screen.
  bool opened() {
    form.Form_Load();
    window.show();
    return QTest::qWaitForWindowExposed(&window);
  }
  QRgb at(double x_twips, double y_twips) const {
    return backend.canvas.image.pixel(to_px(x_twips), to_px(y_twips));
  }
};

// One message box as the player saw it.
struct SeenBox {
  std::string title;
  std::string text;
};

// Closes every modal message box that opens while it lives, by clicking its
// OK button, and remembers what each one said.
struct BoxCloser {
  std::vector<SeenBox> seen;
  QTimer timer;

  BoxCloser() {
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [this]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      seen.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
      box->button(QMessageBox::Ok)->click();
    });
    timer.start();
  }
};

inline QRgb rgb(int r, int g, int b) {
  return qRgb(r, g, b);
}
