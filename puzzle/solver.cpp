#include "puzzle/solver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "puzzle/layouts.h"
#include "puzzle/rules.h"
#include "puzzle/status.h"

namespace {

constexpr int 最大桝数 = 64;
constexpr std::size_t 一括数 = 64;  // positions expanded before their successors are added

// How a position was first reached: the position it came from and the
// region cells the piece left and entered.
struct 経路 {
  int 親;
  uint8_t 元;
  uint8_t 先;
};

// A position is a 64-bit word with a few bits per region cell: the index of
// the cell's code in 種類, the codes found in the region at the start
// (KARA first). Moves never capture, so that list stays complete. Cells
// outside the region never change and are not stored.
struct 探索 {
  int 桝数 = 0;
  int 列[最大桝数] = {};
  int 行[最大桝数] = {};
  int 種類数 = 1;
  int 種類[16] = {KARA};
  int 幅 = 1;  // bits per cell
  uint64_t 桝マスク = 1;
  // For each cell e, the cells i from which some kind may reach e on a board
  // with the region emptied, and those kinds as bits of 種類; blocked paths
  // are left to the real test.
  int 候補数[最大桝数] = {};
  uint8_t 候補桝[最大桝数][最大桝数] = {};
  uint16_t 候補種類[最大桝数][最大桝数] = {};
  std::vector<uint64_t> 局面表;  // in the order found, so by distance from the start
  std::vector<経路> 由来;        // how each one was first reached
  int 空一つ = 0;                // 1: exactly one empty region cell, the source of the last move
  std::vector<uint64_t> 集合;    // open addressing over the positions; 0 marks a free slot
  int 零あり = 0;                // the position 0 is kept apart from the free slots
  盤データ 作業盤;
};

int 種類番号(const 探索& s, int 駒) {
  for (int k = 0; k < s.種類数; k++) {
    if (s.種類[k] == 駒) return k;
  }
  return -1;
}

uint64_t 散列(uint64_t p) {
  p ^= p >> 33;
  p *= 0xFF51AFD7ED558CCDull;
  p ^= p >> 33;
  p *= 0xC4CEB9FE1A85EC53ull;
  return p ^ (p >> 33);
}

int 桝の種類(const 探索& s, uint64_t p, int i) {
  return static_cast<int>((p >> (s.幅 * i)) & s.桝マスク);
}

uint64_t 種類設定(const 探索& s, uint64_t p, int i, int k) {
  const int shift = s.幅 * i;
  return (p & ~(s.桝マスク << shift)) | (static_cast<uint64_t>(k) << shift);
}

void 復号(探索& s, uint64_t p) {
  for (int i = 0; i < s.桝数; i++)
    s.作業盤.盤面[s.列[i]][s.行[i]] = s.種類[桝の種類(s, p, i)];
}

void 集合拡張(探索& s) {
  std::vector<uint64_t> 新(s.集合.size() * 2, 0);
  const uint64_t mask = 新.size() - 1;
  for (uint64_t p : s.集合) {
    if (p == 0) continue;
    uint64_t slot = 散列(p) & mask;
    while (新[slot] != 0)
      slot = (slot + 1) & mask;
    新[slot] = p;
  }
  s.集合.swap(新);
}

// A successor waiting to be added: its position and hash, the move that led
// to it, and 1 in 終点 when OU stands on the goal in it.
struct 後続 {
  uint64_t 局面;
  uint64_t 散列値;
  経路 由来;
  int 終点;
};

// Adds w to the positions found; 1 when it was new. The set has room.
int 登録(探索& s, const 後続& w) {
  if (w.局面 == 0) {
    if (s.零あり == 1) return 0;
    s.零あり = 1;
  } else {
    const uint64_t mask = s.集合.size() - 1;
    uint64_t slot = w.散列値 & mask;
    while (s.集合[slot] != 0) {
      if (s.集合[slot] == w.局面) return 0;
      slot = (slot + 1) & mask;
    }
    s.集合[slot] = w.局面;
  }
  s.局面表.push_back(w.局面);
  s.由来.push_back(w.由来);
  return 1;
}

// Every legal move from position n, through the rule functions on the
// decoded board. 終点を見る: whether the goal test is still wanted.
void 展開(探索& s, std::size_t n, int 終点を見る, std::vector<後続>& 待ち) {
  const uint64_t p = s.局面表[n];
  復号(s, p);
  const int 一つ = s.空一つ == 1 && n > 0 ? 1 : 0;
  for (int e = 一つ == 1 ? s.由来[n].元 : 0; e < s.桝数; e++) {
    if (一つ == 0 && 桝の種類(s, p, e) != 0) continue;
    const int ex = s.列[e];
    const int ey = s.行[e];
    for (int j = 0; j < s.候補数[e]; j++) {
      const int i = s.候補桝[e][j];
      const int k = 桝の種類(s, p, i);
      if ((s.候補種類[e][j] >> k & 1) == 0) continue;
      const int x = s.列[i];
      const int y = s.行[i];
      const int 駒 = s.種類[k];
      if (移動チェック(s.作業盤, x, y, ex, ey, 駒) == 0) continue;
      盤面更新(s.作業盤, x, y, ex, ey, 駒);
      // The two cells the update changed, read back from the board.
      uint64_t q = 種類設定(s, p, i, 種類番号(s, s.作業盤.盤面[x][y]));
      q = 種類設定(s, q, e, 種類番号(s, s.作業盤.盤面[ex][ey]));
      const int 終点 = 終点を見る == 1 ? 終了チェック(s.作業盤) : 0;
      待ち.push_back(
          後続{q, 散列(q),
               経路{static_cast<int>(n), static_cast<uint8_t>(i), static_cast<uint8_t>(e)}, 終点});
      盤面更新(s.作業盤, ex, ey, x, y, 駒);
    }
    if (一つ == 1) break;
  }
}

// Region cells, the kinds in them and the bits per cell; 0 when the position
// does not fit in 64 bits.
int 準備(探索& s, const 盤データ& 盤) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.有効桝[c][r] == 0) continue;
      const int 駒 = 盤.盤面[c][r];
      if (駒 != KARA && 駒 != HU && 駒 != KYOU && 駒 != KEI && 駒 != GIN && 駒 != KIN &&
          駒 != KAKU && 駒 != SYA && 駒 != OU) {
        return 0;
      }
      if (s.桝数 == 最大桝数) return 0;
      if (種類番号(s, 駒) < 0) s.種類[s.種類数++] = 駒;
      s.列[s.桝数] = c;
      s.行[s.桝数] = r;
      s.桝数++;
    }
  }
  while ((1 << s.幅) < s.種類数)
    s.幅++;
  if (s.幅 * s.桝数 > 64) return 0;
  s.桝マスク = (uint64_t{1} << s.幅) - 1;

  s.作業盤 = 盤;
  for (int i = 0; i < s.桝数; i++)
    s.作業盤.盤面[s.列[i]][s.行[i]] = KARA;
  for (int e = 0; e < s.桝数; e++) {
    for (int i = 0; i < s.桝数; i++) {
      int kinds = 0;
      for (int k = 1; k < s.種類数; k++) {
        if (移動チェック(s.作業盤, s.列[i], s.行[i], s.列[e], s.行[e], s.種類[k]) == 1) {
          kinds |= 1 << k;
        }
      }
      if (kinds == 0) continue;
      s.候補桝[e][s.候補数[e]] = static_cast<uint8_t>(i);
      s.候補種類[e][s.候補数[e]] = static_cast<uint16_t>(kinds);
      s.候補数[e]++;
    }
  }
  s.作業盤 = 盤;
  return 1;
}

}  // namespace

解答 盤解答(const 盤データ& 盤, long long 上限) {
  解答 答 = {-1, {}, 0};
  探索 s;
  if (準備(s, 盤) == 0) return 答;

  uint64_t 始 = 0;
  for (int i = 0; i < s.桝数; i++)
    始 = 種類設定(s, 始, i, 種類番号(s, 盤.盤面[s.列[i]][s.行[i]]));
  s.集合.assign(1 << 12, 0);
  登録(s, 後続{始, 散列(始), 経路{-1, 0, 0}, 0});
  int 空数 = 0;
  for (int i = 0; i < s.桝数; i++)
    空数 += 桝の種類(s, 始, i) == 0 ? 1 : 0;
  s.空一つ = 空数 == 1 ? 1 : 0;
  int 終点局面 = 終了チェック(s.作業盤) == 1 ? 0 : -1;

  // Breadth first: positions are numbered by their distance from the start,
  // so the first one found with OU on the goal is a nearest one. The
  // successors of a batch of positions are gathered first and their slots
  // prefetched, which hides most of the set's memory latency; they are then
  // added in the same order as one by one.
  std::vector<後続> 待ち;
  std::size_t n = 0;
  while (n < s.局面表.size()) {
    const std::size_t 終 = std::min(s.局面表.size(), n + 一括数);
    待ち.clear();
    for (; n < 終; n++)
      展開(s, n, 終点局面 < 0 ? 1 : 0, 待ち);
    while ((s.局面表.size() + 待ち.size()) * 2 > s.集合.size())
      集合拡張(s);
    const uint64_t mask = s.集合.size() - 1;
    for (const 後続& w : 待ち)
      __builtin_prefetch(&s.集合[w.散列値 & mask]);
    for (const 後続& w : 待ち) {
      if (登録(s, w) == 1 && 終点局面 < 0 && w.終点 == 1) {
        終点局面 = static_cast<int>(s.局面表.size()) - 1;
      }
    }
    if (static_cast<long long>(s.局面表.size()) > 上限) return 答;
  }

  答.局面数 = static_cast<long long>(s.局面表.size());
  if (終点局面 < 0) return 答;
  std::vector<int> 道;
  for (int n = 終点局面; n > 0; n = s.由来[n].親)
    道.push_back(n);
  for (int j = static_cast<int>(道.size()) - 1; j >= 0; j--) {
    const int n = 道[j];
    const int 元 = s.由来[n].元;
    const int 先 = s.由来[n].先;
    答.手順.push_back(
        手{s.種類[桝の種類(s, s.局面表[n], 先)], s.列[元], s.行[元], s.列[先], s.行[先]});
  }
  答.最小手数 = static_cast<int>(答.手順.size());
  return 答;
}

解答 ラウンド解答(int IN_ラウンド) {
  if (IN_ラウンド < 1 || IN_ラウンド > ラウンド数) return 解答{-1, {}, 0};
  盤データ 盤;
  画面設定(盤, IN_ラウンド);
  return 盤解答(盤);
}
