// The handlers of the window against a platform that does nothing: one
// move, one round start and one whole game.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/form1.h"
#include "puzzle/layouts.h"
#include "tests/support/recording_platform.h"
#include "tools/solve/solver.h"

namespace {

float 中央X(int c) {
  return static_cast<float>(-100 + 560 * c + 280);
}
float 中央Y(int r) {
  return static_cast<float>(-250 + 680 * r + 340);
}

void 押す(Form1& f, int c, int r) {
  f.Form_MouseDown(左ボタン, 0, 中央X(c), 中央Y(r));
}

// Round 1's silver goes to the goal and back: one move per iteration.
void BM_Move(benchmark::State& state) {
  NullPlatform p;
  Form1 f{p};
  f.Form_Load();
  f.ROUND1_Click();
  int forth = 1;
  for (auto _ : state) {
    if (forth) {
      押す(f, 4, 2);
      押す(f, 5, 1);
    } else {
      押す(f, 5, 1);
      押す(f, 4, 2);
    }
    forth = 1 - forth;
  }
  // After an odd number of iterations the silver stands on the goal.
  const int expected = forth ? f.盤.盤面[4][2] : f.盤.盤面[5][1];
  if (expected != GIN) state.SkipWithError("a move was refused");
}
BENCHMARK(BM_Move);

// A restart: closing transition, layout, opening transition, round display.
void BM_RoundStart(benchmark::State& state) {
  NullPlatform p;
  Form1 f{p};
  f.Form_Load();
  f.ROUND1_Click();
  for (auto _ : state)
    f.STOP_Click();
  benchmark::DoNotOptimize(f.盤);
}
BENCHMARK(BM_RoundStart);

// Start-up, then all seven rounds through presses along their shortest
// solutions (solved once, outside the timing).
void BM_WholeGame(benchmark::State& state) {
  std::vector<解答> solutions;
  for (int n = 1; n <= ラウンド数; ++n)
    solutions.push_back(ラウンド解答(n));
  NullPlatform p;
  long long moves = 0;
  for (auto _ : state) {
    Form1 f{p};
    f.Form_Load();
    f.ROUND1_Click();
    for (const 解答& a : solutions) {
      for (const 手& m : a.手順) {
        押す(f, m.元X, m.元Y);
        押す(f, m.先X, m.先Y);
        ++moves;
      }
    }
    if (f.ゲーム中 != 0 || f.盤.盤面[1][1] != OU) {
      state.SkipWithError("the game was not cleared");
      break;
    }
  }
  state.counters["moves"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
