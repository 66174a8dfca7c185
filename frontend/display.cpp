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

double display_step(double ratio) {
  const double r = usable(ratio);
  for (int css = 1; css <= 16; ++css) {
    const double device = css * r;
    if (std::fabs(device - std::round(device)) < 1e-4) return std::round(device);
  }
  return 1;
}

namespace {

// The side pane may shrink below the board's factor down to this share of it.
constexpr double kSideShare = 0.6;
// CSS pixels between the panes.
constexpr double kGapCss = 8;

// A whole factor where at least 1 fits, crisp; else the one that fits.
double crisp(double fits) {
  const double whole = std::floor(fits + kNear);
  return whole >= 1 ? whole : fits;
}

double snap(double device, double step) {
  return std::floor(device / step + kNear) * step;
}

// The board and the side pane in a client area of width x height device
// pixels: the side below the board, the two centred across and at the top,
// or beside it, the two centred each way.
DisplayLayout arrange(int width, int height, int below, double gap, double step) {
  const DisplayPane b = kBoardPane, s = kSidePane;
  DisplayLayout layout;  // no panes where they do not fit at all
  double board = 0, side = 0;
  if (below) {
    board = std::fmin(width / double(b.width), (height - gap) / (b.height + s.height * kSideShare));
    side = std::fmin(width / double(s.width), (height - gap - b.height * board) / s.height);
  } else {
    board = std::fmin((width - gap) / (b.width + s.width * kSideShare), height / double(b.height));
    side = std::fmin((width - gap - b.width * board) / s.width, height / double(s.height));
  }
  if (board <= 0 || side <= 0) return layout;
  // Crisp where it can be: a whole factor, and where the side is large
  // enough one that also spans whole CSS pixels, which a browser paints exact.
  layout.panes = 2;
  side = side >= step ? std::floor(side / step + kNear) * step : crisp(side);
  layout.pane[0] = b;
  layout.pane[1] = s;
  layout.pane[0].factor = usable(board);
  layout.pane[1].factor = side;
  const double bw = b.width * board, bh = b.height * board;
  const double sw = s.width * side, sh = s.height * side;
  if (below) {  // under the bars, what is left over below
    layout.pane[0].x = snap((width - bw) / 2, step);
    layout.pane[1].x = snap((width - sw) / 2, step);
    layout.pane[1].y = snap(bh + gap, step);
  } else {
    const double left = (width - bw - gap - sw) / 2;
    layout.pane[0].x = snap(left, step);
    layout.pane[0].y = snap((height - bh) / 2, step);
    layout.pane[1].x = snap(left + bw + gap, step);
    layout.pane[1].y = snap((height - sh) / 2, step);
  }
  return layout;
}

}  // namespace

DisplayLayout display_window(double factor) {
  DisplayLayout one;
  one.factor = factor;
  return one;
}

DisplayLayout display_layout(double ratio, float window_width, float window_height, int work_width,
                             int work_height, DisplayBars bars) {
  DisplayLayout one = display_window(
      display_factor(ratio, to_px(window_width), to_px(window_height), work_width, work_height));
  one.width = twips_to_device(window_width, one.factor);
  one.height = twips_to_device(window_height, one.factor);
  // Panes only where the one window is shown below the screen's own size.
  if ((bars.above <= 0 && bars.beside <= 0) || work_width <= 0 || work_height <= 0 ||
      one.factor >= usable(ratio) - kNear) {
    return one;
  }
  const double step = display_step(ratio);
  const double gap = std::ceil(kGapCss * usable(ratio) / step - kNear) * step;
  const DisplayLayout tries[] = {
      arrange(work_width, work_height - bars.above, 1, gap, step),
      arrange(work_width, work_height - bars.above, 0, gap, step),
      arrange(work_width - bars.beside, work_height, 0, gap, step),
  };
  int best = -1;
  for (int i = 0; i < 3; ++i) {
    if (!tries[i].panes || tries[i].pane[0].factor <= one.factor * (1 + kNear)) continue;
    if (best < 0 || tries[i].pane[0].factor > tries[best].pane[0].factor + kNear) best = i;
  }
  if (best < 0) return one;
  DisplayLayout layout = tries[best];
  layout.factor = one.factor;
  layout.width = work_width;
  layout.height = work_height;
  layout.bars_beside = best == 2;
  return layout;
}

int display_to_canvas(const DisplayLayout& layout, double device_x, double device_y, int* x, int* y) {
  if (layout.panes == 0) {
    *x = device_to_canvas(device_x, layout.factor);
    *y = device_to_canvas(device_y, layout.factor);
    return 1;
  }
  for (int i = 0; i < layout.panes; ++i) {
    const DisplayPane& p = layout.pane[i];
    const int cx = device_to_canvas(device_x - p.x, p.factor);
    const int cy = device_to_canvas(device_y - p.y, p.factor);
    if (cx < 0 || cy < 0 || cx >= p.width || cy >= p.height) continue;
    *x = p.left + cx;
    *y = p.top + cy;
    return 1;
  }
  return 0;
}

int display_to_device(const DisplayLayout& layout, DeviceRect canvas, DeviceRect* device) {
  DisplayPane whole;  // the one window: the whole canvas from the client area's corner
  whole.factor = layout.factor;
  const DisplayPane* p = layout.panes ? nullptr : &whole;
  const double mx = (canvas.left + canvas.right) / 2, my = (canvas.top + canvas.bottom) / 2;
  for (int i = 0; i < layout.panes && p == nullptr; ++i) {
    const DisplayPane& q = layout.pane[i];
    if (mx >= q.left && my >= q.top && mx < q.left + q.width && my < q.top + q.height) p = &q;
  }
  if (p == nullptr) return 0;
  // Each edge rounded once, so rectangles that meet share their device pixels.
  const double f = p->factor;
  *device = {p->x + canvas_to_device(canvas.left - p->left, f),
             p->y + canvas_to_device(canvas.top - p->top, f),
             p->x + canvas_to_device(canvas.right - p->left, f),
             p->y + canvas_to_device(canvas.bottom - p->top, f)};
  return 1;
}
