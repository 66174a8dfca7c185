// Twips to canvas pixels, written once for the core. The canvas is kept at
// the usual screen setting of 15 twips per pixel; every conversion goes
// through to_px so that neighbouring outlines, pictures and texts meet on
// exactly the same pixel.
#pragma once

#include <cmath>

constexpr double kTwipsPerPixel = 15.0;

inline int to_px(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Font size in pixels of a size in points (1 point is 20 twips); never
// below one pixel, the smallest font a renderer can be asked for.
inline int points_to_px(double points) {
  const int px = to_px(points * 20.0);
  return px < 1 ? 1 : px;
}

// The pixels of a one-pixel outline between two corners given in twips:
// both corner pixels included, whichever way round the corners come, so
// that neighbouring outlines share their edge.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

inline PixelBox box_px(double x1, double y1, double x2, double y2) {
  const int ax = to_px(x1), ay = to_px(y1), bx = to_px(x2), by = to_px(y2);
  return {ax < bx ? ax : bx, ay < by ? ay : by, ax < bx ? bx : ax, ay < by ? by : ay};
}
