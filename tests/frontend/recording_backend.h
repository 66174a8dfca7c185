// A backend that records what the core asks of it, on a screen and a clock
// that the tests set, for tests of the frontend core without a window.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

struct RecordedBackend {
  // The screen, as the test sets it.
  double ratio = 1;
  int work_width = 1920;
  int work_height = 1080;
  int waits_for_display = 0;  // what backend_wait_frame answers
  int bars_above = 0;  // what backend_bars answers: 0, 0 for the one window
  int bars_beside = 0;

  // What the core made of it.
  int left = 0, top = 0, width = 0, height = 0;  // the window, device pixels
  double factor = 0;
  int crisp = 0;
  std::vector<int> cursor;  // device rectangles, four ints each; empty: none
  int canvas_width = 0, canvas_height = 0;
  int pictures = 0;        // pictures defined
  int picture_widths[64] = {};
  int picture_heights[64] = {};
  std::vector<std::string> calls;  // drawing and showing, one line each
  std::vector<std::string> menu;   // "item parent has_submenu caption"
  std::vector<std::string> faces;
  std::vector<std::string> sounds;  // the names started
  std::map<std::string, int> sound_ms;  // how long a name plays; absent: silent
  int ends = 0;

  // The clock: sleeping moves it on.
  long long now_ns = 0;
  long long slept_ns = 0;
  unsigned input_ms = 0;  // the key events' clock, as the test sets it

  std::function<void()> on_box;  // runs inside a message box
};

extern RecordedBackend recorded;

// The calls of one kind ("paint", "box", "present", ...).
std::vector<std::string> recorded_calls(const std::string& kind);
