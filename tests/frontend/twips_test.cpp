// Twips to pixels and the whole-number scale of a denser screen.
#include "frontend/twips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Twips, PixelsRoundToTheNearestHalvesAwayFromZero) {
  struct Case {
    double twips;
    int px;
  };
  const Case cases[] = {{0, 0},    {7.4, 0},      {7.5, 1},    {15, 1},     {22.4, 1},
                        {22.5, 2}, {-7.5, -1},    {-100, -7},  {6850, 457}, {8500, 567},
                        {-60, -4}, {6555.0, 437}, {-250, -17}, {1440, 96}};
  for (const Case& c : cases)
    EXPECT_EQ(to_px(c.twips), c.px) << c.twips << " twips";
  EXPECT_EQ(points_to_px(9), 12);  // 180 twips
  EXPECT_EQ(points_to_px(12), 16);
  EXPECT_EQ(points_to_px(0), 1);  // no renderer takes a font of no size
  EXPECT_EQ(points_to_px(-3), 1);
}

TEST(Twips, AnOutlineCoversBothCornersWhicheverWayRound) {
  struct Case {
    float x1, y1, x2, y2;
    PixelBox box;
  };
  // A cell outline, the same corners swapped, and a box of one pixel.
  const Case cases[] = {{460, 430, 1020, 1110, {31, 29, 68, 74}},
                        {1020, 1110, 460, 430, {31, 29, 68, 74}},
                        {1020, 430, 460, 1110, {31, 29, 68, 74}},
                        {-7.5, 7.4, 7.4, -7.5, {-1, -1, 0, 0}}};
  for (const Case& c : cases) {
    const PixelBox b = box_px(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(b.left, c.box.left);
    EXPECT_EQ(b.top, c.box.top);
    EXPECT_EQ(b.right, c.box.right);
    EXPECT_EQ(b.bottom, c.box.bottom);
  }
}

}  // namespace
