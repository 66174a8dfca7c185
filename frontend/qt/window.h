// The game's one window: the menu bar above the canvas view. It turns Qt's
// events into calls of the frontend core and keeps the outer window where
// the core placed it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMainWindow>
#include <QMargins>
#include <QMenu>
#include <QRect>
#include <QWidget>
#include <memory>

#include "shell/menu.h"

class Frontend;
struct QtBackend;

// Shows the canvas at the core's factor and hands mouse presses on.
class CanvasView : public QWidget {
 public:
  explicit CanvasView(QtBackend& backend);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  Frontend* owner_core() const;
  QtBackend& backend_;
};

class GameWindow : public QMainWindow {
 public:
  explicit GameWindow(QtBackend& backend);
  ~GameWindow() override;

  CanvasView* view = nullptr;
  Frontend* core = nullptr;
  QAction* actions[メニュー項目数 + 1] = {};  // by item id
  QMenu* menus[メニュー項目数 + 1] = {};      // the submenu of an item that opens one
  int checked[メニュー項目数 + 1] = {};       // 1 once the game has set the mark
  int ended = 0;                              // 1 once the program is ending

  // The outer rectangle the core asked for, in device pixels, and whether
  // it has placed the window at all.
  QRect wanted;
  int placed = 0;
  QMargins applied_frame;  // the frame that the last placement allowed for

  // The window manager's close request, taken before Qt drops it for a
  // window that a modal box blocks, and the window's destruction from
  // outside (X11 only): either ends the program.
  std::unique_ptr<QAbstractNativeEventFilter> close_request;

  void add_item(int item, const QString& caption, int parent, int has_submenu);
  void set_check(int item);
  void request_close();  // the close box, or the window gone: through the core
  void end_program();    // hides the window and leaves the event loop

  // Puts the outer window at `wanted`, allowing for the frame as far as it
  // is known; again whenever the window manager's frame turns out different.
  void place();
  QMargins frame() const;

  // The menu bar from the keyboard: F10, or Alt on its own.
  void open_menu_bar();
  int alt_alone = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
};

// The core's cursor key of a Qt key, 0 for any other.
int cursor_key(int key);

// Mouse button and shift state as Form1 expects them.
int form_button(Qt::MouseButton button);
int form_shift(Qt::KeyboardModifiers modifiers);
