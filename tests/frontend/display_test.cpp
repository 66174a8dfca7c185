// The display rule: the factor a screen shows the canvas at, and the one
// rounding of a press, at every ratio the programs meet.
#include "frontend/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

TEST(DisplayFactor, TheScreensRatioWhereItFitsElseTheLargestWholeOne) {
  struct Case {
    const char* screen;
    double ratio;
    int work_width, work_height;
    double factor;
  } cases[] = {
      {"100 %", 1, 1920, 1080, 1},
      {"125 %", 1.25, 1920, 1080, 1.25},
      {"150 %", 1.5, 1920, 1080, 1.5},
      {"175 %", 1.75, 1920, 1080, 1.75},
      {"200 %", 2, 1920, 1080, 2},
      {"250 % on 1080 rows: 2.5 x 533 does not fit", 2.5, 1920, 1080, 2},
      {"300 % on 1080 rows", 3, 1920, 1080, 2},
      {"300 % on a 4K screen", 3, 3840, 2160, 3},
      {"a zoom's ratio a hair off a whole number", 2.0000000001, 1920, 1080, 2},
      {"150 % on a small screen: 1 fits, 1.5 not", 1.5, 1024, 600, 1},
      {"a phone at 3: two device pixels per canvas pixel fit", 3, 1170, 2532, 2},
      {"a phone on its side", 3, 2532, 1170, 2},
      {"too small for 1: smooth, just fitting", 1, 390, 844, 390.0 / 567},
      {"work area unknown", 1.5, 0, 0, 1.5},
      {"no ratio", 0, 1920, 1080, 1},
      {"a broken ratio", std::numeric_limits<double>::quiet_NaN(), 1920, 1080, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(display_factor(c.ratio, 567, 533, c.work_width, c.work_height), c.factor, 1e-9)
        << c.screen;
  }
}

TEST(DisplayFactor, TheWindowKeepsTheScreensOwnTwips) {
  EXPECT_EQ(twips_to_device(8500, 1), 567);
  EXPECT_EQ(twips_to_device(8000, 1), 533);
  EXPECT_EQ(twips_to_device(8500, 1.5), 850);
  EXPECT_EQ(twips_to_device(8000, 1.5), 800);
  EXPECT_EQ(twips_to_device(-60, 1.5), -6);
  EXPECT_FLOAT_EQ(device_to_twips(-6, 1.5), -60);
  EXPECT_FLOAT_EQ(device_to_twips(850, 1.5), 8500);
}

// Every device position inside a canvas pixel's block is that canvas
// pixel, its first and last whole device pixels too, at every factor; the
// canvas grown to cover a client area covers it whole.
TEST(DisplayFactor, APressAnywhereInABlockIsThatCanvasPixel) {
  for (double f : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 390.0 / 567}) {
    for (int p = 0; p < 600; ++p) {
      const double first = std::ceil(p * f - 1e-9);
      const double next = std::ceil((p + 1) * f - 1e-9);
      if (next <= first) continue;  // below 1 some canvas pixels get no device pixel
      for (double d : {p * f, (p + 0.5) * f, (p + 1) * f - 0.001, first, next - 1}) {
        ASSERT_EQ(device_to_canvas(d, f), p) << "factor " << f << " device " << d;
      }
    }
    for (int device : {1, 566, 567, 850, 851, 1080}) {
      const int span = canvas_span(device, f);
      EXPECT_GE(span * f, device - 1e-9) << f;
      EXPECT_LT((span - 1) * f, device) << f;
    }
  }
}

}  // namespace

namespace {

// Screens in CSS pixels at a ratio, with the page's bars: 88 CSS pixels
// above (title and menu bar of a touch screen), 180 beside.
struct Viewport {
  const char* name;
  double ratio;
  int width, height;
  int panes, beside;
  double min_cell;  // CSS pixels a board cell is wide at least
};

const Viewport kViewports[] = {
    {"a phone upright", 3, 390, 844, 2, 0, 38},
    {"a phone on its side", 3, 844, 390, 2, 1, 30},
    {"a small phone", 2, 360, 780, 2, 0, 35},
    {"a small phone on its side", 2, 780, 360, 2, 1, 30},
    {"a narrow window", 1, 400, 900, 2, 0, 37},
    {"a tablet", 2, 768, 1024, 0, 0, 37},
    {"a desktop at 100 %", 1, 1280, 800, 0, 0, 37},
    {"a desktop at 150 %", 1.5, 1280, 800, 0, 0, 37},
    {"a desktop at 200 %", 2, 1280, 800, 0, 0, 37},
};

DisplayLayout layout_of(const Viewport& v, DisplayBars* bars = nullptr) {
  const DisplayBars b{static_cast<int>(88 * v.ratio), static_cast<int>(180 * v.ratio)};
  if (bars) *bars = b;
  return display_layout(v.ratio, 8500, 8000, static_cast<int>(v.width * v.ratio),
                        static_cast<int>(v.height * v.ratio), b);
}

// The board cell under a canvas pixel, 0 each way off the board.
std::pair<int, int> cell_of(int x, int y) {
  const int c = static_cast<int>(std::floor((x * 15.0 + 100) / 560));
  const int r = static_cast<int>(std::floor((y * 15.0 + 250) / 680));
  return {c >= 1 && c <= 9 ? c : 0, r >= 1 && r <= 9 ? r : 0};
}

}  // namespace

TEST(DisplayLayout, PanesWhereTheOneWindowWouldShowBelowTheScreensOwnSize) {
  for (const Viewport& v : kViewports) {
    DisplayBars bars;
    const DisplayLayout l = layout_of(v, &bars);
    const int work_w = static_cast<int>(v.width * v.ratio), work_h = static_cast<int>(v.height * v.ratio);
    ASSERT_EQ(l.panes, v.panes) << v.name;
    EXPECT_EQ(l.bars_beside, v.beside) << v.name;
    EXPECT_NEAR(l.factor, display_factor(v.ratio, 567, 533, work_w, work_h), 1e-12) << v.name;
    if (l.panes == 0) {
      EXPECT_EQ(l.width, twips_to_device(8500, l.factor)) << v.name;
      EXPECT_NEAR(560 / 15.0 * l.factor / v.ratio, 37.33, 0.01) << v.name;
      continue;
    }
    EXPECT_EQ(l.width, work_w) << v.name;
    EXPECT_EQ(l.height, work_h) << v.name;
    const double client_w = work_w - (l.bars_beside ? bars.beside : 0);
    const double client_h = work_h - (l.bars_beside ? 0 : bars.above);
    const double step = display_step(v.ratio);
    DeviceRect shown[2];
    for (int i = 0; i < 2; ++i) {
      const DisplayPane& p = l.pane[i];
      shown[i] = {p.x, p.y, p.x + p.width * p.factor, p.y + p.height * p.factor};
      EXPECT_GE(p.x, 0) << v.name << " pane " << i;
      EXPECT_GE(p.y, 0) << v.name << " pane " << i;
      EXPECT_LE(shown[i].right, client_w + 1e-6) << v.name << " pane " << i;
      EXPECT_LE(shown[i].bottom, client_h + 1e-6) << v.name << " pane " << i;
      // Corners where a device pixel and a CSS pixel are both whole.
      EXPECT_NEAR(p.x / step, std::round(p.x / step), 1e-9) << v.name;
      EXPECT_NEAR(p.y / step, std::round(p.y / step), 1e-9) << v.name;
    }
    EXPECT_EQ(l.pane[0].left, kBoardPane.left);
    EXPECT_EQ(l.pane[1].left, kSidePane.left);
    // The side pane below or beside the board, apart from it.
    if (l.bars_beside) {
      EXPECT_GT(shown[1].left, shown[0].right) << v.name;
    } else {
      EXPECT_GT(shown[1].top, shown[0].bottom) << v.name;
    }
    EXPECT_GE(560 / 15.0 * l.pane[0].factor / v.ratio, v.min_cell) << v.name;
    EXPECT_GT(l.pane[0].factor, l.factor) << v.name;
    if (l.pane[1].factor >= 1) {
      EXPECT_EQ(whole_factor(l.pane[1].factor), 1) << v.name;
    }
  }
}

TEST(DisplayLayout, AScreenSmallerThanTheBarsKeepsTheOneWindow) {
  for (auto [w, h] : {std::pair{200, 80}, {150, 150}, {100, 88}}) {
    const DisplayLayout l = display_layout(1, 8500, 8000, w, h, {88, 180});
    EXPECT_EQ(l.panes, 0) << w << " x " << h;
    EXPECT_NEAR(l.factor, display_factor(1, 567, 533, w, h), 1e-12) << w << " x " << h;
  }
}

TEST(DisplayLayout, TheDesktopProgramsKeepTheOneWindow) {
  for (const Viewport& v : kViewports) {
    const int w = static_cast<int>(v.width * v.ratio), h = static_cast<int>(v.height * v.ratio);
    const DisplayLayout l = display_layout(v.ratio, 8500, 8000, w, h, DisplayBars{});
    EXPECT_EQ(l.panes, 0) << v.name;
    EXPECT_NEAR(l.factor, display_factor(v.ratio, 567, 533, w, h), 1e-12) << v.name;
    EXPECT_EQ(l.height, twips_to_device(8000, l.factor)) << v.name;
  }
}

// Every cell answers at its centre and 2 CSS pixels inside each edge, in
// the pane it shows in; the gap between the panes and the space round them
// take no press; the figure's hot spot lies in the side pane; a canvas
// pixel's device rectangle maps back to that pixel.
TEST(DisplayLayout, APressLandsThroughThePaneItFallsIn) {
  for (const Viewport& v : kViewports) {
    const DisplayLayout l = layout_of(v);
    const double in = 2 * v.ratio;
    for (int c = 1; c <= 9; ++c) {
      for (int r = 1; r <= 9; ++r) {
        DeviceRect d;
        const DeviceRect cell{double(std::lround((-100 + 560 * c) / 15.0)), double(std::lround((-250 + 680 * r) / 15.0)),
                              double(std::lround((460 + 560 * c) / 15.0)), double(std::lround((430 + 680 * r) / 15.0))};
        ASSERT_TRUE(display_to_device(l, cell, &d)) << v.name;
        const double mx = (d.left + d.right) / 2, my = (d.top + d.bottom) / 2;
        for (auto [x, y] : {std::pair{mx, my}, {d.left + in, my}, {d.right - in, my}, {mx, d.top + in},
                            {mx, d.bottom - in}}) {
          int px = -1, py = -1;
          ASSERT_TRUE(display_to_canvas(l, x, y, &px, &py)) << v.name << " " << x << "," << y;
          EXPECT_EQ(cell_of(px, py), std::pair(c, r)) << v.name << " device " << x << "," << y;
        }
      }
    }
    // The figure's hot spot, from (6850, 2145) to (7350, 3000) twips.
    DeviceRect hot;
    ASSERT_TRUE(display_to_device(l, {457, 143, 490, 200}, &hot)) << v.name;
    int px = 0, py = 0;
    ASSERT_TRUE(display_to_canvas(l, (hot.left + hot.right) / 2, (hot.top + hot.bottom) / 2, &px, &py));
    EXPECT_EQ(std::pair(px, py), std::pair(473, 171)) << v.name;
    for (int x : {0, 100, 300, 455, 520}) {
      for (int y : {5, 100, 230, 400}) {
        DeviceRect d;
        if (!display_to_device(l, {double(x), double(y), x + 1.0, y + 1.0}, &d)) continue;
        // Rounded to whole device pixels: its middle always maps back, its
        // corners too where the pane's blocks are whole.
        double f = l.factor;
        for (int i = 0; i < l.panes; ++i) {
          const DisplayPane& p = l.pane[i];
          if (x >= p.left && y >= p.top && x < p.left + p.width && y < p.top + p.height) f = p.factor;
        }
        std::vector<std::pair<double, double>> points{{(d.left + d.right) / 2, (d.top + d.bottom) / 2}};
        if (whole_factor(f)) points.insert(points.end(), {{d.left, d.top}, {d.right - 1e-3, d.bottom - 1e-3}});
        for (auto [dx, dy] : points) {
          ASSERT_TRUE(display_to_canvas(l, dx, dy, &px, &py)) << v.name;
          EXPECT_EQ(std::pair(px, py), std::pair(x, y)) << v.name << " device " << dx << "," << dy;
        }
      }
    }
    if (!l.panes) continue;
    const DisplayPane &b = l.pane[0], &s = l.pane[1];
    const double board_end_x = b.x + b.width * b.factor, board_end_y = b.y + b.height * b.factor;
    const std::pair<double, double> gaps[] = {
        l.bars_beside ? std::pair{(board_end_x + s.x) / 2, s.y + 10} : std::pair{s.x + 10, (board_end_y + s.y) / 2},
        {-1, -1},
        {s.x + s.width * s.factor + 0.5, s.y + 1},
        {s.x + 1, s.y + s.height * s.factor + 0.5},
    };
    for (auto [x, y] : gaps) {
      EXPECT_FALSE(display_to_canvas(l, x, y, &px, &py)) << v.name << " device " << x << "," << y;
    }
    EXPECT_FALSE(display_to_device(l, {0, 500, 10, 510}, &hot)) << v.name << ": below every pane";
  }
}

TEST(DisplayLayout, TheStepOfWholeCssAndDevicePixels) {
  EXPECT_EQ(display_step(1), 1);
  EXPECT_EQ(display_step(2), 2);
  EXPECT_EQ(display_step(3), 3);
  EXPECT_EQ(display_step(1.5), 3);
  EXPECT_EQ(display_step(1.25), 5);
  EXPECT_EQ(display_step(1.1), 11);
  EXPECT_EQ(display_step(std::numeric_limits<double>::infinity()), 1);  // a broken ratio counts as 1
  EXPECT_EQ(display_step(std::sqrt(2.0)), 1);
}
