// KOMAYUKI in the browser. The page (page/page.js) calls komayuki_start
// once its font has settled, then hands every event over; the core
// (frontend/core.h) decides what each means.
#include <emscripten/emscripten.h>

#include "frontend/core.h"
#include "frontend/display.h"
#include "game/form1.h"

namespace {

Frontend* core = nullptr;
Form1* form = nullptr;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void komayuki_start() {
  if (core != nullptr) return;
  core = new Frontend();
  form = new Form1(*core);
  core->start(*form);
}

// A press at device pixels (x, y) from the client area's top-left corner,
// as the pointer gave them; buttons as Form1 counts them.
EMSCRIPTEN_KEEPALIVE void komayuki_press(int button, int shift, double x, double y) {
  if (core != nullptr) core->press(button, shift, x, y);
}

EMSCRIPTEN_KEEPALIVE void komayuki_menu(int item) {
  if (core != nullptr) core->menu(item);
}

EMSCRIPTEN_KEEPALIVE void komayuki_close() {
  if (core != nullptr) core->close();
}

// A key of the board cursor (frontend/cursor.h).
EMSCRIPTEN_KEEPALIVE void komayuki_key(int key) {
  if (core != nullptr) core->key(key);
}

// The cursor as the page shows it over the canvas: part 0 whether it
// shows, 1 to 4 its outline's left, top, right and bottom canvas pixels,
// 5 its colour as 0xRRGGBB, 6 its width in canvas pixels.
EMSCRIPTEN_KEEPALIVE int komayuki_cursor(int part) {
  CursorBox box;
  if (core == nullptr || !core->cursor_outline(&box)) return 0;
  switch (part) {
    case 0: return 1;
    case 1: return box.left;
    case 2: return box.top;
    case 3: return box.right;
    case 4: return box.bottom;
    case 5: return kCursorRgb[0] << 16 | kCursorRgb[1] << 8 | kCursorRgb[2];
    case 6: return kCursorWidth;
    default: return 0;
  }
}

// The device pixel ratio or the viewport changed.
EMSCRIPTEN_KEEPALIVE void komayuki_screen_changed() {
  if (core != nullptr) core->screen_changed();
}

// The client area's size now, in device pixels.
EMSCRIPTEN_KEEPALIVE void komayuki_client(int width, int height) {
  if (core != nullptr) core->client_size(width, height);
}

// 1 when the canvas is shown crisp at this factor (the core's rule), for
// the page's choice of scaling.
EMSCRIPTEN_KEEPALIVE int komayuki_whole_factor(double factor) {
  return whole_factor(factor);
}

// 1 while a handler runs or waits for a frame or a box: read by the tests.
EMSCRIPTEN_KEEPALIVE int komayuki_busy() {
  return core != nullptr && core->queue.busy;
}

}  // extern "C"
