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
