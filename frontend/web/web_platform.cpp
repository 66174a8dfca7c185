/*
 * Turns the game's drawing and window calls into calls on the page. The constructor hands the
 * decoded pictures over once under their ids, then sets up the canvas, background and frame, so a
 * later paint sends an id and a position but no pixels. Window setters store twips in `wanted` and
 * send the frame in pixels when a size changes. Once `ended` is set, refreshes, boxes, menu marks
 * and sounds return at once, while drawing and window setters still run.
 */
#include "frontend/web/web_platform.h"

#include <algorithm>
#include <vector>

#include "assets/bmp.h"
#include "assets/embedded.h"
#include "shell/twips.h"
#include "frontend/web/page_calls.h"

namespace {

// The window's own background picture, painted beneath everything.
constexpr int kBackgroundId = pic::COUNT;

// Hands one embedded BMP to the page as RGBA pixels; a missing or broken
// file is not handed over and paints nothing.
void define_picture(int id, 埋込データ file) {
  if (file.data == nullptr) return;
  Rgb画像 image;
  if (!bmp_読込(file.data, file.size, &image)) return;
  // Four bytes a pixel: a 2 by 3 picture takes 24. Rgb画像 carries no alpha, so the loop below
  // writes 255, fully opaque.
  std::vector<unsigned char> rgba(static_cast<size_t>(image.幅) * image.高さ * 4);
  for (size_t i = 0; i < image.画素.size(); ++i) {
    rgba[i * 4] = image.画素[i].r;
    rgba[i * 4 + 1] = image.画素[i].g;
    rgba[i * 4 + 2] = image.画素[i].b;
    rgba[i * 4 + 3] = 255;
  }
  komayuki_picture(id, image.幅, image.高さ, rgba.data());
}

}  // namespace

WebPlatform::WebPlatform() {
  wanted = {0, 0, static_cast<float>(kOuterWidthPx * kTwipsPerPixel),
            static_cast<float>(kOuterHeightPx * kTwipsPerPixel)};
  for (int id = 0; id < pic::COUNT; ++id)
    define_picture(id, 埋込_絵(static_cast<pic::Id>(id)));
  // The background's id is pic::COUNT, one past the game's pictures, so the range check in
  // paint_picture keeps the game from painting it.
  define_picture(kBackgroundId, 埋込_背景());
  komayuki_canvas_init(kOuterWidthPx, kOuterHeightPx);
  komayuki_paint(kBackgroundId, 0, 0);
  komayuki_frame(kOuterWidthPx, kOuterHeightPx);
}

// A page has no screen position to honour: the frame stays centred, and the
// rectangle reads back what the game set.
WindowRect WebPlatform::window_rect() {
  return wanted;
}

void WebPlatform::set_window_top(float twips) {
  wanted.top = twips;
}

void WebPlatform::set_window_left(float twips) {
  wanted.left = twips;
}

void WebPlatform::set_window_width(float twips) {
  wanted.width = twips;
  // The frame call takes both sides, so the stored height goes along. A side that rounds to
  // nothing is sent as 1: 7 twips give 0 pixels, then 1, while `wanted` keeps the 7.
  komayuki_frame(std::max(to_px(wanted.width), 1), std::max(to_px(wanted.height), 1));
}

void WebPlatform::set_window_height(float twips) {
  wanted.height = twips;
  komayuki_frame(std::max(to_px(wanted.width), 1), std::max(to_px(wanted.height), 1));
}

void WebPlatform::set_canvas_colour(Rgb colour) {
  komayuki_fill(colour.r, colour.g, colour.b);
}

void WebPlatform::paint_picture(pic::Id picture, float x, float y) {
  if (picture < 0 || picture >= pic::COUNT) return;
  komayuki_paint(picture, to_px(x), to_px(y));
}

void WebPlatform::draw_box(float x1, float y1, float x2, float y2, Rgb colour) {
  // box_px sorts the corners: x from 150 to 15 twips gives left 1 and right 10.
  const PixelBox box = box_px(x1, y1, x2, y2);
  komayuki_box(box.left, box.top, box.right, box.bottom, colour.r, colour.g, colour.b);
}

void WebPlatform::set_font_bold(int on) {
  bold = on != 0;
}

void WebPlatform::print_text(float x, float y, const std::string& text, float points, Rgb colour) {
  if (text.empty()) return;
  // 9 points are 180 twips, so 12 pixels.
  komayuki_text(to_px(x), to_px(y), text.c_str(), points_to_px(points), bold, colour.r, colour.g,
                colour.b);
}

void WebPlatform::refresh() {
  if (ended) return;
  komayuki_refresh();
}

void WebPlatform::message_box(const std::string& prompt, const std::string& title) {
  if (ended) return;
  komayuki_message_box(prompt.c_str(), title.c_str());
}

void WebPlatform::set_check(int item) {
  if (ended) return;
  komayuki_check(item);
}

void WebPlatform::end_program() {
  if (ended) return;
  // Set before the page is called, so a repeated call returns above and komayuki_end runs once.
  ended = 1;
  input.stopped = 1;
  komayuki_end();
}

void WebPlatform::play_sound(const std::string& name) {
  if (ended) return;
  komayuki_sound(name.c_str());
}
