#include "tools/solve/solver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle/layouts.h"
#include "puzzle/names.h"
#include "puzzle/rules.h"
#include "puzzle/status.h"

namespace {

constexpr int 最大桝数 = 64;
constexpr int 最大種類数 = 16;
constexpr uint64_t 表上限 = uint64_t{1} << 28;  // the largest key space kept as a bit array

// A position found: its packed form (32 bits when the region's fields fit,
// else 64), its key (bit-array keys are below 2^28; a hash-set key is the
// packed form itself) and the position it was first reached from. Twelve
// or sixteen bytes: the table is the search's memory.
template <class 局面型>
struct 節 {
  局面型 局面;
  uint32_t 鍵;
  int32_t 親;
};

// A position is packed into a 64-bit word with a few bits per region cell:
// the index of the cell's code in 種類, the codes found in the region at the
// start (KARA first). Moves never capture, so that list stays complete and
// each kind keeps its number of pieces. Cells outside the region never
// change and are not stored.
//
// The key numbers a position densely, so that the positions seen can be a
// bit array: each kind but the most numerous one (詰め, whose cells are the
// rest) contributes the colex rank of its set of cells, a number below
// C(cells, pieces), in a mixed radix. A move changes the ranks of the moving
// kind and of KARA only. When the key space is too large for a bit array,
// the packed word is the key and the positions seen are a hash set.
struct 探索 {
  int 桝数 = 0;
  int 列[最大桝数] = {};
  int 行[最大桝数] = {};
  int 種類数 = 1;
  int 種類[最大種類数] = {KARA};
  int 個数[最大種類数] = {};
  int 番号[OU + 1] = {};  // the index in 種類 of each code found (OU is the largest)
  int 幅 = 1;             // bits per cell
  uint64_t 桝マスク = 1;
  uint64_t 下位 = 0;                           // the lowest bit of every cell's field
  uint64_t 一色[最大種類数] = {};              // every cell's field holding kind k
  int 桝番号[64] = {};                         // the cell whose field starts at a bit
  uint64_t 重み[最大種類数] = {};              // radix weight of each kind's rank; 0 for 詰め
  uint64_t 位置組合せ[64][最大桝数 + 1] = {};  // C(the cell at a field's lowest bit, k)
  int 散列式 = 0;                              // 1: keys are packed words, 既知 is a hash set
  uint64_t 鍵数 = 0;                           // the number of keys of a bit array
  // For each cell e and kind k, the cells from which k may reach e on a
  // board with the region emptied, as the lowest bits of their fields;
  // blocked paths are left to the real test.
  uint64_t 候補集合[最大桝数][最大種類数] = {};
  std::vector<uint64_t> 既知;  // one bit per key, or open addressing (0 marks a free slot)
  std::size_t 既知数 = 0;      // keys in the hash set
  int 零あり = 0;              // the hash set's key 0 is kept apart from the free slots
  盤データ 作業盤;
};

// Sets of region cells are kept as the lowest bits of the cells' fields in
// a packed word. The cells of kind k in position p: the fields equal to k.
inline uint64_t 同種(const 探索& s, uint64_t p, int k) {
  const uint64_t x = p ^ s.一色[k];
  uint64_t t = x;
  for (int b = 1; b < s.幅; b++)
    t |= x >> b;
  return ~t & s.下位;
}

// The colex rank of a set of cells: the sum of C(cell, j + 1) over its cells
// in increasing order, j counting from 0.
uint64_t 組番号(const 探索& s, uint64_t 集合) {
  uint64_t r = 0;
  for (int j = 1; 集合 != 0; j++, 集合 &= 集合 - 1)
    r += s.位置組合せ[__builtin_ctzll(集合)][j];
  return r;
}

// Set bits, without the library call that the baseline x86-64 target makes
// of __builtin_popcountll.
inline int 個数を数える(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// How the key changes when a piece of kind k moves from cell a to cell b,
// 同 being the cells of kind k before the move (unsigned arithmetic wraps
// back into range). Only the pieces between a and b change their place in
// the colex order, so only their terms are touched: a neighbouring cell
// costs a term or two, not a whole rank.
inline uint64_t 鍵差分(const 探索& s, uint64_t 同, int k, int a, int b) {
  if (s.重み[k] == 0) return 0;
  if (s.個数[k] == 1) return (uint64_t(b) - uint64_t(a)) * s.重み[k];
  const int pa = s.幅 * a;
  const int pb = s.幅 * b;
  const uint64_t 下a = 同 & ((uint64_t{1} << pa) - 1);
  uint64_t d;
  if (a < b) {
    // Removing a moves the pieces above it down one place; b goes in at
    // the place of the last piece below it.
    int j = 個数を数える(下a);  // a's place
    d = uint64_t{0} - s.位置組合せ[pa][j + 1];
    for (uint64_t m = 同 & ~((uint64_t{2} << pa) - 1) & ((uint64_t{1} << pb) - 1); m != 0;
         m &= m - 1) {
      const int c = __builtin_ctzll(m);
      ++j;
      d += s.位置組合せ[c][j] - s.位置組合せ[c][j + 1];
    }
    return (d + s.位置組合せ[pb][j + 1]) * s.重み[k];
  }
  // b below a: the pieces between move up one place.
  int j = 個数を数える(同 & ((uint64_t{1} << pb) - 1));  // b's place
  d = s.位置組合せ[pb][j + 1];
  for (uint64_t m = 下a & ~((uint64_t{2} << pb) - 1); m != 0; m &= m - 1) {
    const int c = __builtin_ctzll(m);
    ++j;
    d += s.位置組合せ[c][j + 1] - s.位置組合せ[c][j];
  }
  return (d - s.位置組合せ[pa][j + 1]) * s.重み[k];
}

uint64_t 散列(uint64_t p) {
  p ^= p >> 33;
  p *= 0xFF51AFD7ED558CCDull;
  p ^= p >> 33;
  p *= 0xC4CEB9FE1A85EC53ull;
  return p ^ (p >> 33);
}

void 集合拡張(探索& s) {
  std::vector<uint64_t> 新(s.既知.size() * 2, 0);
  const uint64_t mask = 新.size() - 1;
  for (uint64_t p : s.既知) {
    if (p == 0) continue;
    uint64_t slot = 散列(p) & mask;
    while (新[slot] != 0)
      slot = (slot + 1) & mask;
    新[slot] = p;
  }
  s.既知.swap(新);
}

// 1 when a key has been seen.
inline int 既知か(const 探索& s, uint64_t 鍵) {
  if (s.散列式 == 0) return static_cast<int>(s.既知[鍵 >> 6] >> (鍵 & 63) & 1);
  if (鍵 == 0) return s.零あり;
  const uint64_t mask = s.既知.size() - 1;
  for (uint64_t slot = 散列(鍵) & mask; s.既知[slot] != 0; slot = (slot + 1) & mask) {
    if (s.既知[slot] == 鍵) return 1;
  }
  return 0;
}

// Marks a key not seen before as seen.
void 見た(探索& s, uint64_t 鍵) {
  if (s.散列式 == 0) {
    s.既知[鍵 >> 6] |= uint64_t{1} << (鍵 & 63);
    return;
  }
  if (鍵 == 0) {
    s.零あり = 1;
    return;
  }
  if ((s.既知数 + 1) * 2 > s.既知.size()) 集合拡張(s);
  const uint64_t mask = s.既知.size() - 1;
  uint64_t slot = 散列(鍵) & mask;
  while (s.既知[slot] != 0)
    slot = (slot + 1) & mask;
  s.既知[slot] = 鍵;
  s.既知数++;
}

int 桝の種類(const 探索& s, uint64_t p, int i) {
  return static_cast<int>((p >> (s.幅 * i)) & s.桝マスク);
}

// Region cells, kinds, bits per cell, key weights and move candidates; 0 when
// the position does not fit in 64 bits or holds a code that is no piece.
int 準備(探索& s, const 盤データ& 盤) {
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.有効桝[c][r] == 0) continue;
      const int 駒 = 盤.盤面[c][r];
      if (駒 != KARA && 駒の名札(駒) == nullptr) return 0;
      if (s.桝数 == 最大桝数) return 0;
      if (駒 != KARA && s.番号[駒] == 0) {
        s.番号[駒] = s.種類数;
        s.種類[s.種類数++] = 駒;
      }
      s.個数[s.番号[駒]]++;
      s.列[s.桝数] = c;
      s.行[s.桝数] = r;
      s.桝数++;
    }
  }
  while ((1 << s.幅) < s.種類数)
    s.幅++;
  if (s.幅 * s.桝数 > 64) return 0;
  s.桝マスク = (uint64_t{1} << s.幅) - 1;
  for (int i = 0; i < s.桝数; i++) {
    s.下位 |= uint64_t{1} << (s.幅 * i);
    s.桝番号[s.幅 * i] = i;
  }
  for (int k = 0; k < s.種類数; k++)
    s.一色[k] = s.下位 * static_cast<uint64_t>(k);

  // Pascal's triangle row by row; row n is the cell n's, and the row after
  // the last cell gives the radixes C(cells, pieces).
  uint64_t 段[最大桝数 + 1] = {1};
  for (int n = 0; n < s.桝数; n++) {
    for (int k = 0; k <= n; k++)
      s.位置組合せ[s.幅 * n][k] = 段[k];
    for (int k = n + 1; k >= 1; k--)
      段[k] += 段[k - 1];
  }
  int 詰め = 0;
  for (int k = 1; k < s.種類数; k++) {
    if (s.個数[k] > s.個数[詰め]) 詰め = k;
  }
  uint64_t 空間 = 1;
  for (int k = 0; k < s.種類数 && s.散列式 == 0; k++) {
    if (k == 詰め || s.個数[k] == 0) continue;
    const uint64_t 基数 = 段[s.個数[k]];
    s.重み[k] = 空間;
    if (__builtin_mul_overflow(空間, 基数, &空間) || 空間 > 表上限) s.散列式 = 1;
  }
  if (s.散列式 == 1) {
    s.既知.assign(1 << 12, 0);
  } else {
    s.既知.assign((空間 + 63) / 64, 0);
    s.鍵数 = 空間;
  }

  s.作業盤 = 盤;
  for (int i = 0; i < s.桝数; i++)
    s.作業盤.盤面[s.列[i]][s.行[i]] = KARA;
  for (int e = 0; e < s.桝数; e++) {
    for (int i = 0; i < s.桝数; i++) {
      for (int k = 1; k < s.種類数; k++) {
        if (移動チェック(s.作業盤, s.列[i], s.行[i], s.列[e], s.行[e], s.種類[k]) == 1) {
          s.候補集合[e][k] |= uint64_t{1} << (s.幅 * i);
        }
      }
    }
  }
  s.作業盤 = 盤;
  return 1;
}

// The search from position 始 (key 始鍵), with positions of type 局面型 in
// the table. Fills in 答; 0 when more than 上限 positions were found.
//
// Breadth first: the table holds the positions in the order found, so by
// their distance from the start, and the first one found with OU on the
// goal is a nearest one. Without 全数 the search ends after the moves of
// the position that reached it.
template <class 局面型>
int 探す(探索& s, uint64_t 始, uint64_t 始鍵, long long 上限, int 全数, 解答& 答) {
  // No more positions than keys: the small rounds reserve little.
  long long 予約 = std::clamp(上限, 0LL, 1LL << 20) + 1;
  if (s.散列式 == 0) 予約 = std::min(予約, static_cast<long long>(s.鍵数));
  std::vector<節<局面型>> 表;
  表.reserve(static_cast<std::size_t>(予約));
  表.push_back(節<局面型>{static_cast<局面型>(始), static_cast<uint32_t>(始鍵), -1});
  if (上限 < 1) return 0;
  int 終点局面 = 終了チェック(s.作業盤) == 1 ? 0 : -1;

  // What the loop reads all the time, at hand: the rule function is called
  // for every move, and the compiler must assume it may change what s
  // holds, but not these, whose addresses it never sees.
  int* 桝[最大桝数];
  int 種類[最大種類数];
  const int 種類数 = s.種類数;
  const uint64_t mask = s.桝マスク;
  for (int i = 0; i < s.桝数; i++)
    桝[i] = &s.作業盤.盤面[s.列[i]][s.行[i]];
  for (int k = 0; k < 種類数; k++)
    種類[k] = s.種類[k];
  uint64_t 盤上 = 始;  // the position on 作業盤

  for (std::size_t n = 0; n < 表.size(); n++) {
    if (終点局面 >= 0 && 全数 == 0) break;
    const uint64_t p = 表[n].局面;
    const uint64_t 鍵 = s.散列式 == 1 ? p : 表[n].鍵;
    uint64_t 集合[最大種類数];  // the cells of each kind
    for (int k = 0; k < 種類数; k++)
      集合[k] = 同種(s, p, k);
    int 盤済み = 0;  // p is on the board
    // Moves never capture: every move ends on an empty cell.
    for (uint64_t 空 = 集合[0]; 空 != 0; 空 &= 空 - 1) {
      const int eb = __builtin_ctzll(空);
      const int e = s.桝番号[eb];
      // The cells whose piece may reach e, taken in the order of the cells.
      uint64_t 元 = 0;
      for (int k = 1; k < 種類数; k++)
        元 |= 集合[k] & s.候補集合[e][k];
      for (; 元 != 0; 元 &= 元 - 1) {
        const int ib = __builtin_ctzll(元);
        const int i = s.桝番号[ib];
        const int k = static_cast<int>((p >> ib) & mask);
        // The update empties i and puts the piece on e: e holds KARA (0)
        // and i holds k, so two XORs swap them.
        const uint64_t q = p ^ (static_cast<uint64_t>(k) << ib) ^ (static_cast<uint64_t>(k) << eb);
        uint64_t 新鍵 = q;
        if (s.散列式 == 0) 新鍵 = 鍵 + 鍵差分(s, 集合[k], k, i, e) + 鍵差分(s, 集合[0], 0, e, i);
        // A move to a position already seen is of no use, legal or not: the
        // rule is asked only about the others, and most moves of the later
        // levels never need it, nor the board.
        if (既知か(s, 新鍵) == 1) continue;
        if (盤済み == 0) {
          // Positions taken one after another differ in a few cells only:
          // only those are written.
          for (uint64_t d = ~同種(s, p ^ 盤上, 0) & s.下位; d != 0; d &= d - 1) {
            const int b = __builtin_ctzll(d);
            *桝[s.桝番号[b]] = 種類[(p >> b) & mask];
          }
          盤上 = p;
          盤済み = 1;
        }
        if (移動チェック(s.作業盤, s.列[i], s.行[i], s.列[e], s.行[e], 種類[k]) == 0) continue;
        見た(s, 新鍵);
        表.push_back(節<局面型>{static_cast<局面型>(q), static_cast<uint32_t>(新鍵),
                                static_cast<int32_t>(n)});
        if (static_cast<long long>(表.size()) > 上限) return 0;
        if (終点局面 < 0) {
          盤面更新(s.作業盤, s.列[i], s.行[i], s.列[e], s.行[e], 種類[k]);
          if (終了チェック(s.作業盤) == 1) 終点局面 = static_cast<int>(表.size()) - 1;
          盤面更新(s.作業盤, s.列[e], s.行[e], s.列[i], s.行[i], 種類[k]);
        }
      }
    }
  }

  答.局面数 = static_cast<long long>(表.size());
  if (終点局面 < 0) return 1;
  std::vector<int> 道;
  for (int n = 終点局面; n > 0; n = 表[n].親)
    道.push_back(n);
  for (int j = static_cast<int>(道.size()) - 1; j >= 0; j--) {
    // A move changes two cells: the one it left is empty afterwards.
    const uint64_t 後 = 表[道[j]].局面;
    const uint64_t 前 = 表[表[道[j]].親].局面;
    int 元 = 0;
    int 先 = 0;
    for (uint64_t d = ~同種(s, 前 ^ 後, 0) & s.下位; d != 0; d &= d - 1) {
      const int i = s.桝番号[__builtin_ctzll(d)];
      if (桝の種類(s, 後, i) == 0) {
        元 = i;
      } else {
        先 = i;
      }
    }
    答.手順.push_back(手{s.種類[桝の種類(s, 後, 先)], s.列[元], s.行[元], s.列[先], s.行[先]});
  }
  答.最小手数 = static_cast<int>(答.手順.size());
  return 1;
}

}  // namespace

解答 盤解答(const 盤データ& 盤, long long 上限, int 全数) {
  解答 答 = {-1, {}, 0};
  探索 s;
  if (準備(s, 盤) == 0) return 答;

  uint64_t 始 = 0;
  for (int i = 0; i < s.桝数; i++)
    始 |= static_cast<uint64_t>(s.番号[盤.盤面[s.列[i]][s.行[i]]]) << (s.幅 * i);
  uint64_t 始鍵 = 始;
  if (s.散列式 == 0) {
    始鍵 = 0;
    for (int k = 0; k < s.種類数; k++)
      始鍵 += 組番号(s, 同種(s, 始, k)) * s.重み[k];
  }
  見た(s, 始鍵);
  const int ok = s.幅 * s.桝数 <= 32 ? 探す<uint32_t>(s, 始, 始鍵, 上限, 全数, 答)
                                     : 探す<uint64_t>(s, 始, 始鍵, 上限, 全数, 答);
  if (ok == 0) return 解答{-1, {}, 0};
  return 答;
}

解答 ラウンド解答(int IN_ラウンド) {
  if (IN_ラウンド < 1 || IN_ラウンド > ラウンド数) return 解答{-1, {}, 0};
  盤データ 盤;
  画面設定(盤, IN_ラウンド);
  return 盤解答(盤);
}
