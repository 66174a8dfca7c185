// The page's clock. The page never sleeps: backend_wait_frame suspends the
// handler until the browser has painted, so the core has nothing to sleep out.
#include <emscripten/emscripten.h>

#include "frontend/backend.h"

extern "C" {

long long backend_clock_ns() {
  return static_cast<long long>(emscripten_get_now() * 1e6);
}

void backend_sleep_ns(long long) {}

}  // extern "C"
