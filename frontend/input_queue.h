// Input that reaches the game while one of its handlers still runs waits
// here and is handled afterwards, in order: handlers run to completion and
// never re-enter one another. Every backend hands its presses and menu
// clicks to input_deliver.
#pragma once

class Form1;

// One mouse press or menu click.
struct Input {
  int menu_item = 0;  // 0: a mouse press
  int button = 0;
  int shift = 0;
  float x = 0;
  float y = 0;
};

// Far more than a player can click during one animation or box; what goes
// past it is counted on stderr, never dropped silently.
constexpr int kInputQueueSize = 256;

struct InputQueue {
  Form1* form = nullptr;
  int busy = 0;     // 1 while a handler runs
  int stopped = 0;  // 1 once the program is ending: nothing more runs
  Input pending[kInputQueueSize];
  int first = 0;  // ring buffer: the oldest waiting input
  int count = 0;
  long long dropped = 0;
};

Input mouse_input(int button, int shift, float x, float y);
Input menu_input(int item);

// Runs the input's handler and then whatever arrived meanwhile. Called
// while a handler runs (from a nested event loop, or from a page while the
// handler is suspended), it only queues the input and returns.
// Answers 1 when it ran the handlers, 0 when it queued or dropped.
int input_deliver(InputQueue& queue, const Input& input);
