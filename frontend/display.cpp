#include "frontend/display.h"

#include <cmath>

#include "frontend/twips.h"

namespace {

// Ratios come from floating-point settings (1.25, 1.100000023841858): a
// factor this close to a whole number is that number.
constexpr double kNear = 1e-6;

double usable(double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0) return 1.0;
  if (ratio > 16.0) return 16.0;
  const double whole = std::round(ratio);
  return std::fabs(ratio - whole) < kNear ? whole : ratio;
}

}  // namespace

double display_factor(double ratio, int width, int height, int work_width, int work_height) {
  const double wanted = usable(ratio);
  double fits = wanted;
  if (width > 0 && work_width > 0) fits = std::fmin(fits, static_cast<double>(work_width) / width);
  if (height > 0 && work_height > 0) {
    fits = std::fmin(fits, static_cast<double>(work_height) / height);
  }
  if (wanted <= fits + kNear) return wanted;
  const double whole = std::floor(fits + kNear);
  return whole >= 1 ? whole : fits;
}

int whole_factor(double factor) {
  return std::fabs(factor - std::round(factor)) < kNear ? 1 : 0;
}

int twips_to_device(double twips, double factor) {
  return static_cast<int>(std::lround(twips / kTwipsPerPixel * factor));
}

float device_to_twips(int device, double factor) {
  return static_cast<float>(device / factor * kTwipsPerPixel);
}

int canvas_to_device(double canvas, double factor) {
  return static_cast<int>(std::lround(canvas * factor));
}

int device_to_canvas(double device, double factor) {
  // A press exactly on a block's edge belongs to the block it starts.
  return static_cast<int>(std::floor(device / factor + kNear));
}

int canvas_span(int device, double factor) {
  return static_cast<int>(std::ceil(device / factor - kNear));
}
