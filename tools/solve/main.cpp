// komayuki-solve: the fewest moves of each round, one shortest solution and
// the number of positions reachable from the round's start.
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/layouts.h"
#include "puzzle/names.h"
#include "tools/solve/solver.h"

namespace {

const char* const 使い方 =
    "usage: komayuki-solve [ROUND]\n"
    "Solves round ROUND (1 to 7), or all seven rounds when none is given, and\n"
    "prints the fewest moves, one shortest solution and the number of distinct\n"
    "positions reachable from the round's start.\n";

// The target as the board's labels read it: column c carries 10 - c.
std::string 棋譜(const 手& m) {
  static const char* const 数字[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  static const char* const 漢数字[10] = {"〇", "一", "二", "三", "四",
                                         "五", "六", "七", "八", "九"};
  return std::string(数字[10 - m.先X]) + 漢数字[m.先Y] + 駒の名札(m.駒)->漢字;
}

void 表示(int ラウンド, const 解答& 答) {
  if (答.最小手数 < 0) {
    std::printf("Round %d: no solution, %lld positions reachable\n", ラウンド, 答.局面数);
    return;
  }
  std::printf("Round %d: %d moves, %lld positions reachable\n", ラウンド, 答.最小手数, 答.局面数);
  for (size_t k = 0; k < 答.手順.size(); k++) {
    const 手& m = 答.手順[k];
    std::printf("  %2zu. %-4s (%d, %d) -> (%d, %d)  %s\n", k + 1, 駒の名札(m.駒)->名, m.元X, m.元Y,
                m.先X, m.先Y, 棋譜(m).c_str());
  }
}

// The round named by text: 1 to 7, or 0 when it names none.
int ラウンド番号(const char* text) {
  const size_t n = std::strlen(text);
  if (n == 0 || n > 3) return 0;
  int v = 0;
  for (size_t i = 0; i < n; i++) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
  }
  return v >= 1 && v <= ラウンド数 ? v : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    // The rounds are independent. Rounds 5 and 6 reach by far the most
    // positions (793,189 and 495,695; round 2 comes next with 55,046): each
    // is solved on a thread of its own while this one solves the other five.
    // The answers are printed in round order once all are in.
    std::vector<解答> 答(ラウンド数);
    std::thread 五([&答]() { 答[4] = ラウンド解答(5); });
    std::thread 六([&答]() { 答[5] = ラウンド解答(6); });
    for (int n : {1, 2, 3, 4, 7})
      答[n - 1] = ラウンド解答(n);
    五.join();
    六.join();
    for (int n = 1; n <= ラウンド数; n++)
      表示(n, 答[n - 1]);
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "komayuki-solve: expected at most one round number (1 to 7)\n");
    return 2;
  }
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(使い方, stdout);
    return 0;
  }
  const int ラウンド = ラウンド番号(argv[1]);
  if (ラウンド == 0) {
    std::fprintf(stderr, "komayuki-solve: '%s' is not a round number from 1 to 7\n", argv[1]);
    return 2;
  }
  表示(ラウンド, ラウンド解答(ラウンド));
  return 0;
}
