// The display rule alone, compiled into a module of its own that the page
// holds inline: before the program has loaded, the page sizes the frame
// for its loading and failure states by the same rule the core then
// applies, so the first frame lands in the same rectangle.
#include "frontend/display.h"

// Part 0: the number of panes, 1: 1 when the bars stand beside them, 2 and
// 3: the window's width and height in device pixels, for the window's
// starting size on a work area of device pixels.
extern "C" __attribute__((export_name("layout"))) double layout(double ratio, int work_width,
                                                                 int work_height, int above,
                                                                 int beside, int part) {
  const DisplayLayout l = display_layout(ratio, kStartWindowWidth, kStartWindowHeight, work_width,
                                         work_height, {above, beside});
  const double parts[] = {double(l.panes), double(l.bars_beside), double(l.width), double(l.height)};
  return part >= 0 && part < 4 ? parts[part] : 0;
}

// The device pixels from one whole CSS pixel to the next where both are
// whole, for the frame's place.
extern "C" __attribute__((export_name("step"))) double step(double ratio) {
  return display_step(ratio);
}
