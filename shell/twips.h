// Twips to pixels, written once for every backend. The canvas is kept at
// the usual screen setting of 15 twips per pixel; every conversion goes
// through to_px so that neighbouring outlines, pictures and texts meet on
// exactly the same pixel.
#pragma once

#include <cmath>

constexpr double kTwipsPerPixel = 15.0;

inline int to_px(double twips) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Font size in pixels of a size in points (1 point is 20 twips).
inline int points_to_px(double points) {
  return to_px(points * 20.0);
}

// A denser screen shows the canvas at a whole-number factor, pixel-doubled
// and crisp: the nearest whole number to the device's ratio (dpi / 96),
// halves rounding up, and never less than 1.
inline int whole_scale(double ratio) {
  if (!(ratio >= 1.0)) return 1;  // below 1, NaN
  if (ratio > 16.0) return 16;
  return static_cast<int>(std::lround(ratio));
}
