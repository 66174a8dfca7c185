// The game's one window: the menu bar above the canvas view. It turns Qt's
// events into calls of the frontend core and keeps the outer window where
// the core placed it.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QMainWindow>
#include <QMargins>
#include <QMenu>
#include <QRect>
#include <QScreen>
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
  unsigned input_ms = 0;  // the time stamp of the latest input event, on the X server's clock

  // The outer rectangle the core asked for, in device pixels, and whether
  // it has placed the window at all.
  QRect wanted;
  int placed = 0;
  QMargins applied_frame;   // the frame that the last placement allowed for
  QMargins expected_frame;  // the window manager's, asked before mapping
  int frame_asked = 0;

  // The window manager's close request, taken before Qt drops it for a
  // window that a modal box blocks, and the window's destruction from
  // outside (X11 only): either ends the program.
  std::unique_ptr<QAbstractNativeEventFilter> close_request;

  void add_item(int item, const QString& caption, int parent, int has_submenu);
  void set_check(int item);
  void request_close();  // the close box, or the window gone: through the core
  void end_program();    // hides the window and leaves the event loop
  void open_menu_bar();  // the bar from the keyboard, its first menu open
  // A key while a caption of the bar is lit and no menu is open: Qt lights
  // it there (→ from a menu onto 最初から) but leaves the keys to the
  // window, so they are the bar's here, none of them the game's.
  void menu_bar_key(int key);

  // Puts the outer window at `wanted`, allowing for the frame as far as it
  // is known; again whenever the window manager's frame turns out different.
  void place();
  QMargins frame() const;
  // Before the window is first shown, at its fixed size: asks the window
  // manager, if it can tell, what frame it will add (X11 only), so that
  // frame() knows it.
  void ask_frame();

  // Once shown, the core hears of another screen, ratio or work area.
  void follow_screen();
  void watch(QScreen* now);         // its ratio and work area
  void screen_moved(QScreen* now);  // the window is on another screen
  void screen_changed();
  QScreen* watched = nullptr;

 protected:
  // Every key for this window goes to the core first, whichever of its
  // widgets has the focus; what the core leaves goes on as usual.
  bool eventFilter(QObject* target, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
};

// The key of frontend/keys.h for a Qt key, kKeyNone for any other.
int core_key(int key);

// Mouse button as Form1 expects it, and the modifier bits of frontend/keys.h.
int form_button(Qt::MouseButton button);
int key_modifiers(Qt::KeyboardModifiers modifiers);
