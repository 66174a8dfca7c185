// Round 1 played through the window with real mouse events: the menu opened
// on the bar, the solver's shortest solution clicked at cell centres.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "shell/menu.h"
#include "tests/qt/game_fixture.h"
#include "tools/solve/solver.h"
#include "view/geometry.h"

namespace {

QPoint cell_centre(int column, int row) {
  return QPoint(to_px(画面X(column + 0.5)), to_px(画面Y(row + 0.5)));
}

// Clicks an item of a menu that is open on the screen.
void click_item(QMenu* menu, QAction* item) {
  ASSERT_TRUE(QTest::qWaitFor([&]() { return menu->isVisible(); }, 2000));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

TEST(Round, PlayedByMouseToItsClear) {
  Game g;
  ASSERT_TRUE(g.opened());
  BoxCloser closer;

  // GAME → スタート → １面.
  QMenuBar* bar = g.window.menuBar();
  QAction* game = g.window.actions[TAIKYOKU];
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(game).center());
  click_item(game->menu(), g.window.actions[START]);
  click_item(g.window.actions[START]->menu(), g.window.actions[ROUND1]);
  ASSERT_EQ(g.form.ゲーム中, 1);
  ASSERT_EQ(g.form.現在ラウンド, 1);
  EXPECT_TRUE(g.window.actions[ROUND1]->isChecked());
  // The goal outline is red on the canvas.
  EXPECT_EQ(g.at(画面X(g.form.盤.終点X) + 200, 画面Y(g.form.盤.終点Y)), qRgb(255, 0, 0));

  const 解答 solution = ラウンド解答(1);
  ASSERT_GT(solution.最小手数, 0);
  for (const 手& m : solution.手順) {
    ASSERT_EQ(g.form.盤.盤面[m.元X][m.元Y], m.駒);
    QTest::mouseClick(g.window.view, Qt::LeftButton, {}, cell_centre(m.元X, m.元Y));
    ASSERT_EQ(g.form.選択状態, 1) << "selecting " << m.元X << "," << m.元Y;
    QTest::mouseClick(g.window.view, Qt::LeftButton, {}, cell_centre(m.先X, m.先Y));
    if (g.form.現在ラウンド == 1) {
      ASSERT_EQ(g.form.盤.盤面[m.先X][m.先Y], m.駒) << "moving to " << m.先X << "," << m.先Y;
    }
    ASSERT_TRUE(closer.seen.empty() || &m == &solution.手順.back())
        << closer.seen[0].title << ": " << closer.seen[0].text;
  }
  // The clear box, then round 2 at once.
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(closer.seen[0].text, "*** クリア ***");
  EXPECT_EQ(g.form.現在ラウンド, 2);
  EXPECT_EQ(g.form.ラウンド許可[2], 1);
  EXPECT_TRUE(g.window.actions[ROUND1]->isChecked());
  EXPECT_TRUE(g.window.actions[ROUND2]->isChecked());
  EXPECT_FALSE(g.window.actions[ROUND3]->isChecked());
}

}  // namespace
