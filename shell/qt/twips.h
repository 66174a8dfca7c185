// Twips to pixels at the usual screen setting of 15 twips per pixel. Every
// conversion goes through to_px so that neighbouring outlines, pictures and
// texts meet on exactly the same pixel.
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
