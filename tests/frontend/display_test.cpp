// The display rule: the factor a screen shows the canvas at, and the one
// rounding of a press, at every ratio the programs meet.
#include "frontend/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
