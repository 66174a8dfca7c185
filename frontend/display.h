// The one display rule of the three programs: at what factor the canvas is
// shown, how the window's twips become device pixels, and how a press on
// the screen becomes a canvas pixel.
#pragma once

// The factor, in device pixels per canvas pixel, for a screen of `ratio`
// (dpi / 96, or the device pixel ratio) and a window that is width x height
// canvas pixels at 100 %, on a work area of work_width x work_height device
// pixels (0 where unknown). The window keeps the screen's own size: the
// factor is the ratio itself. Where that would not fit the work area, it is
// the largest whole factor that fits, crisp; where not even 1 fits, the
// factor that just fits, smooth.
double display_factor(double ratio, int width, int height, int work_width, int work_height);

// 1 when every canvas pixel is an exact block of whole device pixels.
int whole_factor(double factor);

// Device pixels of a length in twips shown at `factor`, and back.
int twips_to_device(double twips, double factor);
float device_to_twips(int device, double factor);

// The device pixel where a canvas pixel's edge lies at `factor`, from the
// client area's top-left corner: the one rounding of what the core shows
// over the canvas.
int canvas_to_device(double canvas, double factor);

// The canvas pixel under a device position (from the client area's
// top-left corner): the one rounding of a press, on every backend.
int device_to_canvas(double device, double factor);

// The canvas pixels that cover `device` device pixels at `factor`.
int canvas_span(int device, double factor);

// The window's size in twips until the game gives its own (the same).
constexpr float kStartWindowWidth = 8500;
constexpr float kStartWindowHeight = 8000;

// The device pixels from one that is a whole CSS pixel (a whole pixel of a
// usual 96 dpi screen) to the next that is both: 3 at a ratio of 3 or 1.5,
// 5 at 1.25; 1 where none is near.
double display_step(double ratio);

// Where a backend that may split the canvas keeps its bars, in device
// pixels: their height when they stand above the client area and their
// width when they stand beside it. Both 0: the one window only, as the
// desktop programs always show it.
struct DisplayBars {
  int above = 0;
  int beside = 0;
};

// One rectangle of the canvas shown at its own place and factor: its
// canvas pixels, and its top-left corner in device pixels from the client
// area's corner.
struct DisplayPane {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  double x = 0;
  double y = 0;
  double factor = 1;
};

// The board with its column and row labels, and the side with the title
// banner, the round display and the figure, in canvas pixels.
constexpr DisplayPane kBoardPane{26, 0, 370, 441};
constexpr DisplayPane kSidePane{406, 12, 150, 224};

// How the canvas is shown. With no panes, the one window: the canvas at
// `factor` from the client area's corner, the window width x height device
// pixels. With panes (a screen that shows the whole scene only below its
// own size and gives the board more as two panes): the window fills the
// work area, the bars above or beside the client area, the board pane
// first, the side pane below or beside it.
struct DisplayLayout {
  double factor = 1;
  int width = 0;
  int height = 0;
  int panes = 0;
  int bars_beside = 0;
  DisplayPane pane[2];
};

// The one window: the whole canvas at `factor` from the client area's corner.
DisplayLayout display_window(double factor);

// The layout for a window of window_width x window_height twips on a work
// area of work_width x work_height device pixels at `ratio`.
DisplayLayout display_layout(double ratio, float window_width, float window_height, int work_width,
                             int work_height, DisplayBars bars);

// The canvas pixel under a device point of the client area, through the
// pane it lands in with the one rounding of a press; 0 where it lands in
// no pane (a gap takes no press).
int display_to_canvas(const DisplayLayout& layout, double device_x, double device_y, int* x, int* y);

// A rectangle of canvas pixels (right and bottom not included) in device
// pixels of the client area, through the pane that holds its middle, each
// edge rounded once (canvas_to_device) to a whole device pixel; 0 where no
// pane does. What the core shows over the canvas goes through it.
struct DeviceRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};
int display_to_device(const DisplayLayout& layout, DeviceRect canvas, DeviceRect* device);
