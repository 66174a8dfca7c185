// The canvas and the window right after start-up, and how the canvas is
// shown on screens of other pixel ratios.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QScreen>
#include <cmath>

#include "tests/qt/game_fixture.h"
#include "view/geometry.h"

namespace {

// The region of the canvas at (x, y) twips equals the picture pixel for pixel.
void expect_picture_at(const Game& g, pic::Id id, float x, float y) {
  const QImage& picture = g.backend.pictures[id];
  ASSERT_FALSE(picture.isNull()) << pic::name(id);
  const QImage shown =
      g.backend.canvas.image.copy(to_px(x), to_px(y), picture.width(), picture.height());
  EXPECT_EQ(shown, picture) << pic::name(id) << " at " << x << "," << y;
}

TEST(StartUp, PicturesHaveTheirSizes) {
  Game g;
  struct Size {
    pic::Id id;
    int w, h;
  };
  for (const Size& s :
       {Size{pic::KARA_MASU_0, 38, 46}, Size{pic::KARA_MASU_4, 39, 47}, Size{pic::SITA_OU, 38, 46},
        Size{pic::KIE1, 33, 41}, Size{pic::WIN, 67, 110}, Size{pic::RABERU, 115, 31}}) {
    EXPECT_EQ(g.backend.pictures[s.id].size(), QSize(s.w, s.h)) << pic::name(s.id);
  }
}

TEST(StartUp, CanvasShowsBoardFigureAndBanner) {
  Game g;
  g.form.Form_Load();
  // Cell (1, 1): its outline's four corners, and the edge it shares with (2, 1).
  const QRgb green = qRgb(0, 128, 0);
  for (auto [x, y] : {std::pair{460, 430}, {1020, 430}, {460, 1110}, {1020, 1110}, {1020, 770}}) {
    EXPECT_EQ(g.at(x, y), green) << x << "," << y;
  }
  // The board's far corner after cell (9, 9).
  EXPECT_EQ(g.at(5500, 6550), green);
  // Inside cell (1, 1): the wooden cell picture, one pixel in from the outline.
  EXPECT_EQ(g.backend.canvas.image.pixel(to_px(460) + 1, to_px(430) + 1),
            g.backend.pictures[pic::KARA_MASU_0].pixel(1, 1));
  expect_picture_at(g, pic::WIN, 画面X(絵X), 画面Y(絵Y));
  EXPECT_EQ(to_px(画面X(絵X)), to_px(6620));
  EXPECT_EQ(to_px(画面Y(絵Y)), to_px(1790));
  expect_picture_at(g, pic::RABERU, 6200, 300);
}

QFont g_font;  // the game's canvas font, taken from a running game

// Pixels of a canvas on which one text was printed alone, over green.
QImage alone(const std::string& text, float x, float y, Rgb colour) {
  Canvas c;
  canvas_size(c, 200, 100, Rgb{0, 128, 0});
  c.font = g_font;
  canvas_text(c, to_px(x), to_px(y), text, points_to_px(16), 1, colour);
  return c.image;
}

// The label above column 1 reads " 9": a black shadow at (572, 56) twips,
// the white face at (516, 22) over it.
TEST(StartUp, LabelFaceIsWhiteOverItsBlackShadow) {
  Game g;
  g.form.Form_Load();
  g_font = g.backend.canvas.font;
  const QImage face = alone(" 9", 516, 22, Rgb{255, 255, 255});
  const QImage shadow = alone(" 9", 572, 56, Rgb{0, 0, 0});
  const QImage& shown = g.backend.canvas.image;
  int white = 0, black = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      const bool face_ink = face.pixel(x, y) != qRgb(0, 128, 0);
      if (face.pixel(x, y) == qRgb(255, 255, 255)) {
        ASSERT_EQ(shown.pixel(x, y), qRgb(255, 255, 255)) << "face at " << x << "," << y;
        ++white;
      } else if (!face_ink && shadow.pixel(x, y) == qRgb(0, 0, 0)) {
        ASSERT_EQ(shown.pixel(x, y), qRgb(0, 0, 0)) << "shadow at " << x << "," << y;
        ++black;
      }
    }
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(black, 10);
}

TEST(StartUp, WindowIsPlacedAndCaptioned) {
  Game g;
  g.form.Form_Load();
  g.window.show();
  const WindowRect r = g.platform.window_rect();
  EXPECT_NEAR(r.top, -60, 7.5);
  EXPECT_NEAR(r.left, -60, 7.5);
  EXPECT_NEAR(r.width, 8500, 7.5);
  EXPECT_NEAR(r.height, 8000, 7.5);
  EXPECT_EQ(g.window.windowTitle(), "KOMAYUKI");
  EXPECT_FALSE(g.window.windowIcon().isNull());
  // The canvas covers the whole client area below the menu bar.
  EXPECT_GE(g.backend.canvas.image.width(), g.window.view->width());
  EXPECT_GE(g.backend.canvas.image.height(), g.window.view->height());
  EXPECT_EQ(g.window.view->y(), g.window.menuBar()->height());
  // A second start-up finds the window in place and leaves it alone.
  const QRect before = g.window.frameGeometry();
  g.form.Form_Load();
  EXPECT_EQ(g.window.frameGeometry(), before);
}

}  // namespace
