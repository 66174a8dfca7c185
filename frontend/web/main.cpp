// KOMAYUKI in the browser. The page (page/page.js) calls komayuki_start
// once its font has settled, then hands every event over; the core
// (frontend/core.h) decides what each means.
#include <emscripten/emscripten.h>

#include <cstring>

#include "frontend/core.h"
#include "frontend/keys.h"
#include "game/form1.h"

namespace {

Frontend* core = nullptr;
Form1* form = nullptr;
int last_press[2] = {-1, -1};  // the canvas pixel of the last press, -1 in a gap
char key_name[32] = {};

// The key of frontend/keys.h for the DOM's key name in key_name.
int named_key() {
  static const struct {
    const char* name;
    int key;
  } names[] = {
      {"ArrowLeft", kKeyLeft}, {"ArrowRight", kKeyRight}, {"ArrowUp", kKeyUp},
      {"ArrowDown", kKeyDown}, {"Enter", kKeyEnter},      {" ", kKeySpace},
      {"Escape", kKeyEscape},  {"Backspace", kKeyBackspace}, {"Alt", kKeyAlt},
      {"F10", kKeyF10},        {"Tab", kKeyTab},
  };
  key_name[sizeof(key_name) - 1] = 0;
  for (const auto& n : names) {
    if (std::strcmp(n.name, key_name) == 0) return n.key;
  }
  return kKeyNone;
}

int modifiers(int shift, int ctrl, int alt, int meta) {
  return (shift ? kModShift : 0) | (ctrl ? kModCtrl : 0) | (alt ? kModAlt : 0) |
         (meta ? kModMeta : 0);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void komayuki_start() {
  if (core != nullptr) return;
  core = new Frontend();
  form = new Form1(*core);
  core->start(*form);
}

// A press at device pixels (x, y) from the client area's top-left corner,
// as the pointer gave them: the DOM's button (0 left, 1 middle, 2 right)
// and its modifier keys.
EMSCRIPTEN_KEEPALIVE void komayuki_press(int dom_button, int shift, int ctrl, int alt, double x,
                                         double y) {
  static const int buttons[] = {左ボタン, 中ボタン, 右ボタン};
  if (core == nullptr || dom_button < 0 || dom_button > 2) return;
  if (!display_to_canvas(core->layout(), x, y, &last_press[0], &last_press[1])) {
    last_press[0] = last_press[1] = -1;
  }
  core->press(buttons[dom_button], modifiers(shift, ctrl, alt, 0), x, y);
}

// The canvas pixel of the last press, part 0 x, 1 y: read by the tests.
EMSCRIPTEN_KEEPALIVE int komayuki_last_press(int part) {
  return part == 0 || part == 1 ? last_press[part] : 0;
}

EMSCRIPTEN_KEEPALIVE void komayuki_menu(int item) {
  if (core != nullptr) core->menu(item);
}

EMSCRIPTEN_KEEPALIVE void komayuki_close() {
  if (core != nullptr) core->close();
}

// Where the page writes a KeyboardEvent's key name, NUL-terminated, before
// it calls komayuki_key or komayuki_key_up.
EMSCRIPTEN_KEEPALIVE char* komayuki_key_name() {
  return key_name;
}

// The key named in komayuki_key_name went down, with its modifiers, the
// event's repeat flag and its time stamp; answers 1 when it was the core's.
EMSCRIPTEN_KEEPALIVE int komayuki_key(int shift, int ctrl, int alt, int meta, int repeat,
                                      double time_ms) {
  if (core == nullptr) return 0;
  return core->key(named_key(), modifiers(shift, ctrl, alt, meta), repeat,
                   static_cast<unsigned>(static_cast<unsigned long long>(time_ms)));
}

EMSCRIPTEN_KEEPALIVE int komayuki_key_up() {
  return core != nullptr && core->key_up(named_key());
}

// The device pixel ratio or the viewport changed.
EMSCRIPTEN_KEEPALIVE void komayuki_screen_changed() {
  if (core != nullptr) core->screen_changed();
}

// The client area's size now, in device pixels.
EMSCRIPTEN_KEEPALIVE void komayuki_client(int width, int height) {
  if (core != nullptr) core->client_size(width, height);
}

// 1 while a handler runs or waits for a frame or a box: read by the tests.
EMSCRIPTEN_KEEPALIVE int komayuki_busy() {
  return core != nullptr && core->busy();
}

}  // extern "C"
