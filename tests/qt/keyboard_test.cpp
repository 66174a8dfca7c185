// The game played without a mouse: the menu bar from F10 or Alt, the board
// by the core's cursor, boxes closed by keys. Keys are stamped on a clock
// of the test's own, as the X server stamps them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstring>
#include <functional>

#include "puzzle/rules.h"
#include "shell/menu.h"
#include "tests/qt/game_fixture.h"
#include "tests/support/cells.h"
#include "tools/solve/solver.h"
#include "view/geometry.h"

namespace {

unsigned key_clock = 100000;

// Whoever has the keyboard: an open menu, a box's focused button, a box,
// the focused widget of the window, or the window.
QWidget* keyboard(Game& g) {
  if (QApplication::activePopupWidget() != nullptr) return QApplication::activePopupWidget();
  QWidget* box = QApplication::activeModalWidget();
  // A box has its button focused once it is up.
  if (box != nullptr) (void)QTest::qWaitFor([&]() { return QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == box; }, 1000);
  QWidget* focus = QApplication::focusWidget();
  if (box != nullptr) return focus != nullptr && focus->window() == box ? focus : box;
  return focus != nullptr ? focus : &g.window;
}

void send(Game& g, QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers mods, bool repeat) {
  const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : k == Qt::Key_Return ? QStringLiteral("\r") : QString();
  QKeyEvent event(type, k, mods, text, repeat);
  event.setTimestamp(key_clock);
  QApplication::sendEvent(keyboard(g), &event);
}

// A key pressed and let go `after` milliseconds after the last one.
void key(Game& g, Qt::Key k, int after = 1000, Qt::KeyboardModifiers mods = {}) {
  key_clock += after;
  send(g, QEvent::KeyPress, k, mods, false);
  send(g, QEvent::KeyRelease, k, mods, false);
}

// Where the window was told to show the cursor: its cell, column 10 for
// the figure, {0, 0} for none.
std::pair<int, int> cursor_at(Game& g) {
  const QtBackend& b = g.backend;
  return cursor_cell(std::vector<int>(b.cursor, b.cursor + b.cursor_count * 4), b.factor);
}

// The cursor to a board cell by arrow keys alone.
void go_to(Game& g, int column, int row) {
  for (int step = 0; step < 40 && cursor_at(g) != std::pair{column, row}; ++step) {
    const auto [c, r] = cursor_at(g);
    if (c == 0) key(g, Qt::Key_Up);
    else if (c < column) key(g, Qt::Key_Right);
    else if (c > column) key(g, Qt::Key_Left);
    else if (r < row) key(g, Qt::Key_Down);
    else key(g, Qt::Key_Up);
  }
  ASSERT_EQ(cursor_at(g), (std::pair{column, row}));
}

QWidget* popup() {
  QWidget* open = nullptr;
  (void)QTest::qWaitFor([&]() { return (open = QApplication::activePopupWidget()) != nullptr; }, 2000);
  return open;
}

// GAME → スタート → １面 by F10 (or Alt alone), arrows and Enter.
void start_round_one_by_keys(Game& g, Qt::Key opener = Qt::Key_F10) {
  key(g, opener);
  QWidget* game = popup();
  ASSERT_NE(game, nullptr);
  key(g, Qt::Key_Down);
  key(g, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&]() { return QApplication::activePopupWidget() != game; }, 2000));
  ASSERT_NE(popup(), nullptr);
  key(g, Qt::Key_Return);
  ASSERT_EQ(g.form.ゲーム中, 1);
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
  for (Qt::Key opener : {Qt::Key_F10, Qt::Key_Alt}) {
    Game g;
    ASSERT_TRUE(g.opened());
    BoxCloser closer;
    start_round_one_by_keys(g, opener);
    ASSERT_EQ(g.form.現在ラウンド, 1);
    key(g, Qt::Key_Up);  // the first arrow shows the cursor, on the king
    const auto [c, r] = cursor_at(g);
    ASSERT_GT(c, 0);
    EXPECT_EQ(g.form.盤.盤面[c][r], OU);
    play_round_one_by_keys(g);
    ASSERT_EQ(closer.seen.size(), 1u);
    EXPECT_EQ(closer.seen[0].text, "*** クリア ***");
    EXPECT_EQ(g.form.現在ラウンド, 2);
  }
}

// A first Enter or Space, with no cursor to be seen, only shows it.
TEST(Keyboard, TheFirstPressOnlyShowsTheCursor) {
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    Game g;
    ASSERT_TRUE(g.opened());
    g.window.actions[ROUND1]->trigger();
    key(g, k);
    EXPECT_EQ(g.form.選択状態, 0) << k;
    const auto [c, r] = cursor_at(g);
    ASSERT_GT(c, 0) << k;
    EXPECT_EQ(g.form.盤.盤面[c][r], OU) << k;
  }
}

// An arrow or a press with a modifier is no key of the game.
TEST(Keyboard, KeysWithModifiersAreNotTheGames) {
  Game g;
  ASSERT_TRUE(g.opened());
  g.window.actions[ROUND1]->trigger();
  key(g, Qt::Key_Up);
  const auto shown = cursor_at(g);
  for (Qt::KeyboardModifier m : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
    for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Return, Qt::Key_Space}) {
      key(g, k, 1000, m);
      EXPECT_EQ(cursor_at(g), shown) << m << " " << k;
      EXPECT_EQ(g.form.選択状態, 0) << m << " " << k;
    }
  }
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The cell 角行 stands on in round 1, and a cell it cannot move to.
std::pair<int, int> bishop(const Game& g) {
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r)
      if (g.form.盤.盤面[c][r] == KAKU) return {c, r};
  }
  return {0, 0};
}

std::pair<int, int> out_of_reach(const Game& g, std::pair<int, int> from) {
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (std::pair{c, r} != from && !移動チェック(g.form.盤, from.first, from.second, c, r, KAKU)) return {c, r};
    }
  }
  return {0, 0};
}

// The refusal box, closed in each of the ways a player closes a box that
// seems slow to go: nothing of it reaches the board, and a fresh key
// later does.
TEST(Keyboard, KeysMeantForABoxNeverReachTheBoard) {
  struct Case {
    const char* how;
    std::function<void(Game&)> in_box;  // with the box open
    std::function<void(Game&)> after;   // once it has gone
  } cases[] = {
      {"Return", [](Game& g) { key(g, Qt::Key_Return); }, [](Game&) {}},
      {"Space", [](Game& g) { key(g, Qt::Key_Space); }, [](Game&) {}},
      {"Escape", [](Game& g) { key(g, Qt::Key_Escape); }, [](Game&) {}},
      {"a double Return 30 ms apart", [](Game& g) { key(g, Qt::Key_Return); },
       [](Game& g) { key(g, Qt::Key_Return, 30); }},
      {"a Return held for 1.5 s",
       [](Game& g) {
         key_clock += 1000;
         send(g, QEvent::KeyPress, Qt::Key_Return, {}, false);
       },
       [](Game& g) {
         const unsigned down = key_clock;
         for (key_clock = down + 660; key_clock < down + 1500; key_clock += 40)
           send(g, QEvent::KeyPress, Qt::Key_Return, {}, true);
         send(g, QEvent::KeyRelease, Qt::Key_Return, {}, false);
       }},
  };
  for (const Case& c : cases) {
    Game g;
    ASSERT_TRUE(g.opened());
    g.window.actions[ROUND1]->trigger();
    const auto from = bishop(g);
    const auto to = out_of_reach(g, from);
    ASSERT_GT(to.first, 0);
    key(g, Qt::Key_Up);
    go_to(g, from.first, from.second);
    key(g, Qt::Key_Return);
    ASSERT_EQ(g.form.選択状態, 1) << c.how;
    go_to(g, to.first, to.second);
    const 盤データ before = g.form.盤;
    int boxes = 0;
    QTimer::singleShot(0, [&]() {
      ASSERT_NE(QApplication::activeModalWidget(), nullptr);
      ++boxes;
      c.in_box(g);
      if (QApplication::activeModalWidget() != nullptr) QApplication::activeModalWidget()->close();
    });
    key(g, Qt::Key_Return);
    EXPECT_EQ(boxes, 1) << c.how;
    // Whatever opens now is a box too many.
    BoxCloser closer;
    c.after(g);
    QApplication::processEvents();
    EXPECT_TRUE(closer.seen.empty()) << c.how << ": " << (closer.seen.empty() ? "" : closer.seen[0].text);
    EXPECT_EQ(g.form.選択状態, 1) << c.how;
    EXPECT_EQ(g.form.移動情報.移動元X, from.first) << c.how;
    EXPECT_EQ(g.form.移動情報.移動元Y, from.second) << c.how;
    EXPECT_EQ(std::memcmp(&before.盤面, &g.form.盤.盤面, sizeof before.盤面), 0) << c.how;
    EXPECT_EQ(cursor_at(g), to) << c.how;
    key(g, Qt::Key_Escape);  // a key of its own, later: the game's again
    EXPECT_EQ(g.form.選択状態, 0) << c.how;
  }
}

// The その他 box from the menu bar, closed by Enter; then a selection is
// cancelled by Escape. And F10 ▸ → ▸ Return on 最初から runs it, with the
// cursor on the figure, and presses nothing.
TEST(Keyboard, TheMenuBarKeepsItsKeysAndEscapeStillCancels) {
  Game g;
  ASSERT_TRUE(g.opened());
  BoxCloser closer;
  start_round_one_by_keys(g);
  key(g, Qt::Key_Alt);
  ASSERT_NE(popup(), nullptr);
  key(g, Qt::Key_Right);
  key(g, Qt::Key_Right);
  key(g, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&]() { return closer.seen.size() == 1; }, 2000));
  EXPECT_EQ(closer.seen[0].title, "バージョン情報");
  const auto from = bishop(g);
  key(g, Qt::Key_Up);
  go_to(g, from.first, from.second);
  key(g, Qt::Key_Return);
  ASSERT_EQ(g.form.選択状態, 1);
  key(g, Qt::Key_Up);
  key(g, Qt::Key_Escape);
  EXPECT_EQ(g.form.選択状態, 0);

  go_to(g, from.first, from.second);
  key(g, Qt::Key_Return);  // selected again, so that 最初から shows
  ASSERT_EQ(g.form.選択状態, 1);
  for (int i = 0; i < 10; ++i)
    key(g, Qt::Key_Right);
  ASSERT_EQ(cursor_at(g), (std::pair{10, 0}));
  key(g, Qt::Key_F10);
  ASSERT_NE(popup(), nullptr);
  key(g, Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitFor([&]() { return QApplication::activePopupWidget() == nullptr; }, 2000));
  key(g, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(g.form.選択状態, 0);  // 最初から ran
  EXPECT_EQ(closer.seen.size(), 1u) << closer.seen.back().title;  // and the figure was not pressed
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
    key(keys, Qt::Key_Up);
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
  ASSERT_EQ(keys.backend.cursor_count, kCursorStrips);
  const int* left = keys.backend.cursor + 2 * 4;  // the left strip, device pixels
  const double dpr = keys.window.devicePixelRatioF();
  auto shown_at_edge = [&]() {
    const QImage screen = keys.window.view->grab().toImage();
    return screen.pixel(static_cast<int>(left[0] / dpr), static_cast<int>((left[1] + left[3]) / 2 / dpr));
  };
  const QRgb blue = qRgb(kCursorRgb[0], kCursorRgb[1], kCursorRgb[2]);
  EXPECT_EQ(shown_at_edge(), blue);
  QTest::mouseClick(keys.window.view, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(keys.backend.cursor_count, 0);
  EXPECT_NE(shown_at_edge(), blue);
}

// Enter, Space and Escape each close a box, and nothing reaches the game
// behind it.
TEST(Keyboard, BoxesCloseByKeys) {
  for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
    Game g;
    ASSERT_TRUE(g.opened());
    int closed = 0;
    QTimer::singleShot(0, [&]() {
      ASSERT_NE(QApplication::activeModalWidget(), nullptr);
      key(g, k);
      closed = QApplication::activeModalWidget() == nullptr;
      if (!closed) QApplication::activeModalWidget()->close();  // not a hang, a failure
    });
    g.window.actions[VER]->trigger();
    EXPECT_EQ(closed, 1) << k;
    EXPECT_EQ(g.backend.cursor_count, 0) << k;
  }
}

}  // namespace
