// The game's one window: the menu bar from the shell's menu table above the
// canvas view. It turns Qt's events into calls of Form1's handlers, one at
// a time, and keeps the outer window where the game placed it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMainWindow>
#include <QMargins>
#include <QWidget>
#include <memory>

#include "shell/input_queue.h"
#include "shell/menu.h"
#include "shell/platform.h"
#include "shell/qt/canvas.h"

class GameWindow;

// Shows the canvas image and hands mouse presses to the window.
class CanvasView : public QWidget {
 public:
  CanvasView(Canvas& canvas, GameWindow& owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Canvas& canvas_;
  GameWindow& owner_;
};

class GameWindow : public QMainWindow {
 public:
  explicit GameWindow(Canvas& canvas);
  ~GameWindow() override;

  CanvasView* view = nullptr;
  QAction* actions[メニュー項目数 + 1] = {};  // by item id
  int checked[メニュー項目数 + 1] = {};       // 1 once the game has set the mark
  InputQueue input;                           // input.form: the game behind the window
  int ended = 0;                              // 1 once the program is ending

  // The outer rectangle the game asked for, in twips, and whether it has
  // asked at all.
  WindowRect wanted;
  int placed = 0;
  QMargins applied_frame;  // the frame that the last placement allowed for

  // The window manager's close request, taken before Qt drops it for a
  // window that a modal box blocks, and the window's destruction from
  // outside (X11 only): either ends the program.
  std::unique_ptr<QAbstractNativeEventFilter> close_request;

  void deliver_mouse(int button, int shift, float x, float y);
  void deliver_menu(int item);
  void set_check(int item);
  void end_program();

  // Puts the outer window at `wanted`, allowing for the frame as far as it
  // is known; again whenever the window manager's frame turns out different.
  void place();
  QMargins frame() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
};

// Mouse button and shift state as Form1 expects them.
int form_button(Qt::MouseButton button);
int form_shift(Qt::KeyboardModifiers modifiers);
