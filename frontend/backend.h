// What a backend does for the frontend core. The core decides everything
// the three programs share (frontend/core.h); a backend only shows and
// draws what it is told, in its platform's own way. Canvas positions and
// sizes are whole canvas pixels (the canvas is always kept at 15 twips per
// pixel); window and screen sizes are device pixels. Texts are UTF-8.
//
// Each backend defines all of these functions; a program links exactly one
// backend. They are plain C functions so that the page's script can define
// them too (frontend/web/library.js).
#pragma once

extern "C" {

// The screen: device pixels per pixel of a usual 96 dpi screen (dpi / 96,
// or the device pixel ratio), and the device pixels the window may take.
double backend_device_ratio();
void backend_work_area(int* width, int* height);

// The outer window, frame included, in device pixels.
void backend_window_get(int* left, int* top, int* width, int* height);
void backend_window_move(int left, int top);
void backend_window_resize(int width, int height);

// How the canvas is shown: each canvas pixel covers factor x factor device
// pixels from the client area's top-left corner, as crisp blocks (crisp 1)
// or smoothly scaled (crisp 0).
void backend_show(double factor, int crisp);

// A backend that may show the canvas as panes (frontend/display.h) answers
// where its bars stand, in device pixels: their height above the client
// area, their width beside it. The desktop programs answer 0, 0: one window.
void backend_bars(int* above, int* beside);
// The canvas as `count` panes (0: the one window at the factor above), the
// bars beside them or above; kPaneNumbers numbers a pane: its canvas
// rectangle's left, top, width and height, its corner's device x and y in
// the client area, its factor, and 1 when it is shown crisp (as
// backend_show's crisp).
constexpr int kPaneNumbers = 8;
void backend_show_panes(int count, int bars_beside, const double* panes);

// The keyboard's cursor over the canvas, never in it: `count` filled
// rectangles of device pixels from the client area's top-left corner, each
// four ints (left, top, right, bottom; right and bottom not included), in
// the colour given. A count of 0: no cursor. Shown until told otherwise.
void backend_cursor(const int* rects, int count, int r, int g, int b);

// The window font: the face the game names, then its stand-ins in order;
// the first that the system has is used.
void backend_font_faces(const char* const* faces, int count);

// The persistent canvas. It starts width x height in the colour given and
// is only ever grown (what was drawn stays; the new part takes the colour).
void backend_canvas_size(int width, int height, int r, int g, int b);
void backend_fill(int r, int g, int b);
// Pictures are defined once at start (id 0 up), as rows of RGB bytes.
void backend_picture(int id, int width, int height, const unsigned char* rgb);
void backend_paint(int id, int x, int y);
// The one-pixel edges of a rectangle, both corners' pixels included.
void backend_box(int left, int top, int right, int bottom, int r, int g, int b);
// Glyphs only, the text's top at y, at a height of `pixels`.
void backend_text(int x, int y, const char* text, int pixels, int bold, int r, int g, int b);

// Frames. The clock is monotonic. wait_frame waits for the display's next
// frame where the platform can tell when that is, answering 1; otherwise it
// answers 0 at once and the core sleeps out the frame itself. present shows
// the canvas now; invalidate shows it once the running handler returns.
long long backend_clock_ns();
void backend_sleep_ns(long long ns);
int backend_wait_frame();
void backend_present();
void backend_invalidate();

// The menu bar, item by item, a parent before its items and items in
// their order; a check mark; a modal box with OK alone.
void backend_menu_item(int item, const char* caption, int parent, int has_submenu);
void backend_check(int item);
void backend_message_box(const char* prompt, const char* title);
// The menu bar taken by the keyboard, its first caption highlighted.
void backend_open_menu_bar();

// The clock of the key events' times, in milliseconds (it may wrap): where
// it stands now, or at the latest input event the program has seen where
// the platform gives no reading of its own.
unsigned backend_input_ms();

// Starts a named sound; answers how long it plays in milliseconds, 0 when
// nothing started (no such sound, no device).
int backend_sound_start(const char* name);

// The program ends: hide the window and leave the event loop.
void backend_end();

// A line for the program's log, without its newline: stderr, or the page's
// console.
void backend_log(const char* line);
}
