/*
 * Keeps handlers from nesting: the outermost input_deliver call runs its own input, then empties a
 * ring that calls made during a handler have filled. Those inner calls return at once with 0.
 */
#include "frontend/input_queue.h"

#include <string>

#include "frontend/backend.h"
#include "game/form1.h"

Input mouse_input(int button, int shift, float x, float y) {
  Input input;
  input.button = button;
  input.shift = shift;
  input.x = x;
  input.y = y;
  return input;
}

Input menu_input(int item) {
  Input input;
  input.menu_item = item;
  return input;
}

namespace {

void run(Form1& form, const Input& input) {
  if (input.menu_item != 0) {
    form.メニュー_Click(input.menu_item);
  } else {
    form.Form_MouseDown(input.button, input.shift, input.x, input.y);
  }
}

}  // namespace

int input_deliver(InputQueue& queue, const Input& input) {
  if (queue.stopped || queue.form == nullptr) return 0;
  if (queue.busy) {
    if (queue.count == kInputQueueSize) {
      ++queue.dropped;
      const std::string line =
          "komayuki: input queue full, " + std::to_string(queue.dropped) + " input(s) dropped";
      backend_log(line.c_str());
      return 0;
    }
    // The slot wraps round: first at 250 with 10 waiting gives 260 % 256, slot 4.
    queue.pending[(queue.first + queue.count) % kInputQueueSize] = input;
    ++queue.count;
    return 0;
  }
  queue.busy = 1;
  run(*queue.form, input);
  while (!queue.stopped && queue.count > 0) {
    // Copied out before its slot is freed, since the handler may queue new input there.
    const Input next = queue.pending[queue.first];
    queue.first = (queue.first + 1) % kInputQueueSize;
    --queue.count;
    run(*queue.form, next);
  }
  // Input still waiting after a stop is discarded here.
  queue.first = 0;
  queue.count = 0;
  queue.busy = 0;
  return 1;
}
