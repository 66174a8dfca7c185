// The game played without a mouse: the menu bar from F10, the board by the
// core's cursor, boxes closed by keys.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "tools/solve/solver.h"
#include "shell/menu.h"
#include "tests/qt/game_fixture.h"
#include "view/geometry.h"

namespace {

void key(Game& g, Qt::Key k) {
  QTest::keyClick(&g.window, k);
}

// The cursor to a board cell by arrow keys alone.
void go_to(Game& g, int column, int row) {
  const Cursor& c = g.platform.cursor;
  for (int step = 0; step < 40 && (c.column != column || c.row != row); ++step) {
    if (c.column < column) key(g, Qt::Key_Right);
    else if (c.column > column) key(g, Qt::Key_Left);
    else if (c.row < row) key(g, Qt::Key_Down);
    else key(g, Qt::Key_Up);
  }
  ASSERT_EQ(c.column, column);
  ASSERT_EQ(c.row, row);
}

QWidget* popup() {
  QWidget* open = nullptr;
  (void)QTest::qWaitFor([&]() { return (open = QApplication::activePopupWidget()) != nullptr; }, 2000);
  return open;
}

// GAME → スタート → １面 by F10, arrows and Enter.
void start_round_one_by_keys(Game& g) {
  key(g, Qt::Key_F10);
  QWidget* game = popup();
  ASSERT_NE(game, nullptr);
  QTest::keyClick(game, Qt::Key_Down);
  QTest::keyClick(game, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&]() { return QApplication::activePopupWidget() != game; }, 2000));
  QTest::keyClick(popup(), Qt::Key_Return);
}

// The solver's shortest solution of round 1, one cancelled selection first.
void play_round_one_by_keys(Game& g) {
  const 解答 solution = ラウンド解答(1);
  ASSERT_GT(solution.最小手数, 0);
  for (const 手& m : solution.手順) {
    ASSERT_EQ(g.form.盤.盤面[m.元X][m.元Y], m.駒);
    go_to(g, m.元X, m.元Y);
    key(g, Qt::Key_Return);
    ASSERT_EQ(g.form.選択状態, 1) << "selecting " << m.元X << "," << m.元Y;
    if (&m == &solution.手順.front()) {
      key(g, Qt::Key_Escape);
      ASSERT_EQ(g.form.選択状態, 0);
      key(g, Qt::Key_Space);
      ASSERT_EQ(g.form.選択状態, 1);
    }
    go_to(g, m.先X, m.先Y);
    key(g, Qt::Key_Return);
    if (g.form.現在ラウンド == 1) {
      ASSERT_EQ(g.form.盤.盤面[m.先X][m.先Y], m.駒) << "moving to " << m.先X << "," << m.先Y;
      ASSERT_EQ(g.form.盤.盤面[m.元X][m.元Y], KARA);
    }
  }
}

TEST(Keyboard, RoundOnePlayedByKeysToItsClear) {
  Game g;
  ASSERT_TRUE(g.opened());
  BoxCloser closer;
  start_round_one_by_keys(g);
  ASSERT_EQ(g.form.ゲーム中, 1);
  ASSERT_EQ(g.form.現在ラウンド, 1);
  key(g, Qt::Key_Up);  // the first arrow shows the cursor, on the king
  EXPECT_EQ(g.platform.cursor.shown, 1);
  EXPECT_EQ(g.form.盤.盤面[g.platform.cursor.column][g.platform.cursor.row], OU);
  play_round_one_by_keys(g);
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(closer.seen[0].text, "*** クリア ***");
  EXPECT_EQ(g.form.現在ラウンド, 2);
}

// The cursor shows over the canvas, not in it: the canvas after the keys
// is the canvas after the same presses by mouse; on the screen the outline
// is there until the mouse is used.
TEST(Keyboard, TheCursorIsNeverPartOfTheCanvas) {
  QImage by_mouse;
  {
    Game mouse;  // one program at a time: the backend is the process's one
    ASSERT_TRUE(mouse.opened());
    BoxCloser closer;
    mouse.window.actions[ROUND1]->trigger();
    const 解答 solution = ラウンド解答(1);
    for (const 手& m : solution.手順) {
      auto click = [&](Qt::MouseButton b, int c, int r) {
        QTest::mouseClick(mouse.window.view, b, {},
                          QPoint(to_px(画面X(c + 0.5)), to_px(画面Y(r + 0.5))));
      };
      click(Qt::LeftButton, m.元X, m.元Y);
      if (&m == &solution.手順.front()) {
        click(Qt::RightButton, m.元X, m.元Y);
        click(Qt::LeftButton, m.元X, m.元Y);
      }
      click(Qt::LeftButton, m.先X, m.先Y);
    }
    ASSERT_EQ(mouse.form.現在ラウンド, 2);
    by_mouse = mouse.backend.canvas.image.copy();
  }
  Game keys;
  ASSERT_TRUE(keys.opened());
  {
    BoxCloser closer;
    start_round_one_by_keys(keys);
    play_round_one_by_keys(keys);
  }
  ASSERT_EQ(keys.form.現在ラウンド, 2);
  const QImage& by_keys = keys.backend.canvas.image;
  ASSERT_EQ(by_keys.size(), by_mouse.size());
  for (int y = 0; y < by_keys.height(); ++y) {
    for (int x = 0; x < by_keys.width(); ++x)
      ASSERT_EQ(by_keys.pixel(x, y), by_mouse.pixel(x, y)) << "canvas pixel " << x << "," << y;
  }

  // On the screen: the cursor's blue over the cell, gone after a mouse press.
  key(keys, Qt::Key_Left);
  CursorBox box;
  ASSERT_EQ(keys.platform.cursor_outline(&box), 1);
  const double f = keys.platform.factor;
  auto shown_at_edge = [&]() {
    const QImage screen = keys.window.view->grab().toImage();
    return screen.pixel(static_cast<int>((box.left + 0.5) * f),
                        static_cast<int>(((box.top + box.bottom) / 2.0) * f));
  };
  EXPECT_EQ(shown_at_edge(), qRgb(kCursorRgb[0], kCursorRgb[1], kCursorRgb[2]));
  QTest::mouseClick(keys.window.view, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(keys.platform.cursor.shown, 0);
  EXPECT_NE(shown_at_edge(), qRgb(kCursorRgb[0], kCursorRgb[1], kCursorRgb[2]));
}

// Enter, Space and Escape each close a box, and the keys reach the game
// again afterwards.
TEST(Keyboard, BoxesCloseByKeys) {
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    Game g;
    ASSERT_TRUE(g.opened());
    int closed = 0;
    QTimer::singleShot(0, [&]() {
      QWidget* box = nullptr;
      (void)QTest::qWaitFor([&]() { return (box = QApplication::activeModalWidget()) != nullptr; }, 2000);
      ASSERT_NE(box, nullptr);
      // To the box's focused button, as the keyboard sends it.
      QWidget* to = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box;
      ASSERT_NE(to, nullptr);
      QTest::keyClick(to, k);
      closed = 1;
      if (QApplication::activeModalWidget() != nullptr) box->close();  // not a hang, a failure
    });
    g.window.actions[VER]->trigger();
    EXPECT_EQ(closed, 1) << k;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << k;
    // The key stayed with the box: nothing reached the game behind it.
    EXPECT_EQ(g.platform.cursor.shown, 0) << k;
  }
}

}  // namespace
