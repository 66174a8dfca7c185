// Drawing into the persistent canvas: boxes, pictures, text, growth.
#include "frontend/qt/canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include "frontend/twips.h"
#include "tests/qt/game_fixture.h"
#include "view/palette.h"
#include "view/primitives.h"

namespace {

constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};

QStringList window_faces() {
  QStringList faces;
  for (const char* face : kFontFaces)
    faces << QString::fromUtf8(face);
  return faces;
}

Canvas blue_canvas(int w = 200, int h = 200) {
  Canvas c;
  canvas_size(c, w, h, kBlue);
  c.font = canvas_font(window_faces());
  return c;
}

struct BoxCase {
  const char* what;
  float x1, y1, x2, y2;
  int left, top, right, bottom;  // expected pixels, inclusive
};

class BoxCorners : public ::testing::TestWithParam<BoxCase> {};

// Through the core, as the game draws: twips in, pixels on the canvas.
TEST_P(BoxCorners, OutlineCoversBothCornersAndNothingElse) {
  const BoxCase& k = GetParam();
  Game g;
  canvas_fill(g.backend.canvas, kBlue);
  g.platform.draw_box(k.x1, k.y1, k.x2, k.y2, kRed);
  const Canvas& c = g.backend.canvas;
  for (int y = 0; y < c.image.height(); ++y) {
    for (int x = 0; x < c.image.width(); ++x) {
      const bool on_edge = x >= k.left && x <= k.right && y >= k.top && y <= k.bottom &&
                           (x == k.left || x == k.right || y == k.top || y == k.bottom);
      ASSERT_EQ(c.image.pixel(x, y), on_edge ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
          << k.what << " at pixel " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, BoxCorners,
    ::testing::Values(
        // Cell (1, 1): (460, 430) to (1020, 1110) twips.
        BoxCase{"cell (1,1)", 460, 430, 1020, 1110, 31, 29, 68, 74},
        BoxCase{"corners given the other way round", 1020, 1110, 460, 430, 31, 29, 68, 74},
        BoxCase{"a point is one pixel", 460, 430, 460, 430, 31, 29, 31, 29},
        BoxCase{"a line is one pixel wide", 150, 300, 900, 300, 10, 20, 60, 20},
        // Half a pixel rounds away from zero, the same for every corner.
        BoxCase{"half pixels", 22.5f, 7.5f, 52.5f, 37.5f, 2, 1, 4, 3}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Canvas, BoxPartlyOutsideIsClipped) {
  Canvas c = blue_canvas(50, 50);
  canvas_box(c, -40, -40, 20, 20, kRed);
  EXPECT_EQ(c.image.pixel(20, 0), qRgb(255, 0, 0));
  EXPECT_EQ(c.image.pixel(0, 20), qRgb(255, 0, 0));
  EXPECT_EQ(c.image.pixel(0, 0), qRgb(0, 0, 255));  // inside, not on the outline
  EXPECT_EQ(c.image.pixel(21, 21), qRgb(0, 0, 255));
  canvas_box(c, 6000, 6000, 6600, 6600, kRed);  // wholly outside: nothing, no crash
}

// Of two neighbouring cell outlines the one drawn last decides their
// common edge, at X = 3260 twips.
TEST(Canvas, NeighbouringOutlinesShareTheirEdge) {
  struct Step {
    int colour;
    int column;
  };
  struct Order {
    Step first, second;
    QRgb edge;
  };
  const Order orders[] = {{{終点色, 5}, {盤色, 6}, qRgb(0, 128, 0)},
                          {{盤色, 6}, {終点色, 5}, qRgb(255, 0, 0)}};
  for (const Order& o : orders) {
    Game g;
    canvas_fill(g.backend.canvas, kBlue);
    描画_桝輪郭(g.platform, o.first.colour, o.first.column, 1);
    描画_桝輪郭(g.platform, o.second.colour, o.second.column, 1);
    for (double y : {430.0, 700.0, 1110.0}) {
      EXPECT_EQ(g.at(3260, y), o.edge) << "edge at y " << y;
    }
    // Exactly one column of pixels between them: no gap, no double edge.
    EXPECT_EQ(g.at(3260 - 15, 700), qRgb(0, 0, 255));
    EXPECT_EQ(g.at(3260 + 15, 700), qRgb(0, 0, 255));
  }
}

TEST(Canvas, PictureIsCopiedOpaquelyAtItsNaturalSize) {
  Canvas c = blue_canvas();
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(10, 20, 30));
  picture.setPixel(2, 1, qRgb(200, 100, 50));
  canvas_picture(c, picture, 31, 29);
  EXPECT_EQ(c.image.pixel(31, 29), qRgb(10, 20, 30));
  EXPECT_EQ(c.image.pixel(33, 30), qRgb(200, 100, 50));
  EXPECT_EQ(c.image.pixel(34, 29), qRgb(0, 0, 255));
  EXPECT_EQ(c.image.pixel(31, 31), qRgb(0, 0, 255));
  EXPECT_EQ(c.image.pixel(30, 29), qRgb(0, 0, 255));

  const QImage before = c.image;
  canvas_picture(c, QImage(), 31, 29);  // a picture that is missing paints nothing
  EXPECT_EQ(c.image, before);
}

// Ink of a text drawn alone on a blue canvas: its bounding box and count.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
Ink ink_of(const Canvas& c) {
  Ink ink;
  for (int y = 0; y < c.image.height(); ++y) {
    for (int x = 0; x < c.image.width(); ++x) {
      if (c.image.pixel(x, y) == qRgb(0, 0, 255)) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x);
      ink.bottom = std::max(ink.bottom, y);
      ++ink.count;
    }
  }
  return ink;
}

TEST(Canvas, TextIsGlyphsOnlyWithItsTopLeftAtThePoint) {
  Canvas c = blue_canvas(300, 100);
  canvas_text(c, 40, 20, "ROUND", points_to_px(16), 0, Rgb{255, 255, 255});
  const Ink ink = ink_of(c);
  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, 40 - 1);
  EXPECT_GE(ink.top, 20 - 1);
  EXPECT_LE(ink.left, 40 + 3);  // "R" starts at the point
  EXPECT_LE(ink.bottom, 20 + points_to_px(16) + 1);
  EXPECT_GE(ink.right - ink.left, 3 * points_to_px(16) / 2);  // five letters wide
  // No background box: most of the text's rectangle keeps the canvas colour.
  const int area = (ink.right - ink.left + 1) * (ink.bottom - ink.top + 1);
  EXPECT_LT(ink.count, area * 2 / 3);
}

TEST(Canvas, BoldTextHasMoreInkAndSizesFollowThePoints) {
  Canvas regular = blue_canvas(300, 100);
  canvas_text(regular, 10, 10, "一二三", points_to_px(12), 0, Rgb{0, 0, 0});
  Canvas bold = blue_canvas(300, 100);
  canvas_text(bold, 10, 10, "一二三", points_to_px(12), 1, Rgb{0, 0, 0});
  Canvas big = blue_canvas(300, 100);
  canvas_text(big, 10, 10, "一二三", points_to_px(24), 0, Rgb{0, 0, 0});
  EXPECT_GT(ink_of(bold).count, ink_of(regular).count);
  EXPECT_GT(ink_of(big).right - ink_of(big).left,
            3 * (ink_of(regular).right - ink_of(regular).left) / 2);
}

TEST(Canvas, WindowFontIsTheMinchoStandIn) {
  const QFontInfo info(canvas_font(window_faces()));
  EXPECT_TRUE(info.family() == "IPAPMincho" || info.family() == "IPA P明朝")
      << info.family().toStdString();
  EXPECT_EQ(points_to_px(9), 12);  // 9 points = 180 twips
  EXPECT_EQ(points_to_px(16), 21);
}

TEST(Canvas, GrowingKeepsWhatWasDrawn) {
  Canvas c = blue_canvas(20, 20);
  canvas_box(c, 0, 0, 10, 10, kRed);
  canvas_size(c, 40, 30, kBlue);
  EXPECT_EQ(c.image.size(), QSize(40, 30));
  EXPECT_EQ(c.image.pixel(10, 10), qRgb(255, 0, 0));
  EXPECT_EQ(c.image.pixel(35, 25), qRgb(0, 0, 255));  // new area in the canvas colour
  canvas_size(c, 10, 10, kBlue);                      // never shrinks
  EXPECT_EQ(c.image.size(), QSize(40, 30));
}

}  // namespace
