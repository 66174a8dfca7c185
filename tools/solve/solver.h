// Shortest solutions, by a breadth-first search over the positions that the
// move rules reach from a start position.
#pragma once

#include <vector>

#include "puzzle/board.h"

struct 手 {
  int 駒;
  int 元X;
  int 元Y;
  int 先X;
  int 先Y;
};

struct 解答 {
  int 最小手数;          // -1 when OU can never reach the goal
  std::vector<手> 手順;  // one shortest solution, in playing order
  long long 局面数;      // distinct positions reachable from the start, the start included
};

// Solves round IN_ラウンド (1 to 7) from its starting position. Any other
// number gives {-1, {}, 0}.
解答 ラウンド解答(int IN_ラウンド);

// Solves the position on 盤, on the caller's thread. Pieces move within its
// region (有効桝) only; anything outside the region stays where it is. A
// position is packed into 64 bits (region cells × the bits that tell apart
// the codes found there). A board whose position does not fit, whose region
// holds a code that is no piece, or from which more than 上限 positions are
// reachable is not solved and gives {-1, {}, 0}. The largest round reaches
// under 800,000 positions.
// With 全数 = 0 the search stops at the first solution found: the solution
// is the same, but 局面数 then counts only the positions found so far, and
// 上限 only bounds those.
解答 盤解答(const 盤データ& 盤, long long 上限 = 1 << 23, int 全数 = 1);
