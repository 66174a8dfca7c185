// The canvas on the screen at the core's factor, on a real X server whose
// scale factor CTest sets (QT_SCREEN_SCALE_FACTORS) and whose expected
// display factor it names in KOMAYUKI_EXPECT_FACTOR.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "frontend/display.h"
#include "puzzle/board.h"
#include "tests/qt/game_fixture.h"
#include "tests/support/cells.h"

namespace {

// What must show of the scene, in canvas pixels: the banner's right edge
// (6200 twips + 115 px) and the board's bottom edge (6550 twips).
constexpr int kSceneWidth = 413 + 115;
constexpr int kSceneHeight = 437 + 1;

double expected_factor() {
  return qEnvironmentVariableIsSet("KOMAYUKI_EXPECT_FACTOR")
             ? qEnvironmentVariable("KOMAYUKI_EXPECT_FACTOR").toDouble()
             : 1.0;
}

QImage shown(Game& g) {
  return g.window.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(Display, TheWholeSceneFillsTheWindow) {
  Game g;
  ASSERT_TRUE(g.opened());
  QApplication::processEvents();
  const double f = g.backend.factor;
  EXPECT_DOUBLE_EQ(f, expected_factor());
  const QImage screen = shown(g);
  const QImage& canvas = g.backend.canvas.image;
  // The window is the game's 8500 x 8000 twips at that factor.
  const QRect outer = g.window.frameGeometry();
  EXPECT_NEAR(outer.width() * g.window.devicePixelRatioF(), 8500 / 15.0 * f, 2);
  EXPECT_NEAR(outer.height() * g.window.devicePixelRatioF(), 8000 / 15.0 * f, 2);
  // The client area shows the whole scene and the canvas covers all of it.
  EXPECT_GE(screen.width() / f, kSceneWidth);
  EXPECT_GE(screen.height() / f, kSceneHeight);
  EXPECT_GE(canvas.width() * f, screen.width() - 1e-6);
  EXPECT_GE(canvas.height() * f, screen.height() - 1e-6);
  const int width = static_cast<int>(screen.width() / f);
  const int height = static_cast<int>(screen.height() / f);
  const int n = static_cast<int>(std::lround(f));
  long long checked = 0;
  for (int y = 1; y + 1 < height; ++y) {
    for (int x = 1; x + 1 < width; ++x) {
      if (whole_factor(f)) {
        // An exact n x n block of the canvas pixel.
        for (int dy = 0; dy < n; ++dy) {
          for (int dx = 0; dx < n; ++dx) {
            ASSERT_EQ(screen.pixel(x * n + dx, y * n + dy), canvas.pixel(x, y))
                << "canvas pixel " << x << "," << y;
          }
        }
        ++checked;
        continue;
      }
      // Smoothly scaled: inside a patch of one colour the screen shows that
      // colour exactly.
      const QRgb c = canvas.pixel(x, y);
      int flat = 1;
      for (int dy = -1; dy <= 1 && flat; ++dy) {
        for (int dx = -1; dx <= 1 && flat; ++dx)
          flat = canvas.pixel(x + dx, y + dy) == c;
      }
      if (!flat) continue;
      const int sx = static_cast<int>(std::floor((x + 0.5) * f));
      const int sy = static_cast<int>(std::floor((y + 0.5) * f));
      ASSERT_EQ(screen.pixel(sx, sy), c) << "canvas pixel " << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, width * height / 4);
}

// A press on device pixel (x, y) of the client area, as X reports it.
void press(Game& g, Qt::MouseButton button, int x, int y) {
  const double dpr = g.window.view->devicePixelRatioF();
  const QPointF at(x / dpr, y / dpr);
  QMouseEvent event(QEvent::MouseButtonPress, at, g.window.view->mapToGlobal(at), button, button,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(g.window.view, &event);
}

// Round 1 with a piece on every cell, so that a press anywhere on the
// board selects its cell: at its centre and on the device pixels just
// inside its four edges, and a right press cancels.
TEST(Display, EveryPressLandsInItsCell) {
  Game g;
  BoxCloser closer;
  ASSERT_TRUE(g.opened());
  g.window.actions[ROUND1]->trigger();
  ASSERT_EQ(g.form.ゲーム中, 1);
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r)
      g.form.盤.盤面[c][r] = HU;
  }
  const double f = g.backend.factor;
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      const auto [x0, x1] = cell_device_span(c, 0, f);
      const auto [y0, y1] = cell_device_span(r, 1, f);
      const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
      for (auto [x, y] : {std::pair{xm, ym}, {x0, ym}, {x1, ym}, {xm, y0}, {xm, y1}}) {
        press(g, Qt::LeftButton, x, y);
        ASSERT_EQ(g.form.選択状態, 1) << "cell " << c << "," << r << " at " << x << "," << y;
        ASSERT_EQ(g.form.移動情報.移動元X, c) << "at device " << x << "," << y;
        ASSERT_EQ(g.form.移動情報.移動元Y, r) << "at device " << x << "," << y;
        press(g, Qt::RightButton, x, y);
        ASSERT_EQ(g.form.選択状態, 0);
      }
    }
  }
  EXPECT_TRUE(closer.seen.empty());
}

}  // namespace

namespace {

// On two screens of different ratios: the window moved to the other one is
// shown at that screen's factor, its size the game's twips there.
TEST(Screens, TheFactorFollowsTheWindowToAnotherScreen) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.size() < 2) GTEST_SKIP() << "needs two screens";
  Game g;
  ASSERT_TRUE(g.opened());
  QScreen* from = g.window.screen();
  QScreen* to = nullptr;
  for (QScreen* s : screens)
    if (s->devicePixelRatio() != from->devicePixelRatio()) to = s;
  ASSERT_NE(to, nullptr) << "the screens have the same ratio";
  EXPECT_DOUBLE_EQ(g.backend.factor, from->devicePixelRatio());
  g.window.move(to->geometry().topLeft() + QPoint(40, 40));  // as a player drags it there
  ASSERT_TRUE(QTest::qWaitFor([&]() { return g.backend.factor == to->devicePixelRatio(); }, 5000))
      << "factor " << g.backend.factor << " on a screen of " << to->devicePixelRatio();
  ASSERT_TRUE(QTest::qWaitFor(
      [&]() {
        return std::abs(g.window.frameGeometry().width() * g.window.devicePixelRatioF() -
                        8500 / 15.0 * g.backend.factor) <= 2;
      },
      5000))
      << "outer width " << g.window.frameGeometry().width() << " logical at "
      << g.window.devicePixelRatioF();
  EXPECT_EQ(g.backend.crisp, whole_factor(g.backend.factor));
}

}  // namespace
