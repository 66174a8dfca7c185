/*
 * Turns each drawing, window, message or sound call into one entry appended to a shared log, so a
 * test can run the game without a screen and compare what it did. The window setters also update
 * the stored rectangle, which later position queries read back. Tests read the log as filtered
 * entries, as counts or as text lines, and the order of entries is the order of the calls.
 */
#include "tests/support/recording_platform.h"

#include <sstream>

namespace {

// Default stream formatting keeps six significant digits: 6620 gives "6620", but 1234567 gives
// "1.23457e+06". Expected lines built from integers match only while whole values stay below a
// million.
std::string num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string rgb(Rgb c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

}  // namespace

// The op decides which fields are printed; fields the call did not set stay out. A frame around
// cell (1, 1) in green reads "box 460 430 1020 1110 0,128,0".
std::string Call::str() const {
  if (op == "paint") return op + " " + pic::name(picture) + " " + num(x1) + " " + num(y1);
  if (op == "box") {
    return op + " " + num(x1) + " " + num(y1) + " " + num(x2) + " " + num(y2) + " " + rgb(colour);
  }
  if (op == "text") {
    return op + " " + num(x1) + " " + num(y1) + " \"" + text + "\" " + num(points) + " " +
           rgb(colour);
  }
  if (op == "canvas") return op + " " + rgb(colour);
  if (op == "msgbox") return op + " \"" + text + "\" \"" + title + "\"";
  if (op == "sound") return op + " " + text;
  if (op == "check" || op == "bold") return op + " " + std::to_string(number);
  // All four window setters keep their value in x1, so one prefix test serves them.
  if (op.rfind("rect_", 0) == 0) return op + " " + num(x1);
  // "refresh" and "end" carry no arguments; the bare word is what splits the lines into frames.
  return op;
}

WindowRect RecordingPlatform::window_rect() {
  return rect;
}

void RecordingPlatform::set_window_top(float twips) {
  rect.top = twips;
  Call& c = log.emplace_back();
  c.op = "rect_top";
  c.x1 = twips;
}
void RecordingPlatform::set_window_left(float twips) {
  rect.left = twips;
  Call& c = log.emplace_back();
  c.op = "rect_left";
  c.x1 = twips;
}
void RecordingPlatform::set_window_width(float twips) {
  rect.width = twips;
  Call& c = log.emplace_back();
  c.op = "rect_width";
  c.x1 = twips;
}
void RecordingPlatform::set_window_height(float twips) {
  rect.height = twips;
  Call& c = log.emplace_back();
  c.op = "rect_height";
  c.x1 = twips;
}
void RecordingPlatform::set_canvas_colour(Rgb colour) {
  Call& c = log.emplace_back();
  c.op = "canvas";
  c.colour = colour;
}
void RecordingPlatform::paint_picture(pic::Id picture, float x, float y) {
  Call& c = log.emplace_back();
  c.op = "paint";
  c.picture = picture;
  c.x1 = x;
  c.y1 = y;
}
void RecordingPlatform::draw_box(float x1, float y1, float x2, float y2, Rgb colour) {
  Call& c = log.emplace_back();
  c.op = "box";
  c.x1 = x1;
  c.y1 = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.colour = colour;
}
void RecordingPlatform::set_font_bold(int bold) {
  Call& c = log.emplace_back();
  c.op = "bold";
  c.number = bold;
}
void RecordingPlatform::print_text(float x, float y, const std::string& text, float points,
                                   Rgb colour) {
  Call& c = log.emplace_back();
  c.op = "text";
  c.x1 = x;
  c.y1 = y;
  c.colour = colour;
  c.points = points;
  c.text = text;
}
void RecordingPlatform::refresh() {
  Call& c = log.emplace_back();
  c.op = "refresh";
}
void RecordingPlatform::message_box(const std::string& prompt, const std::string& title) {
  Call& c = log.emplace_back();
  c.op = "msgbox";
  c.text = prompt;
  c.title = title;
}
void RecordingPlatform::set_check(int item) {
  Call& c = log.emplace_back();
  c.op = "check";
  c.number = item;
}
// Only logs and returns, so the caller's code after it still runs.
void RecordingPlatform::end_program() {
  Call& c = log.emplace_back();
  c.op = "end";
}
void RecordingPlatform::play_sound(const std::string& name) {
  Call& c = log.emplace_back();
  c.op = "sound";
  c.text = name;
}

// Returns copies, which stay valid after clear(). The op must match exactly: "rect_top", not
// "rect_".
std::vector<Call> RecordingPlatform::only(const std::string& op) const {
  std::vector<Call> out;
  for (const Call& c : log) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}

int RecordingPlatform::count(const std::string& op) const {
  return static_cast<int>(only(op).size());
}

std::vector<std::string> RecordingPlatform::lines() const {
  std::vector<std::string> out;
  for (const Call& c : log)
    out.push_back(c.str());
  return out;
}
