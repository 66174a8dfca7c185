#include "puzzle/solver.h"

#include <cstddef>
#include <cstdint>

#include "puzzle/layouts.h"
#include "puzzle/rules.h"
#include "puzzle/status.h"

namespace {

// A position stores one kind index (4 bits) per region cell: cells 0 to 15
// in 下, cells 16 to 31 in 上. Cells outside the region never change.
constexpr int 最大桝数 = 32;
constexpr int 駒コード[9] = {KARA, HU, KYOU, KEI, GIN, KIN, KAKU, SYA, OU};

struct 局面 {
  uint64_t 下;
  uint64_t 上;
};

// How a position was first reached: the position it came from and the
// region cells the piece left and entered.
struct 由来 {
  int 親;
  uint8_t 元;
  uint8_t 先;
};

struct 探索 {
  int 桝数 = 0;
  int 列[最大桝数] = {};
  int 行[最大桝数] = {};
  std::vector<局面> 局面表;
  std::vector<由来> 由来表;
  std::vector<uint32_t> 索引;  // open addressing: position number + 1, 0 = free slot
  盤データ 作業盤;
};

int 種類番号(int 駒) {
  for (int i = 0; i < 9; i++) {
    if (駒コード[i] == 駒) return i;
  }
  return -1;
}

uint64_t 散列(const 局面& p) {
  uint64_t h =
      p.下 * 0x9E3779B97F4A7C15ull ^ (p.上 + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 31;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 29);
}

局面 符号化(const 探索& s) {
  局面 p = {0, 0};
  for (int i = 0; i < s.桝数; i++) {
    const uint64_t k = static_cast<uint64_t>(種類番号(s.作業盤.盤面[s.列[i]][s.行[i]]));
    if (i < 16) {
      p.下 |= k << (4 * i);
    } else {
      p.上 |= k << (4 * (i - 16));
    }
  }
  return p;
}

void 復号(探索& s, const 局面& p) {
  for (int i = 0; i < s.桝数; i++) {
    const uint64_t w = i < 16 ? p.下 >> (4 * i) : p.上 >> (4 * (i - 16));
    s.作業盤.盤面[s.列[i]][s.行[i]] = 駒コード[w & 15];
  }
}

void 索引拡張(探索& s) {
  std::vector<uint32_t> 新(s.索引.size() * 2, 0);
  const uint64_t mask = 新.size() - 1;
  for (std::size_t n = 0; n < s.局面表.size(); n++) {
    uint64_t slot = 散列(s.局面表[n]) & mask;
    while (新[slot] != 0)
      slot = (slot + 1) & mask;
    新[slot] = static_cast<uint32_t>(n + 1);
  }
  s.索引.swap(新);
}

// Adds p unless it is known already; 1 when it was new.
int 登録(探索& s, const 局面& p, const 由来& from) {
  const uint64_t mask = s.索引.size() - 1;
  uint64_t slot = 散列(p) & mask;
  while (s.索引[slot] != 0) {
    const 局面& q = s.局面表[s.索引[slot] - 1];
    if (q.下 == p.下 && q.上 == p.上) return 0;
    slot = (slot + 1) & mask;
  }
  s.局面表.push_back(p);
  s.由来表.push_back(from);
  s.索引[slot] = static_cast<uint32_t>(s.局面表.size());
  if (s.局面表.size() * 2 > s.索引.size()) 索引拡張(s);
  return 1;
}

}  // namespace

解答 盤解答(const 盤データ& 盤) {
  解答 答 = {-1, {}, 0};
  探索 s;
  s.作業盤 = 盤;
  for (int c = 1; c <= 9; c++) {
    for (int r = 1; r <= 9; r++) {
      if (盤.有効桝[c][r] == 0) continue;
      if (s.桝数 == 最大桝数 || 種類番号(盤.盤面[c][r]) < 0) return 答;
      s.列[s.桝数] = c;
      s.行[s.桝数] = r;
      s.桝数++;
    }
  }

  s.索引.assign(1 << 12, 0);
  登録(s, 符号化(s), 由来{-1, 0, 0});
  int 終点局面 = 終了チェック(s.作業盤) == 1 ? 0 : -1;

  // Breadth first: positions are numbered in the order of their distance from
  // the start, so the first one found with OU on the goal is a nearest one.
  for (std::size_t n = 0; n < s.局面表.size(); n++) {
    復号(s, s.局面表[n]);
    for (int e = 0; e < s.桝数; e++) {
      const int ex = s.列[e];
      const int ey = s.行[e];
      if (s.作業盤.盤面[ex][ey] != KARA) continue;
      for (int i = 0; i < s.桝数; i++) {
        const int x = s.列[i];
        const int y = s.行[i];
        const int 駒 = s.作業盤.盤面[x][y];
        if (駒 == KARA || 移動チェック(s.作業盤, x, y, ex, ey, 駒) == 0) continue;
        盤面更新(s.作業盤, x, y, ex, ey, 駒);
        const 由来 from = {static_cast<int>(n), static_cast<uint8_t>(i), static_cast<uint8_t>(e)};
        if (登録(s, 符号化(s), from) == 1 && 終点局面 < 0 && 終了チェック(s.作業盤) == 1) {
          終点局面 = static_cast<int>(s.局面表.size()) - 1;
        }
        盤面更新(s.作業盤, ex, ey, x, y, 駒);
      }
    }
  }

  答.局面数 = static_cast<long long>(s.局面表.size());
  if (終点局面 < 0) return 答;
  std::vector<int> 道;
  for (int n = 終点局面; n > 0; n = s.由来表[n].親)
    道.push_back(n);
  for (int k = static_cast<int>(道.size()) - 1; k >= 0; k--) {
    const 由来& from = s.由来表[道[k]];
    復号(s, s.局面表[道[k]]);
    答.手順.push_back(手{s.作業盤.盤面[s.列[from.先]][s.行[from.先]], s.列[from.元], s.行[from.元],
                         s.列[from.先], s.行[from.先]});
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
