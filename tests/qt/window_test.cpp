// The window as the player works it: menu bar, check marks, message boxes,
// one handler at a time, refresh pacing, and ending the program.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "shell/menu.h"
#include "tests/qt/game_fixture.h"

namespace {

std::vector<std::string> captions(const QList<QAction*>& actions) {
  std::vector<std::string> out;
  for (const QAction* a : actions)
    out.push_back(a->text().toStdString());
  return out;
}

TEST(MenuBar, TreeHasTheCaptionsInOrder) {
  Game g;
  QMenuBar* bar = g.window.menuBar();
  EXPECT_FALSE(bar->isNativeMenuBar());
  using V = std::vector<std::string>;
  EXPECT_EQ(captions(bar->actions()), (V{"GAME", "最初から", "その他"}));
  QMenu* game = bar->actions()[0]->menu();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(captions(game->actions()), (V{"スタート", "終わり"}));
  QMenu* start = game->actions()[0]->menu();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(captions(start->actions()),
            (V{"１面", "２面", "３面", "４面", "５面", "６面", "７面"}));
  // "最初から" and "その他" are commands on the bar itself, not submenus.
  EXPECT_EQ(bar->actions()[1]->menu(), nullptr);
  EXPECT_EQ(bar->actions()[2]->menu(), nullptr);
  for (int item = 1; item <= メニュー項目数; ++item) {
    EXPECT_FALSE(g.window.actions[item]->isChecked()) << item;
    EXPECT_TRUE(g.window.actions[item]->isEnabled()) << item;
    EXPECT_TRUE(g.window.actions[item]->shortcut().isEmpty()) << item;
  }
}

// Clicking the two commands on the bar runs them: "その他" opens the about
// box, "最初から" before a game gives the start message.
TEST(MenuBar, CommandsOnTheBarRunWhenClicked) {
  struct Case {
    int item;
    const char* words;  // part of the box's text
  };
  for (const Case& c : {Case{VER, "KOMAYUKI"}, Case{STOP, "ｽﾀｰﾄ"}}) {
    Game g;
    ASSERT_TRUE(g.opened());
    BoxCloser closer;
    QMenuBar* bar = g.window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(g.window.actions[c.item]).center());
    ASSERT_EQ(closer.seen.size(), 1u) << c.words;
    EXPECT_NE(closer.seen[0].text.find(c.words), std::string::npos) << closer.seen[0].text;
  }
}

TEST(MenuBar, CheckMarksAppearWhenSetAndStay) {
  Game g(0);  // the marks alone, without the game behind them
  QAction* one = g.window.actions[ROUND1];
  QAction* two = g.window.actions[ROUND2];
  EXPECT_FALSE(one->isCheckable());  // no mark, and a click makes none
  two->trigger();
  EXPECT_FALSE(two->isChecked());
  g.platform.set_check(ROUND1);
  EXPECT_TRUE(one->isChecked());
  one->trigger();  // a click on a checked item leaves its mark
  EXPECT_TRUE(one->isChecked());
  one->trigger();
  EXPECT_TRUE(one->isChecked());
  EXPECT_FALSE(two->isChecked());
  g.platform.set_check(99);  // an unknown item: nothing
}

TEST(MessageBox, ModalOkAloneNoIconAndWaitsUntilClosed) {
  Game g;
  g.window.show();
  int checked = 0;
  QTimer::singleShot(0, [&]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->windowTitle(), "ROUND 3");
    EXPECT_EQ(box->text(), "できません");
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_TRUE(box->iconPixmap().isNull());
    ASSERT_EQ(box->buttons().size(), 1);
    QAbstractButton* ok = box->buttons()[0];
    EXPECT_EQ(box->standardButton(ok), QMessageBox::Ok);
    EXPECT_TRUE(ok->icon().isNull());
    const QImage title_icon = box->windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(title_icon.pixelColor(8, 8).alpha(), 0);  // a blank title-bar icon
    checked = 1;
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  g.platform.message_box("できません", "ROUND 3");
  EXPECT_EQ(checked, 1);  // returned only after the test had closed it
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A click that reaches the window while a handler waits in a message box
// is handled after that handler, not inside it.
TEST(Input, WaitsForTheRunningHandler) {
  Game g;
  g.form.Form_Load();
  g.window.show();
  int during = -1;
  QTimer::singleShot(0, [&]() {
    g.window.actions[ROUND1]->trigger();  // as if it got past the modal box
    QTest::mouseClick(g.window.view, Qt::RightButton, {}, QPoint(100, 100));
    during = g.form.ゲーム中;
    QApplication::activeModalWidget()->close();
  });
  g.window.actions[VER]->trigger();  // the about box
  EXPECT_EQ(during, 0);              // round 1 had not started inside the about box
  EXPECT_EQ(g.form.ゲーム中, 1);     // it started after it
  EXPECT_EQ(g.form.現在ラウンド, 1);
  EXPECT_TRUE(g.window.actions[ROUND1]->isChecked());
  EXPECT_EQ(g.platform.busy(), 0);
}

TEST(Refresh, PacesToOneFrameAndHandlesNoEvents) {
  Game g;
  g.platform.set_frame_ns(16'666'667);
  g.window.show();
  int timer_ran = 0;
  QTimer::singleShot(0, [&]() { timer_ran = 1; });
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 10; ++i)
    g.platform.refresh();
  const qint64 ms = clock.elapsed();
  EXPECT_GE(ms, 9 * 16);  // the first refresh waits for nothing
  EXPECT_LT(ms, 1000);
  EXPECT_EQ(timer_ran, 0);  // no event was handled while refreshing
  QApplication::processEvents();
  EXPECT_EQ(timer_ran, 1);
}

// The persistent canvas is what the screen shows after a refresh.
TEST(Refresh, ScreenShowsTheCanvas) {
  Game g;
  ASSERT_TRUE(g.opened());
  canvas_box(g.backend.canvas, 10, 10, 20, 20, Rgb{255, 0, 255});
  g.platform.refresh();
  const QImage shown = g.window.view->grab().toImage();
  EXPECT_EQ(shown.pixel(10 * shown.devicePixelRatio(), 15 * shown.devicePixelRatio()),
            qRgb(255, 0, 255));
}

// Closing the window, or "終わり", ends the program's event loop with
// status 0, in any state; nothing reaches the game afterwards.
TEST(Ending, CloseBoxAndQuitEndTheProgram) {
  for (int by_menu : {0, 1}) {
    Game g;
    g.form.Form_Load();
    g.window.show();
    g.window.actions[ROUND1]->trigger();  // a round in progress, a piece selected
    QTest::mouseClick(g.window.view, Qt::LeftButton, {},
                      QPoint(to_px(2140 + 280), to_px(1110 + 340)));
    ASSERT_EQ(g.form.選択状態, 1);
    QTimer::singleShot(0, [&]() {
      if (by_menu) {
        g.window.actions[OWARI]->trigger();
      } else {
        g.window.close();
      }
    });
    QTimer guard;  // ends a loop that would otherwise never end
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(7); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << (by_menu ? "終わり" : "close box");
    EXPECT_FALSE(g.window.isVisible());
    EXPECT_EQ(g.platform.ended(), 1);
    g.window.actions[STOP]->trigger();
    EXPECT_EQ(g.form.選択状態, 1);  // the restart did not run
  }
}

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr);
  const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return found;
}

// What a window manager sends when the player clicks the close box.
void send_close_request(QWidget& window) {
  xcb_connection_t* connection =
      qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = static_cast<xcb_window_t>(window.winId());
  request.type = intern(connection, "WM_PROTOCOLS");
  request.data.data32[0] = intern(connection, "WM_DELETE_WINDOW");
  request.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, request.window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(connection);
}

// The close box of the window manager, on a real X server (CTest runs this
// under Xvfb): the program ends at once with status 0, also while a message
// box is open, and also when the request came during an animation that a
// box follows. Qt on its own drops a close request for a window that a
// modal box blocks.
TEST(Ending, CloseRequestOfTheWindowManager) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  enum When { kIdle, kAboutBoxOpen, kDuringAnimationBeforeABox };
  for (When when : {kIdle, kAboutBoxOpen, kDuringAnimationBeforeABox}) {
    Game g;
    g.platform.set_frame_ns(16'666'667);
    ASSERT_TRUE(g.opened());
    int box_seen = 0;
    QTimer watch;  // sends the request once the about box is up
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || box_seen) return;
      box_seen = 1;
      send_close_request(g.window);
    });
    QTimer::singleShot(0, [&]() {
      switch (when) {
        case kIdle:
          send_close_request(g.window);
          break;
        case kAboutBoxOpen:
          watch.start();
          g.window.actions[VER]->trigger();
          break;
        case kDuringAnimationBeforeABox:
          send_close_request(g.window);
          for (int i = 0; i < 5; ++i)
            g.platform.refresh();
          g.platform.message_box("できません", "ROUND 3");
          break;
      }
    });
    QTimer guard;  // a request that is dropped would leave the loop running
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(7); });
    guard.start(5000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(QApplication::exec(), 0) << "case " << when;
    EXPECT_LT(clock.elapsed(), 2000) << "case " << when;
    EXPECT_EQ(g.platform.ended(), 1) << "case " << when;
    EXPECT_FALSE(g.window.isVisible()) << "case " << when;
    EXPECT_EQ(box_seen, static_cast<int>(when == kAboutBoxOpen)) << "case " << when;
  }
}

// The window destroyed by another client, as `xdotool windowclose` does:
// no request, the window is simply gone. The program must not live on
// without it, idle or with a message box open.
TEST(Ending, WindowDestroyedFromOutside) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  for (int with_box : {0, 1}) {
    Game g;
    ASSERT_TRUE(g.opened());
    const auto id = static_cast<xcb_window_t>(g.window.winId());
    // Another client: the destruction is not Qt's own doing.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(other), 0);
    auto destroy = [&]() {
      xcb_destroy_window(other, id);
      xcb_flush(other);
    };
    int box_seen = 0;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&]() {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || box_seen) return;
      box_seen = 1;
      destroy();
    });
    QTimer::singleShot(0, [&]() {
      if (with_box) {
        watch.start();
        g.window.actions[VER]->trigger();
      } else {
        destroy();
      }
    });
    QTimer guard;  // a program that lives on would leave the loop running
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, []() { QCoreApplication::exit(7); });
    guard.start(5000);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(QApplication::exec(), 0) << "with box " << with_box;
    EXPECT_LT(clock.elapsed(), 2000) << "with box " << with_box;
    EXPECT_EQ(g.platform.ended(), 1) << "with box " << with_box;
    EXPECT_EQ(box_seen, with_box);
    xcb_disconnect(other);
  }
}

}  // namespace
