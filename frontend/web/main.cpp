// KOMAYUKI in the browser. The page calls komayuki_start once its font has
// loaded (or failed to), then hands every press and menu click over.
#include <emscripten/emscripten.h>

#include "game/form1.h"
#include "shell/menu.h"
#include "shell/twips.h"
#include "frontend/web/page_calls.h"
#include "frontend/web/web_platform.h"

namespace {

WebPlatform* platform = nullptr;
Form1* form = nullptr;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void komayuki_start() {
  if (platform != nullptr) return;
  platform = new WebPlatform();
  for (const メニュー項目& item : メニュー表) {
    komayuki_menu_item(item.項目, item.表題, item.親, item.順, item.下位あり);
  }
  form = new Form1(*platform);
  platform->input.form = form;
  form->Form_Load();
}

// A press on the canvas at pixel (x, y) of its top-left corner; buttons
// as Form1 counts them (1 left, 2 right, 4 middle).
EMSCRIPTEN_KEEPALIVE void komayuki_mouse(int button, int shift, double x, double y) {
  if (platform == nullptr || button == 0) return;
  input_deliver(platform->input, mouse_input(button, shift, static_cast<float>(x * kTwipsPerPixel),
                                             static_cast<float>(y * kTwipsPerPixel)));
}

EMSCRIPTEN_KEEPALIVE void komayuki_menu(int item) {
  if (platform == nullptr) return;
  input_deliver(platform->input, menu_input(item));
}

// The window's close box: the program ends, whatever runs or waits.
EMSCRIPTEN_KEEPALIVE void komayuki_close() {
  if (platform != nullptr) platform->end_program();
}

// 1 while a handler runs or waits for a frame or a box: read by the tests.
EMSCRIPTEN_KEEPALIVE int komayuki_busy() {
  return platform != nullptr && platform->input.busy;
}

// The whole factor the canvas is shown at on a screen of this ratio.
EMSCRIPTEN_KEEPALIVE int komayuki_scale(double device_pixel_ratio) {
  return whole_scale(device_pixel_ratio);
}

}  // extern "C"
