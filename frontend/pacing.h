// The pace of the canvas refreshes: one display frame from the start of
// one refresh to the start of the next, so that every frame of an
// animation is seen and the drawing's own time is part of its frame.
#pragma once

struct Pacing {
  long long frame_ns = 16'666'667;  // 60 frames a second
  long long last_ns = -1;           // the last refresh; -1: none to wait after
};

// How long to wait at `now_ns` before the next frame may show; 0 when it
// may show at once (the first frame, after a box, or a late one).
inline long long pacing_wait(const Pacing& pacing, long long now_ns) {
  if (pacing.last_ns < 0) return 0;
  const long long left = pacing.frame_ns - (now_ns - pacing.last_ns);
  if (left <= 0 || left > pacing.frame_ns) return 0;  // late, or a clock that went back
  return left;
}
