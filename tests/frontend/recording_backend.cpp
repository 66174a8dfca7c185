/*
 * Stands in for a real window by answering the core's questions from one global record and storing
 * its requests there. Drawing, showing, sleeping and message boxes also become text lines in a
 * single list, so tests can check their order through recorded_calls. Nothing here resets the
 * record: a test assigns a fresh one, then sets the answers before the core asks for them.
 */
#include "tests/frontend/recording_backend.h"

#include <cstdio>
#include <string>

#include "frontend/backend.h"

RecordedBackend recorded;

namespace {

void note(const std::string& line) {
  recorded.calls.push_back(line);
}

std::string rgb(int r, int g, int b) {
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b);
}

}  // namespace

std::vector<std::string> recorded_calls(const std::string& kind) {
  std::vector<std::string> found;
  for (const std::string& c : recorded.calls) {
    // The kind must be the whole start of the line: a bare "present" matches by equality, a line
    // with arguments needs the space after its kind. So "box" finds "box 1 2 3 4 0,0,0" but not a
    // "msgbox" line.
    if (c == kind || c.rfind(kind + " ", 0) == 0) found.push_back(c);
  }
  return found;
}

extern "C" {

double backend_device_ratio() { return recorded.ratio; }
void backend_work_area(int* width, int* height) {
  *width = recorded.work_width;
  *height = recorded.work_height;
}
void backend_window_get(int* left, int* top, int* width, int* height) {
  *left = recorded.left;
  *top = recorded.top;
  *width = recorded.width;
  *height = recorded.height;
}
void backend_window_move(int left, int top) {
  recorded.left = left;
  recorded.top = top;
}
void backend_window_resize(int width, int height) {
  recorded.width = width;
  recorded.height = height;
}
void backend_show(double factor, int crisp) {
  recorded.factor = factor;
  recorded.crisp = crisp;
  note("factor " + std::to_string(factor) + (crisp ? " crisp" : " smooth"));
}
void backend_cursor(const int* rects, int count, int r, int g, int b) {
  // Copies four ints for each rectangle, so the record does not depend on the caller's array. A
  // count of 0 leaves it empty, which means no cursor.
  recorded.cursor.assign(rects, rects + count * 4);
  note("cursor " + std::to_string(count) + " " + rgb(r, g, b));
}
void backend_bars(int* above, int* beside) {
  *above = recorded.bars_above;
  *beside = recorded.bars_beside;
}
void backend_show_panes(int count, int bars_beside, const double* panes) {
  std::string line = "panes";
  for (int n : {count, bars_beside}) line.append(" ").append(std::to_string(n));
  for (int i = 0; i < count * kPaneNumbers; ++i) line.append(" ").append(std::to_string(panes[i]));
  note(line);
}
void backend_font_faces(const char* const* faces, int count) {
  for (int i = 0; i < count; ++i)
    recorded.faces.push_back(faces[i]);
}
void backend_canvas_size(int width, int height, int r, int g, int b) {
  recorded.canvas_width = width;
  recorded.canvas_height = height;
  note("canvas " + std::to_string(width) + " " + std::to_string(height) + " " + rgb(r, g, b));
}
void backend_fill(int r, int g, int b) { note("fill " + rgb(r, g, b)); }
void backend_picture(int id, int width, int height, const unsigned char*) {
  ++recorded.pictures;
  // A picture with an id outside 0 to 63 is still counted, but its size is dropped to stay inside
  // the arrays.
  if (id >= 0 && id < 64) {
    recorded.picture_widths[id] = width;
    recorded.picture_heights[id] = height;
  }
}
void backend_paint(int id, int x, int y) {
  note("paint " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y));
}
void backend_box(int left, int top, int right, int bottom, int r, int g, int b) {
  note("box " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) +
       " " + std::to_string(bottom) + " " + rgb(r, g, b));
}
void backend_text(int x, int y, const char* text, int pixels, int bold, int r, int g, int b) {
  note("text " + std::to_string(x) + " " + std::to_string(y) + " " + text + " " +
       std::to_string(pixels) + " " + std::to_string(bold) + " " + rgb(r, g, b));
}
long long backend_clock_ns() { return recorded.now_ns; }
void backend_sleep_ns(long long ns) {
  recorded.slept_ns += ns;
  // Moves the clock on instead of waiting: a sleep of 5 ns at 100 makes backend_clock_ns answer
  // 105. The key events' clock, input_ms, is separate and stays put.
  recorded.now_ns += ns;
  note("sleep " + std::to_string(ns));
}
int backend_wait_frame() { return recorded.waits_for_display; }
void backend_present() { note("present"); }
void backend_invalidate() { note("invalidate"); }
void backend_menu_item(int item, const char* caption, int parent, int has_submenu) {
  recorded.menu.push_back(std::to_string(item) + " " + std::to_string(parent) + " " +
                          std::to_string(has_submenu) + " " + caption);
}
void backend_check(int item) { note("check " + std::to_string(item)); }
void backend_message_box(const char* prompt, const char* title) {
  note(std::string("msgbox ") + title + " / " + prompt);
  // Runs while the core is still inside its call, with the box already noted, so a test can send
  // keys to an open box.
  if (recorded.on_box) recorded.on_box();
}
int backend_sound_start(const char* name) {
  const auto found = recorded.sound_ms.find(name);
  // A name without an entry is silent: it answers 0 and is not listed among the started sounds.
  if (found == recorded.sound_ms.end()) return 0;
  recorded.sounds.push_back(name);
  return found->second;
}
void backend_open_menu_bar() { note("menu bar"); }
unsigned backend_input_ms() { return recorded.input_ms; }
void backend_end() {
  ++recorded.ends;
  note("end");
}
void backend_log(const char* line) {
  std::fputs(line, stderr);
  std::fputc('\n', stderr);
}

}  // extern "C"
