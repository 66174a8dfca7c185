#include "frontend/core.h"

#include <vector>

#include "assets/bmp.h"
#include "assets/embedded.h"
#include "frontend/backend.h"
#include "frontend/display.h"
#include "game/form1.h"
#include "shell/menu.h"
#include "shell/twips.h"

namespace {

// Hands one embedded BMP to the backend as RGB rows; a missing or broken
// file is not handed over and paints nothing.
Rgb画像 define_picture(int id, 埋込データ file) {
  Rgb画像 image;
  if (file.data == nullptr || !bmp_読込(file.data, file.size, &image)) return image;
  std::vector<unsigned char> rgb(image.画素.size() * 3);
  for (size_t i = 0; i < image.画素.size(); ++i) {
    rgb[i * 3] = image.画素[i].r;
    rgb[i * 3 + 1] = image.画素[i].g;
    rgb[i * 3 + 2] = image.画素[i].b;
  }
  backend_picture(id, image.幅, image.高さ, rgb.data());
  return image;
}

// The menu bar in its order: each item, then the items of its submenu.
void walk_menu(int parent) {
  for (const メニュー項目& item : メニュー表) {
    if (item.親 != parent) continue;
    backend_menu_item(item.項目, item.表題, item.親, item.下位あり);
    if (item.下位あり) walk_menu(item.項目);
  }
}

int same_panes(const DisplayLayout& a, const DisplayLayout& b) {
  if (a.panes != b.panes || a.bars_beside != b.bars_beside) return 0;
  for (int i = 0; i < a.panes; ++i) {
    const DisplayPane &p = a.pane[i], &q = b.pane[i];
    if (p.left != q.left || p.top != q.top || p.width != q.width || p.height != q.height ||
        p.x != q.x || p.y != q.y || p.factor != q.factor) {
      return 0;
    }
  }
  return 1;
}

void show_panes(const DisplayLayout& layout) {
  double numbers[7 * 2] = {};
  for (int i = 0; i < layout.panes; ++i) {
    const DisplayPane& p = layout.pane[i];
    const double pane[7] = {double(p.left), double(p.top), double(p.width), double(p.height),
                            p.x, p.y, p.factor};
    for (int k = 0; k < 7; ++k) numbers[i * 7 + k] = pane[k];
  }
  backend_show_panes(layout.panes, layout.bars_beside, numbers);
}

}  // namespace

Frontend::Frontend() {
  ratio = backend_device_ratio();
  layout = fitting_layout();
  factor = layout.factor;
  backend_show_factor(factor);
  backend_font_faces(kFontFaces, kFontFaceCount);
  // The canvas starts at the window's size at 100 %: at least the client area.
  canvas_width = to_px(window_width);
  canvas_height = to_px(window_height);
  backend_canvas_size(canvas_width, canvas_height, fill.r, fill.g, fill.b);
  for (int id = 0; id < pic::COUNT; ++id) {
    const Rgb画像 image = define_picture(id, 埋込_絵(pic::file_stem(static_cast<pic::Id>(id))));
    if (id == pic::WIN) {
      figure_width = image.幅;
      figure_height = image.高さ;
    }
  }
  define_picture(kBackgroundPicture, 埋込_背景());
  backend_paint(kBackgroundPicture, 0, 0);
  walk_menu(0);
  if (layout.panes) show_panes(layout);
  backend_window_resize(layout.width, layout.height);
}

void Frontend::start(Form1& form) {
  queue.form = &form;
  form.Form_Load();
  if (!ended) backend_invalidate();
}

void Frontend::press(int button, int shift, double device_x, double device_y) {
  int cx = 0, cy = 0;
  if (ended || button == 0 || !display_to_canvas(layout, device_x, device_y, &cx, &cy)) return;
  if (cursor.shown) {  // the mouse is back: the cursor goes
    cursor.shown = 0;
    backend_invalidate();
  }
  deliver(mouse_input(button, shift, static_cast<float>(cx * kTwipsPerPixel),
                      static_cast<float>(cy * kTwipsPerPixel)));
}

void Frontend::menu(int item) {
  if (ended) return;
  deliver(menu_input(item));
}

void Frontend::key(int key) {
  if (ended) return;
  const int presses = key == kKeyPress || key == kKeyCancel;
  if (!cursor.shown) {
    cursor_start();
    cursor.shown = 1;
    backend_invalidate();
    if (!presses) return;  // the first arrow only shows where it is
  } else if (!presses) {
    cursor_move(cursor, key);
    backend_invalidate();
    return;
  }
  float x = 0, y = 0;
  cursor_point(cursor, figure_width, figure_height, &x, &y);
  deliver(mouse_input(key == kKeyPress ? 左ボタン : 右ボタン, 0, x, y));
}

void Frontend::deliver(const Input& input) {
  // What the handlers drew after their last refresh shows once they return.
  if (input_deliver(queue, input) && !ended) backend_invalidate();
}

void Frontend::cursor_start() {
  // On the selected piece, else the king, else the board's centre.
  cursor = Cursor();
  const Form1* form = queue.form;
  if (form == nullptr) return;
  if (form->選択状態) {
    cursor.column = form->移動情報.移動元X;
    cursor.row = form->移動情報.移動元Y;
    return;
  }
  for (int c = 1; c <= 盤サイズ; ++c) {
    for (int r = 1; r <= 盤サイズ; ++r) {
      if (form->盤.盤面[c][r] != OU) continue;
      cursor.column = c;
      cursor.row = r;
      return;
    }
  }
}

int Frontend::cursor_outline(CursorBox* box) const {
  if (!cursor.shown || ended) return 0;
  *box = cursor_box(cursor, figure_width, figure_height);
  return 1;
}

int Frontend::cursor_device_strips(DeviceRect strips[4]) const {
  CursorBox box;
  if (!cursor_outline(&box)) return 0;
  CursorStrip canvas[4];
  cursor_strips(box, canvas);
  for (int i = 0; i < 4; ++i) {
    const DeviceRect strip{canvas[i].left, canvas[i].top, canvas[i].right, canvas[i].bottom};
    if (!display_to_device(layout, strip, &strips[i])) return 0;
  }
  return 1;
}

void Frontend::client_size(int device_width, int device_height) {
  if (layout.panes) return;  // the panes lie inside the canvas
  const int width = canvas_span(device_width, factor);
  const int height = canvas_span(device_height, factor);
  if (width <= canvas_width && height <= canvas_height) return;
  canvas_width = width > canvas_width ? width : canvas_width;
  canvas_height = height > canvas_height ? height : canvas_height;
  backend_canvas_size(canvas_width, canvas_height, fill.r, fill.g, fill.b);
}

void Frontend::screen_changed() {
  ratio = backend_device_ratio();
  place_window();
}

void Frontend::close() {
  end_program();
}

DisplayLayout Frontend::fitting_layout() const {
  int work_width = 0, work_height = 0;
  DisplayBars bars;
  backend_work_area(&work_width, &work_height);
  backend_bars(&bars.above, &bars.beside);
  return display_layout(ratio, window_width, window_height, work_width, work_height, bars);
}

void Frontend::place_window() {
  const DisplayLayout now = fitting_layout();
  if (now.factor != factor) {
    factor = now.factor;
    backend_show_factor(factor);
  }
  if (!same_panes(now, layout)) show_panes(now);
  layout = now;
  backend_window_resize(layout.width, layout.height);
}

WindowRect Frontend::window_rect() {
  int left = 0, top = 0, width = 0, height = 0;
  backend_window_get(&left, &top, &width, &height);
  return {device_to_twips(top, factor), device_to_twips(left, factor),
          device_to_twips(width, factor), device_to_twips(height, factor)};
}

void Frontend::set_window_top(float twips) {
  int left = 0, top = 0, width = 0, height = 0;
  backend_window_get(&left, &top, &width, &height);
  backend_window_move(left, twips_to_device(twips, factor));
}

void Frontend::set_window_left(float twips) {
  int left = 0, top = 0, width = 0, height = 0;
  backend_window_get(&left, &top, &width, &height);
  backend_window_move(twips_to_device(twips, factor), top);
}

void Frontend::set_window_width(float twips) {
  window_width = twips > kTwipsPerPixel ? twips : static_cast<float>(kTwipsPerPixel);
  place_window();
}

void Frontend::set_window_height(float twips) {
  window_height = twips > kTwipsPerPixel ? twips : static_cast<float>(kTwipsPerPixel);
  place_window();
}

void Frontend::set_canvas_colour(Rgb colour) {
  fill = colour;
  backend_fill(colour.r, colour.g, colour.b);
}

void Frontend::paint_picture(pic::Id picture, float x, float y) {
  if (picture < 0 || picture >= pic::COUNT) return;
  backend_paint(picture, to_px(x), to_px(y));
}

void Frontend::draw_box(float x1, float y1, float x2, float y2, Rgb colour) {
  const PixelBox box = box_px(x1, y1, x2, y2);
  backend_box(box.left, box.top, box.right, box.bottom, colour.r, colour.g, colour.b);
}

void Frontend::set_font_bold(int on) {
  bold = on != 0;
}

void Frontend::print_text(float x, float y, const std::string& text, float points, Rgb colour) {
  if (text.empty()) return;
  backend_text(to_px(x), to_px(y), text.c_str(), points_to_px(points), bold, colour.r, colour.g,
               colour.b);
}

void Frontend::refresh() {
  if (ended) return;
  // No events are handled while waiting: input waits for the handler.
  if (!backend_wait_frame()) {
    const long long wait = pacing_wait(pacing, backend_clock_ns());
    if (wait > 0) backend_sleep_ns(wait);
  }
  pacing.last_ns = backend_clock_ns();
  backend_present();
}

void Frontend::message_box(const std::string& prompt, const std::string& title) {
  if (ended) return;
  // What the handler drew so far shows behind the box.
  backend_present();
  backend_message_box(prompt.c_str(), title.c_str());
  pacing.last_ns = -1;  // the time in the box is no frame to make up for
}

void Frontend::set_check(int item) {
  if (ended || item < 1 || item > メニュー項目数) return;
  backend_check(item);
}

void Frontend::end_program() {
  if (ended) return;
  ended = 1;
  queue.stopped = 1;
  backend_end();
}

void Frontend::play_sound(const std::string& name) {
  if (ended || name.empty()) return;
  // One sound at a time: a request while one plays is dropped.
  const long long now = backend_clock_ns();
  if (now < sound_until_ns) return;
  const int ms = backend_sound_start(name.c_str());
  if (ms > 0) sound_until_ns = now + static_cast<long long>(ms) * 1'000'000;
}
