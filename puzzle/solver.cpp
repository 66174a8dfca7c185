#include "puzzle/solver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "puzzle/layouts.h"
#include "puzzle/rules.h"
#include "puzzle/status.h"

namespace {

constexpr int 最大桝数 = 64;
constexpr int 最大種類数 = 16;
constexpr uint64_t 表上限 = uint64_t{1} << 28;  // the largest key space kept as a bit array

// A position found: its packed form, its key, the position it was first
// reached from and the region cells the piece left and entered.
struct 節 {
  uint64_t 局面;
  uint64_t 鍵;
  int 親;
  uint8_t 元;
  uint8_t 先;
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
  // For each cell e, the cells i from which some kind may reach e on a board
  // with the region emptied, and those kinds as bits of 種類; blocked paths
  // are left to the real test.
  int 候補数[最大桝数] = {};
  uint8_t 候補桝[最大桝数][最大桝数] = {};
  uint16_t 候補種類[最大桝数][最大桝数] = {};
  std::vector<節> 局面表;      // in the order found, so by distance from the start
  std::vector<uint64_t> 既知;  // one bit per key, or open addressing (0 marks a free slot)
  std::size_t 既知数 = 0;      // keys in the hash set
  int 零あり = 0;              // the hash set's key 0 is kept apart from the free slots
  盤データ 作業盤;
};

// Sets of region cells are kept as the lowest bits of the cells' fields in
// a packed word. The cells of kind k in position p: the fields equal to k.
uint64_t 同種(const 探索& s, uint64_t p, int k) {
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

// How the key changes when a piece of kind k moves from cell a to cell b in
// position p (unsigned arithmetic wraps back into range).
uint64_t 鍵差分(const 探索& s, uint64_t p, int k, int a, int b) {
  if (s.重み[k] == 0) return 0;
  if (s.個数[k] == 1) return (uint64_t(b) - uint64_t(a)) * s.重み[k];
  const uint64_t 前 = 同種(s, p, k);
  const uint64_t 後 = 前 ^ (uint64_t{1} << (s.幅 * a)) ^ (uint64_t{1} << (s.幅 * b));
  return (組番号(s, 後) - 組番号(s, 前)) * s.重み[k];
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

// Adds a key to the hash set; 1 when it was new.
int 散列登録(探索& s, uint64_t 鍵) {
  if (鍵 == 0) {
    if (s.零あり == 1) return 0;
    s.零あり = 1;
    return 1;
  }
  if ((s.既知数 + 1) * 2 > s.既知.size()) 集合拡張(s);
  const uint64_t mask = s.既知.size() - 1;
  uint64_t slot = 散列(鍵) & mask;
  while (s.既知[slot] != 0) {
    if (s.既知[slot] == 鍵) return 0;
    slot = (slot + 1) & mask;
  }
  s.既知[slot] = 鍵;
  s.既知数++;
  return 1;
}

// Marks a key as seen; 1 when it was new.
inline int 初見(探索& s, uint64_t 鍵) {
  if (s.散列式 == 1) return 散列登録(s, 鍵);
  uint64_t& w = s.既知[鍵 >> 6];
  const uint64_t bit = uint64_t{1} << (鍵 & 63);
  if ((w & bit) != 0) return 0;
  w |= bit;
  return 1;
}

int 桝の種類(const 探索& s, uint64_t p, int i) {
  return static_cast<int>((p >> (s.幅 * i)) & s.桝マスク);
}

uint64_t 種類設定(const 探索& s, uint64_t p, int i, int k) {
  const int shift = s.幅 * i;
  return (p & ~(s.桝マスク << shift)) | (static_cast<uint64_t>(k) << shift);
}

// Region cells, kinds, bits per cell, key weights and move candidates; 0 when
// the position does not fit in 64 bits or holds a code that is no piece.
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
  }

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

解答 盤解答(const 盤データ& 盤, long long 上限, int 全数) {
  解答 答 = {-1, {}, 0};
  探索 s;
  if (準備(s, 盤) == 0) return 答;

  uint64_t 始 = 0;
  for (int i = 0; i < s.桝数; i++)
    始 = 種類設定(s, 始, i, s.番号[盤.盤面[s.列[i]][s.行[i]]]);
  uint64_t 始鍵 = 始;
  if (s.散列式 == 0) {
    始鍵 = 0;
    for (int k = 0; k < s.種類数; k++)
      始鍵 += 組番号(s, 同種(s, 始, k)) * s.重み[k];
  }
  初見(s, 始鍵);
  s.局面表.reserve(static_cast<std::size_t>(std::clamp(上限, 0LL, 1LL << 20)) + 1);
  s.局面表.push_back(節{始, 始鍵, -1, 0, 0});
  int 終点局面 = 終了チェック(s.作業盤) == 1 ? 0 : -1;

  // Breadth first: positions are numbered by their distance from the start,
  // so the first one found with OU on the goal is a nearest one. Without
  // 全数 the search ends there.
  uint64_t 盤上 = 始;  // the position on 作業盤
  for (std::size_t n = 0; n < s.局面表.size(); n++) {
    if (終点局面 >= 0 && 全数 == 0) break;
    const uint64_t p = s.局面表[n].局面;
    const uint64_t 鍵 = s.局面表[n].鍵;
    // Positions next to each other in the table differ in a few cells only:
    // only those are written.
    for (uint64_t d = ~同種(s, p ^ 盤上, 0) & s.下位; d != 0; d &= d - 1) {
      const int i = s.桝番号[__builtin_ctzll(d)];
      s.作業盤.盤面[s.列[i]][s.行[i]] = s.種類[桝の種類(s, p, i)];
    }
    盤上 = p;
    // Moves never capture: every move ends on an empty cell.
    for (uint64_t 空 = 同種(s, p, 0); 空 != 0; 空 &= 空 - 1) {
      const int e = s.桝番号[__builtin_ctzll(空)];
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
        // The update empties i and puts the piece on e.
        const uint64_t q = 種類設定(s, 種類設定(s, p, i, 0), e, k);
        const uint64_t 新鍵 =
            s.散列式 == 1 ? q : 鍵 + 鍵差分(s, p, k, i, e) + 鍵差分(s, p, 0, e, i);
        if (初見(s, 新鍵) == 0) continue;
        s.局面表.push_back(
            節{q, 新鍵, static_cast<int>(n), static_cast<uint8_t>(i), static_cast<uint8_t>(e)});
        if (終点局面 < 0) {
          盤面更新(s.作業盤, x, y, ex, ey, 駒);
          if (終了チェック(s.作業盤) == 1) 終点局面 = static_cast<int>(s.局面表.size()) - 1;
          盤面更新(s.作業盤, ex, ey, x, y, 駒);
        }
      }
    }
    if (static_cast<long long>(s.局面表.size()) > 上限) return 答;
  }

  答.局面数 = static_cast<long long>(s.局面表.size());
  if (終点局面 < 0) return 答;
  std::vector<int> 道;
  for (int n = 終点局面; n > 0; n = s.局面表[n].親)
    道.push_back(n);
  for (int j = static_cast<int>(道.size()) - 1; j >= 0; j--) {
    const 節& m = s.局面表[道[j]];
    答.手順.push_back(
        手{s.種類[桝の種類(s, m.局面, m.先)], s.列[m.元], s.行[m.元], s.列[m.先], s.行[m.先]});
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
