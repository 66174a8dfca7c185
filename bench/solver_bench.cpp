// The solver over the seven rounds: time per solve and positions searched per second,
// for the whole reachable count and for the shortest solutions alone (the search
// stopping at the first solution).
#include <benchmark/benchmark.h>

#include "puzzle/layouts.h"
#include "tools/solve/solver.h"

namespace {

void BM_AllRounds(benchmark::State& state) {
  long long 局面 = 0;
  for (auto _ : state) {
    // One iteration solves the whole set, so the reported time is the sum over the rounds, not a
    // mean per round.
    for (int n = 1; n <= ラウンド数; n++) {
      const 解答 答 = ラウンド解答(n);
      // Using the result keeps the compiler from dropping the solve as dead work.
      benchmark::DoNotOptimize(答.最小手数);
      局面 += 答.局面数;
    }
  }
  // The count runs over all iterations; kIsRate divides it by the measured time, which gives
  // positions per second.
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(局面), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllRounds)->Unit(benchmark::kMillisecond);

void BM_AllRoundsShortestOnly(benchmark::State& state) {
  // The boards are laid out before the timed loop, so their set-up is not counted. Rounds are
  // numbered from 1, hence the n - 1.
  盤データ 盤[ラウンド数];
  for (int n = 1; n <= ラウンド数; n++)
    画面設定(盤[n - 1], n);
  long long 局面 = 0;
  for (auto _ : state) {
    for (const 盤データ& b : 盤) {
      const 解答 答 = 盤解答(b, 1 << 23, 0);
      benchmark::DoNotOptimize(答.最小手数);
      局面 += 答.局面数;
    }
  }
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(局面), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AllRoundsShortestOnly)->Unit(benchmark::kMillisecond);

void BM_Round(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  long long 局面 = 0;
  for (auto _ : state) {
    const 解答 答 = ラウンド解答(n);
    benchmark::DoNotOptimize(答.最小手数);
    局面 += 答.局面数;
  }
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(局面), benchmark::Counter::kIsRate);
}
// DenseRange includes both ends and steps by one, so each round gets its own result and range(0)
// is its number.
BENCHMARK(BM_Round)->DenseRange(1, ラウンド数)->Unit(benchmark::kMillisecond);

void BM_RoundShortestOnly(benchmark::State& state) {
  盤データ 盤;
  画面設定(盤, static_cast<int>(state.range(0)));
  long long 局面 = 0;
  for (auto _ : state) {
    const 解答 答 = 盤解答(盤, 1 << 23, 0);
    benchmark::DoNotOptimize(答.最小手数);
    局面 += 答.局面数;
  }
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(局面), benchmark::Counter::kIsRate);
}
// The same arguments as BM_Round, so the two can be compared round by round.
BENCHMARK(BM_RoundShortestOnly)->DenseRange(1, ラウンド数)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
