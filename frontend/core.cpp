#include "frontend/core.h"

#include <vector>

#include "assets/bmp.h"
#include "assets/embedded.h"
#include "frontend/backend.h"
#include "frontend/display.h"
#include "frontend/twips.h"
#include "game/form1.h"
#include "shell/menu.h"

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
  double numbers[kPaneNumbers * 2] = {};
  for (int i = 0; i < layout.panes; ++i) {
    const DisplayPane& p = layout.pane[i];
    const double pane[kPaneNumbers] = {double(p.left), double(p.top), double(p.width),
                                       double(p.height), p.x, p.y, p.factor,
                                       double(whole_factor(p.factor))};
    for (int k = 0; k < kPaneNumbers; ++k) numbers[i * kPaneNumbers + k] = pane[k];
  }
  backend_show_panes(layout.panes, layout.bars_beside, numbers);
}

}  // namespace

Frontend::Frontend() {
  ratio_ = backend_device_ratio();
  layout_ = fitting_layout();
  factor_ = layout_.factor;
  backend_show(factor_, whole_factor(factor_));
  backend_font_faces(kFontFaces, kFontFaceCount);
  // The canvas starts at the window's size at 100 %: at least the client area.
  canvas_width_ = to_px(window_width_);
  canvas_height_ = to_px(window_height_);
  backend_canvas_size(canvas_width_, canvas_height_, fill_.r, fill_.g, fill_.b);
  for (int id = 0; id < pic::COUNT; ++id) {
    const Rgb画像 image = define_picture(id, 埋込_絵(pic::file_stem(static_cast<pic::Id>(id))));
    if (id == pic::WIN) {
      figure_width_ = image.幅;
      figure_height_ = image.高さ;
    }
  }
  define_picture(kBackgroundPicture, 埋込_背景());
  backend_paint(kBackgroundPicture, 0, 0);
  walk_menu(0);
  if (layout_.panes) show_panes(layout_);
  backend_window_resize(layout_.width, layout_.height);
}

void Frontend::attach(Form1& form) {
  queue_.form = &form;
}

void Frontend::start(Form1& form) {
  attach(form);
  form.Form_Load();
  if (!ended()) backend_invalidate();
}

int Frontend::ended() const {
  return queue_.stopped;
}

int Frontend::busy() const {
  return queue_.busy;
}

void Frontend::set_frame_ns(long long ns) {
  pacing_.frame_ns = ns;
}

const DisplayLayout& Frontend::layout() const {
  return layout_;
}

void Frontend::press(int button, int modifiers, double device_x, double device_y) {
  int cx = 0, cy = 0;  // a press in a gap between panes is no press
  if (ended() || button == 0 || !display_to_canvas(layout_, device_x, device_y, &cx, &cy)) return;
  if (cursor_.shown) cursor_show(0);  // the mouse is back: the cursor goes
  deliver(mouse_input(button, modifiers & (kModShift | kModCtrl | kModAlt),
                      static_cast<float>(cx * kTwipsPerPixel), static_cast<float>(cy * kTwipsPerPixel)));
}

void Frontend::menu(int item) {
  if (ended()) return;
  deliver(menu_input(item));
}

int Frontend::key(int key, int modifiers, int repeat, unsigned time_ms) {
  if (key <= kKeyNone || key >= kKeyCount || ended()) return 0;
  held_[key] = 1;
  if (!repeat) swallowed_[key] = 0;  // let go since, or the platform would repeat it
  // Alt pressed and let go with no other key between opens the menu bar.
  if (key != kKeyAlt) alt_alone_ = 0;
  if (key == kKeyAlt) {
    if (!repeat) alt_alone_ = (modifiers & ~kModAlt) == 0;
    return 0;
  }
  if (key_for_box(key, time_ms)) return 1;
  if (modifiers != 0) return 0;  // Shift+arrow and the like are no keys of the game
  switch (key) {
    case kKeyF10:
      if (!repeat) backend_open_menu_bar();
      return 1;
    case kKeyTab:
      return 0;
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
      // The first key only shows where the cursor is; a held arrow walks.
      if (cursor_.shown) cursor_move(cursor_, key);
      cursor_show(1);
      return 1;
    default:
      break;
  }
  // Enter and Space press, Escape and Backspace cancel: once per press,
  // and only at a cursor the player can see.
  if (repeat) return 1;
  if (!cursor_.shown) {
    cursor_show(1);
    return 1;
  }
  float x = 0, y = 0;
  cursor_point(cursor_, &x, &y);
  const int cancel = key == kKeyEscape || key == kKeyBackspace;
  deliver(mouse_input(cancel ? 右ボタン : 左ボタン, 0, x, y));
  return 1;
}

int Frontend::key_up(int key) {
  if (key <= kKeyNone || key >= kKeyCount) return 0;
  held_[key] = 0;
  swallowed_[key] = 0;
  if (key != kKeyAlt) return 0;
  const int alone = alt_alone_;
  alt_alone_ = 0;
  if (!alone || ended() || box_open_) return 0;
  backend_open_menu_bar();
  return 1;
}

int Frontend::key_for_box(int key, unsigned time_ms) {
  if (box_open_) {
    swallowed_[key] = 1;
    return 1;
  }
  if (swallowed_[key]) return 1;  // down since the box: its repeats too
  // Pressed while the box was still on the screen or just after it went,
  // though the platform hands it over only now.
  const int since = static_cast<int>(time_ms - box_closed_ms_);
  if (box_closed_ && since < kBoxQuietMs) {
    swallowed_[key] = 1;
    return 1;
  }
  return 0;
}

void Frontend::deliver(const Input& input) {
  // What the handlers drew after their last refresh shows once they return.
  if (input_deliver(queue_, input) && !ended()) backend_invalidate();
}

void Frontend::cursor_show(int shown) {
  if (shown && !cursor_.shown) {
    // On the selected piece, else the king, else the board's centre.
    cursor_ = Cursor();
    int column = 0, row = 0;
    if (queue_.form != nullptr && queue_.form->カーソル起点(&column, &row)) {
      cursor_.column = column;
      cursor_.row = row;
    }
  }
  cursor_.shown = shown;
  cursor_tell();
  backend_invalidate();
}

void Frontend::cursor_tell() const {
  if (!cursor_.shown || ended()) {
    backend_cursor(nullptr, 0, kCursorRgb[0], kCursorRgb[1], kCursorRgb[2]);
    return;
  }
  int rects[kCursorStrips * 4];
  const int count = cursor_strips(cursor_box(cursor_, figure_width_, figure_height_), layout_, rects);
  backend_cursor(rects, count, kCursorRgb[0], kCursorRgb[1], kCursorRgb[2]);
}

void Frontend::client_size(int device_width, int device_height) {
  if (layout_.panes) return;  // the panes lie inside the canvas
  const int width = canvas_span(device_width, factor_);
  const int height = canvas_span(device_height, factor_);
  if (width <= canvas_width_ && height <= canvas_height_) return;
  canvas_width_ = width > canvas_width_ ? width : canvas_width_;
  canvas_height_ = height > canvas_height_ ? height : canvas_height_;
  backend_canvas_size(canvas_width_, canvas_height_, fill_.r, fill_.g, fill_.b);
}

void Frontend::screen_changed() {
  ratio_ = backend_device_ratio();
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
  return display_layout(ratio_, window_width_, window_height_, work_width, work_height, bars);
}

void Frontend::place_window() {
  const DisplayLayout now = fitting_layout();
  const int moved = now.factor != factor_ || !same_panes(now, layout_);
  if (now.factor != factor_) {
    factor_ = now.factor;
    backend_show(factor_, whole_factor(factor_));
  }
  if (!same_panes(now, layout_)) show_panes(now);
  layout_ = now;
  if (moved && cursor_.shown) cursor_tell();
  backend_window_resize(layout_.width, layout_.height);
}

WindowRect Frontend::window_rect() {
  int left = 0, top = 0, width = 0, height = 0;
  backend_window_get(&left, &top, &width, &height);
  return {device_to_twips(top, factor_), device_to_twips(left, factor_),
          device_to_twips(width, factor_), device_to_twips(height, factor_)};
}

void Frontend::set_window_top(float twips) {
  int left = 0, top = 0, width = 0, height = 0;
  backend_window_get(&left, &top, &width, &height);
  backend_window_move(left, twips_to_device(twips, factor_));
}

void Frontend::set_window_left(float twips) {
  int left = 0, top = 0, width = 0, height = 0;
  backend_window_get(&left, &top, &width, &height);
  backend_window_move(twips_to_device(twips, factor_), top);
}

void Frontend::set_window_width(float twips) {
  window_width_ = twips > kTwipsPerPixel ? twips : static_cast<float>(kTwipsPerPixel);
  place_window();
}

void Frontend::set_window_height(float twips) {
  window_height_ = twips > kTwipsPerPixel ? twips : static_cast<float>(kTwipsPerPixel);
  place_window();
}

void Frontend::set_canvas_colour(Rgb colour) {
  fill_ = colour;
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
  bold_ = on != 0;
}

void Frontend::print_text(float x, float y, const std::string& text, float points, Rgb colour) {
  if (text.empty()) return;
  backend_text(to_px(x), to_px(y), text.c_str(), points_to_px(points), bold_, colour.r, colour.g,
               colour.b);
}

void Frontend::refresh() {
  if (ended()) return;
  // No events are handled while waiting: input waits for the handler.
  if (!backend_wait_frame()) {
    const long long wait = pacing_wait(pacing_, backend_clock_ns());
    if (wait > 0) backend_sleep_ns(wait);
  }
  pacing_.last_ns = backend_clock_ns();
  backend_present();
}

void Frontend::message_box(const std::string& prompt, const std::string& title) {
  if (ended()) return;
  // What the handler drew so far shows behind the box. A key that is down
  // now is no key for the game until it is let go.
  backend_present();
  for (int k = 0; k < kKeyCount; ++k)
    swallowed_[k] = swallowed_[k] || held_[k];
  box_open_ = 1;
  backend_message_box(prompt.c_str(), title.c_str());
  box_open_ = 0;
  box_closed_ = 1;
  box_closed_ms_ = backend_input_ms();
  pacing_.last_ns = -1;  // the time in the box is no frame to make up for
}

void Frontend::set_check(int item) {
  if (ended() || item < 1 || item > メニュー項目数) return;
  backend_check(item);
}

void Frontend::end_program() {
  if (ended()) return;
  queue_.stopped = 1;
  backend_end();
}

void Frontend::play_sound(const std::string& name) {
  if (ended() || name.empty()) return;
  // One sound at a time: a request while one plays is dropped.
  const long long now = backend_clock_ns();
  if (now < sound_until_ns_) return;
  const int ms = backend_sound_start(name.c_str());
  if (ms > 0) sound_until_ns_ = now + static_cast<long long>(ms) * 1'000'000;
}
