#include "puzzle/solver.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "puzzle/layouts.h"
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

// The table's memory, left unwritten as it grows: every entry is written
// before it is read, and the pages are faulted in only as the table fills
// them. (Huge pages measured slower: a fresh process's huge page is zeroed
// whole, and finding one free may first need the kernel to compact
// memory.)
template <class T>
struct 初期化なし割当 {
  using value_type = T;
  初期化なし割当() = default;
  template <class U>
  初期化なし割当(const 初期化なし割当<U>&) {}
  T* allocate(std::size_t n) {
    void* p = std::malloc(n * sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const 初期化なし割当<U>&) const {
    return true;
  }
};

// Zeroed words with every page already in place. A page first read and
// then written is faulted twice, and the second fault makes the kernel
// flush the address cache on every core that runs one of the process's
// threads: on Linux the pages are put in place at once, when mapped.
class 零語列 {
 public:
  explicit 零語列(std::size_t n = 0) : バイト数(n * sizeof(uint64_t)) {
    if (n == 0) return;
#if defined(__linux__) && defined(MAP_POPULATE)
    void* m = mmap(nullptr, バイト数, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    語 = static_cast<uint64_t*>(m);
#else
    語 = static_cast<uint64_t*>(std::calloc(n, sizeof(uint64_t)));
    if (語 == nullptr) throw std::bad_alloc();
    std::memset(語, 0, バイト数);  // every page written once, here
#endif
  }
  零語列(const 零語列&) = delete;
  零語列& operator=(const 零語列&) = delete;
  零語列& operator=(零語列&& o) noexcept {
    std::swap(語, o.語);
    std::swap(バイト数, o.バイト数);
    return *this;
  }
  ~零語列() {
    if (語 == nullptr) return;
#if defined(__linux__) && defined(MAP_POPULATE)
    munmap(語, バイト数);
#else
    std::free(語);
#endif
  }
  uint64_t& operator[](std::size_t i) {
    return 語[i];
  }
  const uint64_t& operator[](std::size_t i) const {
    return 語[i];
  }

 private:
  uint64_t* 語 = nullptr;
  std::size_t バイト数;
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
  零語列 既知ビット;           // one bit per key
  std::vector<uint64_t> 既知;  // the hash set: open addressing, 0 marks a free slot
  std::size_t 既知数 = 0;      // keys in the hash set
  int 零あり = 0;              // the hash set's key 0 is kept apart from the free slots
  盤データ 作業盤;
};

// Sets of region cells are kept as the lowest bits of the cells' fields in
// a packed word. The cells of kind k in position p: the fields equal to k.
//
// The helpers take the bits per cell as a template argument W as well: the
// search runs with it fixed (see 探す), so that shifts and masks are
// constants; W = 0 reads it from s.
template <int W = 0>
inline int 幅(const 探索& s) {
  return W != 0 ? W : s.幅;
}

template <int W = 0>
inline uint64_t 同種(const 探索& s, uint64_t p, int k) {
  const uint64_t x = p ^ s.一色[k];
  uint64_t t = x;
  for (int b = 1; b < 幅<W>(s); b++)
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

// How the key changes when a piece of kind k moves from cell a to cell b in
// position p (unsigned arithmetic wraps back into range). Only the pieces between a and b change
// their place in the colex order, so only their terms are touched: a neighbouring cell costs a term
// or two, not a whole rank.
template <int W = 0>
inline uint64_t 鍵差分(const 探索& s, uint64_t p, int k, int a, int b) {
  if (s.重み[k] == 0) return 0;
  if (s.個数[k] == 1) return (uint64_t(b) - uint64_t(a)) * s.重み[k];
  const uint64_t 同 = 同種<W>(s, p, k);
  const int pa = 幅<W>(s) * a;
  const int pb = 幅<W>(s) * b;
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

// 1 when the hash set holds a key.
int 散列検索(const 探索& s, uint64_t 鍵) {
  if (鍵 == 0) return s.零あり;
  const uint64_t mask = s.既知.size() - 1;
  for (uint64_t slot = 散列(鍵) & mask; s.既知[slot] != 0; slot = (slot + 1) & mask) {
    if (s.既知[slot] == 鍵) return 1;
  }
  return 0;
}

// Marks a key as seen; 1 when it was new.
template <int 散列 = -1>
inline int 初見(探索& s, uint64_t 鍵) {
  if (散列 == 1 || (散列 < 0 && s.散列式 == 1)) return 散列登録(s, 鍵);
  uint64_t& w = s.既知ビット[鍵 >> 6];
  const uint64_t bit = uint64_t{1} << (鍵 & 63);
  if ((w & bit) != 0) return 0;
  w |= bit;
  return 1;
}

template <int W = 0>
inline int 桝の種類(const 探索& s, uint64_t p, int i) {
  const uint64_t mask = W != 0 ? (uint64_t{1} << W) - 1 : s.桝マスク;
  return static_cast<int>((p >> (幅<W>(s) * i)) & mask);
}

template <int W = 0>
inline uint64_t 種類設定(const 探索& s, uint64_t p, int i, int k) {
  const uint64_t mask = W != 0 ? (uint64_t{1} << W) - 1 : s.桝マスク;
  const int shift = 幅<W>(s) * i;
  return (p & ~(mask << shift)) | (static_cast<uint64_t>(k) << shift);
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
    s.既知ビット = 零語列((空間 + 63) / 64);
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

// 1 when a key has been seen; only reads, so that several threads may ask
// while no one adds.
template <int 散列 = -1>
inline int 既知か(const 探索& s, uint64_t 鍵) {
  if (散列 == 1 || (散列 < 0 && s.散列式 == 1)) return 散列検索(s, 鍵);
  return static_cast<int>(s.既知ビット[鍵 >> 6] >> (鍵 & 63) & 1);
}

// A move found while a level is expanded: the position it reaches, with its
// key and the position it leaves (an index in the table), and 1 in 終点 when
// 終了チェック found OU on the goal there (asked only while no solution is
// known).
template <class 局面型>
struct 候補 {
  局面型 局面;
  uint32_t 鍵;
  int32_t 親;
  int32_t 終点;
};

// One thread's own board for the rule functions, the position on it, and
// the moves it found in the level's chunks it took, one chunk after
// another. Apart from the other threads' (cache lines are not shared: every
// move found is written here).
template <class 局面型>
struct alignas(64) 手元 {
  盤データ 盤;
  uint64_t 盤上 = 0;
  std::vector<候補<局面型>> 出;
};

// Where a chunk's moves are: 手元々[手].出[始..終).
struct 塊の出 {
  int 手;
  std::size_t 始;
  std::size_t 終;
};

// The moves from one position after another, each decided by 移動チェック
// on the real position, on the board 盤 (holding position 盤上). What the
// loop reads all the time is kept here, at hand: the rule function is
// called for every move, and the compiler must assume it may change what
// s holds, but not this, whose address it never sees.
template <int W, int 散列>
struct 手生成 {
  const 探索& s;
  int* 桝[最大桝数];
  int 種類[最大種類数];
  // A move changes the key through the moving kind's rank, and KARA's:
  // nothing for 詰め, a step of its radix weight for a kind of one piece.
  int 多数[最大種類数];
  uint64_t 空重み;

  手生成(const 探索& 探, 盤データ& 盤) : s(探), 空重み(探.重み[0]) {
    for (int i = 0; i < s.桝数; i++)
      桝[i] = &盤.盤面[s.列[i]][s.行[i]];
    for (int k = 0; k < s.種類数; k++) {
      種類[k] = s.種類[k];
      多数[k] = s.重み[k] != 0 && s.個数[k] > 1;
    }
  }

  // Calls 得る(q, 新鍵, i, e, k) for each move of kind k from cell i to cell
  // e in position p (key 鍵) that reaches a position q (key 新鍵) for which
  // 未見(新鍵) holds and that 移動チェック allows.
  template <class 未見型, class 得る型>
  void 生む(盤データ& 盤, uint64_t& 盤上, uint64_t p, uint64_t 鍵, 未見型&& 未見, 得る型&& 得る) {
    constexpr uint64_t mask = (uint64_t{1} << W) - 1;
    int 盤済み = 0;  // p is on the board
    // Moves never capture: every move ends on an empty cell.
    for (uint64_t 空 = 同種<W>(s, p, 0); 空 != 0; 空 &= 空 - 1) {
      const int e = __builtin_ctzll(空) / W;
      const int ex = s.列[e];
      const int ey = s.行[e];
      // The cells whose piece may reach e, taken in the order of the cells.
      uint64_t 元 = 0;
      for (int k = 1; k < s.種類数; k++)
        元 |= 同種<W>(s, p, k) & s.候補集合[e][k];
      for (; 元 != 0; 元 &= 元 - 1) {
        const int b = __builtin_ctzll(元);
        const int i = b / W;
        const int k = static_cast<int>((p >> b) & mask);
        // The position the move would reach, and its key. The update empties
        // i and puts the piece on e: e holds KARA (0) and i holds k, so two
        // XORs swap them.
        const uint64_t q =
            p ^ (static_cast<uint64_t>(k) << (W * i)) ^ (static_cast<uint64_t>(k) << (W * e));
        uint64_t 新鍵 = q;
        if (散列 == 0) {
          新鍵 = 鍵 +
                 (多数[k] ? 鍵差分<W>(s, p, k, i, e) : (uint64_t(e) - uint64_t(i)) * s.重み[k]) +
                 (多数[0] ? 鍵差分<W>(s, p, 0, e, i) : (uint64_t(i) - uint64_t(e)) * 空重み);
        }
        // A move to a position already seen is of no use, legal or not: the
        // rule is asked only about the others, most moves of the later
        // levels never need it, nor the board.
        if (!未見(新鍵)) continue;
        if (盤済み == 0) {
          // Positions taken one after another differ in a few cells only:
          // only those are written.
          for (uint64_t d = ~同種<W>(s, p ^ 盤上, 0) & s.下位; d != 0; d &= d - 1) {
            const int b = __builtin_ctzll(d);
            *桝[b / W] = 種類[(p >> b) & mask];
          }
          盤上 = p;
          盤済み = 1;
        }
        if (移動チェック(盤, s.列[i], s.行[i], ex, ey, 種類[k]) == 0) continue;
        得る(q, 新鍵, i, e, k);
      }
    }
  }
};

// The moves from the positions 表[始..終), in order, into h.出. Moves to
// positions already seen are left out; those seen only later are left to
// 併合.
template <int W, int 散列, class 局面型>
void 展開(const 探索& s, 手元<局面型>& h, const 節<局面型>* 表, std::size_t 始, std::size_t 終,
          int 終点を探す) {
  手生成<W, 散列> g(s, h.盤);
  for (std::size_t n = 始; n < 終; n++) {
    const uint64_t p = 表[n].局面;
    g.生む(
        h.盤, h.盤上, p, 散列 == 1 ? p : 表[n].鍵,
        [&](uint64_t 鍵) { return 既知か<散列>(s, 鍵) == 0; },
        [&](uint64_t q, uint64_t 新鍵, int i, int e, int k) {
          int 終点 = 0;
          if (終点を探す == 1) {
            const int x = s.列[i];
            const int y = s.行[i];
            盤面更新(h.盤, x, y, s.列[e], s.行[e], g.種類[k]);
            終点 = 終了チェック(h.盤);
            盤面更新(h.盤, s.列[e], s.行[e], x, y, g.種類[k]);
          }
          h.出.push_back(候補<局面型>{static_cast<局面型>(q), static_cast<uint32_t>(新鍵),
                                      static_cast<int32_t>(n), 終点});
        });
  }
}

// What 併合 leaves the search to do.
constexpr int 続ける = 0;
constexpr int 打ち切り = 1;  // a solution is found and only it was asked for
constexpr int 上限超過 = 2;  // more than 上限 positions

// Adds the new positions among the moves of chunks 塊始..塊終-1 to the
// table, chunk by chunk
// in order: the table then numbers the positions exactly as one thread
// taking the positions one by one would, whatever thread expanded which
// chunk, and the solution found is the same. Without 全数 the search ends
// after the moves of the position that reached the first solution.
template <int 散列, class 局面型, class 表型>
int 併合(探索& s, 表型& 局面表, const std::vector<手元<局面型>>& 手元々,
         const std::vector<塊の出>& 塊表, int 塊始, int 塊終, long long 上限, int 全数,
         int& 終点局面) {
  int 終点の親 = -1;
  for (int c = 塊始; c < 塊終 && 終点の親 < 0; c++) {
    const 候補<局面型>* m = 手元々[塊表[c].手].出.data();
    const 候補<局面型>* const 末 = m + 塊表[c].終;
    m += 塊表[c].始;
    // Room for every move of the chunk, filled through a pointer (the
    // table's push_back is not inlined), then cut back to what was added.
    std::size_t 数 = 局面表.size();
    局面表.resize(数 + static_cast<std::size_t>(末 - m));
    節<局面型>* const 表 = 局面表.data();
    int 状態 = 続ける;
    for (; m != 末; m++) {
      if (終点の親 >= 0 && m->親 != 終点の親) break;
      if (初見<散列>(s, 散列 == 1 ? m->局面 : m->鍵) == 0) continue;
      表[数++] = 節<局面型>{m->局面, m->鍵, m->親};
      if (static_cast<long long>(数) > 上限) {
        状態 = 上限超過;
        break;
      }
      if (終点局面 < 0 && m->終点 == 1) {
        終点局面 = static_cast<int>(数) - 1;
        if (全数 == 0) 終点の親 = m->親;
      }
    }
    局面表.resize(数);
    if (状態 == 上限超過) return 上限超過;
  }
  return 終点の親 >= 0 ? 打ち切り : 続ける;
}

// A moment's wait on the spot, for a thread that polls.
inline void 一息() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Where the threads of a search meet after each level: the last to arrive
// runs 完了 (adding the level's new positions) and lets the others go on.
// The others spin for a while before they sleep: a level takes well under
// a millisecond, and waking a sleeping thread costs a good part of that.
// They sleep on a condition variable, not on std::atomic::wait, whose
// libstdc++ 12 form for systems without a futex (the Windows build) can
// miss its wake-up.
struct 集合点 {
  int 数;
  int 残り;                  // guarded by 鍵
  int 世代 = 0;              // guarded by 鍵
  std::atomic<int> 公開{0};  // 世代, for the spinning threads
  std::mutex 鍵;
  std::condition_variable 起こす;
  explicit 集合点(int n) : 数(n), 残り(n) {}
  template <class F>
  void 待つ(F& 完了) {
    std::unique_lock<std::mutex> lock(鍵);
    const int g = 世代;
    if (--残り == 0) {
      完了();
      残り = 数;
      世代 = g + 1;
      公開.store(g + 1, std::memory_order_release);
      lock.unlock();
      起こす.notify_all();
      return;
    }
    lock.unlock();
    for (int n = 0; n < 1 << 14; n++) {
      if (公開.load(std::memory_order_acquire) != g) return;
      一息();
    }
    lock.lock();
    起こす.wait(lock, [&]() { return 世代 != g; });
  }
};

// A level with fewer positions than this is expanded by one thread: the
// helpers start with the first level that has this many.
constexpr std::size_t 並列下限 = 4096;
// The positions a thread takes at a time from a level.
constexpr std::size_t 塊 = 512;
constexpr int 最大スレッド数 = 64;

// A position waiting in the count, with its key.
template <class 局面型>
struct 項 {
  局面型 局面;
  uint32_t 鍵;
};

// Where the threads of a count leave work for each other: a thread with
// nothing left to do says so, and a busy one then gives it the older half
// of its stack (the positions nearer the start, with the most behind them).
template <class 局面型>
struct 仕事池 {
  std::mutex 鍵;
  std::condition_variable 起こす;
  std::vector<std::vector<項<局面型>>> 束;  // guarded by 鍵
  std::atomic<int> 待ち{0};  // threads with nothing to do; changed under 鍵, read by busy threads
  int 終わり = 0;            // guarded by 鍵
  std::atomic<int> 束数{0};  // 束.size(), for the waiting ones
  std::atomic<long long> 計{0};  // the positions counted so far, told now and then
  std::atomic<int> 超過{0};      // 計 passed the limit: everyone stops
};

// The positions reachable from 種[0..種数) that are not seen yet, counted,
// on up to スレッド数 threads (the caller's among them); -1 when there are
// more than 余地. Once the shortest solution is known, the order in which
// positions are found no longer matters: each thread takes its positions
// depth first, and the threads meet only when one runs out of work. Each
// move is still decided by 移動チェック; a bit claimed by an atomic OR
// counts a position once whichever thread reaches it first. A hash set of
// positions is not shared: such a board is counted by one thread.
template <int W, int 散列, class 局面型>
long long 数え上げ(探索& s, uint64_t 始, const 節<局面型>* 種, std::size_t 種数, long long 余地,
                   int スレッド数) {
  // A few seeds are not worth a helper: starting a thread costs more than
  // the small rounds' whole count.
  if (散列 == 1 || 種数 < 並列下限) スレッド数 = 1;
  仕事池<局面型> 池;
  auto 働く = [&](int t) {
    盤データ 盤 = s.作業盤;
    uint64_t 盤上 = 始;
    手生成<W, 散列> g(s, 盤);
    std::vector<項<局面型>> 積;
    for (std::size_t n = static_cast<std::size_t>(t); n < 種数;
         n += static_cast<std::size_t>(スレッド数)) {
      積.push_back(項<局面型>{種[n].局面, 種[n].鍵});
    }
    long long 数 = 0;
    long long 告 = 0;  // of 数, told to 池.計
    auto 未見 = [&](uint64_t 鍵) {
      if constexpr (散列 == 1) {
        return 散列検索(s, 鍵) == 0;
      } else {
        const uint64_t w =
            std::atomic_ref<uint64_t>(s.既知ビット[鍵 >> 6]).load(std::memory_order_relaxed);
        return (w >> (鍵 & 63) & 1) == 0;
      }
    };
    auto 得る = [&](uint64_t q, uint64_t 新鍵, int, int, int) {
      if constexpr (散列 == 1) {
        if (散列登録(s, 新鍵) == 0) return;
      } else {
        const uint64_t bit = uint64_t{1} << (新鍵 & 63);
        std::atomic_ref<uint64_t> w(s.既知ビット[新鍵 >> 6]);
        if ((w.fetch_or(bit, std::memory_order_relaxed) & bit) != 0) return;
      }
      積.push_back(項<局面型>{static_cast<局面型>(q), static_cast<uint32_t>(新鍵)});
      数++;
    };
    while (true) {
      while (!積.empty()) {
        const 項<局面型> x = 積.back();
        積.pop_back();
        g.生む(盤, 盤上, x.局面, 散列 == 1 ? x.局面 : x.鍵, 未見, 得る);
        if (数 - 告 >= 4096) {
          if (池.計.fetch_add(数 - 告, std::memory_order_relaxed) + (数 - 告) > 余地) {
            池.超過.store(1, std::memory_order_relaxed);
          }
          告 = 数;
        }
        if (池.超過.load(std::memory_order_relaxed) == 1) 積.clear();
        if (積.size() >= 32 && 池.待ち.load(std::memory_order_relaxed) > 0) {
          const auto 半 = 積.begin() + static_cast<std::ptrdiff_t>(積.size() / 2);
          std::vector<項<局面型>> 分(積.begin(), 半);
          積.erase(積.begin(), 半);
          std::lock_guard<std::mutex> lock(池.鍵);
          池.束.push_back(std::move(分));
          池.束数.store(static_cast<int>(池.束.size()), std::memory_order_relaxed);
          池.起こす.notify_one();
        }
      }
      std::unique_lock<std::mutex> lock(池.鍵);
      if (池.束.empty()) {
        if (++池.待ち == スレッド数) {
          池.終わり = 1;
          lock.unlock();
          池.起こす.notify_all();
          break;
        }
        // A while on the spot before sleeping: waking a sleeping thread
        // costs more than most waits last.
        lock.unlock();
        for (int n = 0; n < 1 << 14 && 池.束数.load(std::memory_order_relaxed) == 0; n++)
          一息();
        lock.lock();
        池.起こす.wait(lock, [&]() { return !池.束.empty() || 池.終わり == 1; });
        if (池.終わり == 1) break;
        池.待ち--;
      }
      積 = std::move(池.束.back());
      池.束.pop_back();
      池.束数.store(static_cast<int>(池.束.size()), std::memory_order_relaxed);
    }
    池.計.fetch_add(数 - 告, std::memory_order_relaxed);
  };
  {
    std::vector<std::jthread> 助手;
    for (int t = 1; t < スレッド数; t++)
      助手.emplace_back([&働く, t]() { 働く(t); });
    働く(0);
  }
  const long long 計 = 池.計.load(std::memory_order_relaxed);
  return 計 > 余地 ? -1 : 計;
}

// The search from position 始 (key 始鍵), with W bits per cell, positions
// of type 局面型 and the positions seen kept as a hash set (散列 = 1) or a
// bit array. Fills in 答; 0 when more than 上限 positions were found.
//
// Breadth first, a level (the positions at one distance from the start) at
// a time: positions are numbered by their distance, so the first one found
// with OU on the goal is a nearest one. A large level is cut into chunks
// that up to スレッド数 threads expand at once, each on a board of its own;
// the new positions are then added by one thread, in chunk order (併合).
// The levels are kept only up to the one that holds the first solution:
// with 全数, the positions after it are counted (数え上げ), on as many
// threads.
template <int W, int 散列, class 局面型>
int 探す(探索& s, uint64_t 始, uint64_t 始鍵, long long 上限, int 全数, int スレッド数, 解答& 答) {
  // No more positions than keys: the small rounds reserve little.
  long long 予約 = std::clamp(上限, 0LL, 1LL << 20) + 1;
  if (散列 == 0) 予約 = std::min(予約, static_cast<long long>(s.鍵数));
  std::vector<節<局面型>, 初期化なし割当<節<局面型>>> 局面表;  // in the order found
  局面表.reserve(static_cast<std::size_t>(予約));
  局面表.push_back(節<局面型>{static_cast<局面型>(始), static_cast<uint32_t>(始鍵), -1});
  int 終点局面 = 終了チェック(s.作業盤) == 1 ? 0 : -1;
  int 状態 = 終点局面 >= 0 && 全数 == 0 ? 打ち切り : 続ける;
  // The start alone is already one position more than a limit below 1.
  if (状態 == 続ける && 上限 < 1) return 0;

  std::vector<手元<局面型>> 手元々(static_cast<std::size_t>(スレッド数));
  for (手元<局面型>& h : 手元々) {
    h.盤 = s.作業盤;
    h.盤上 = 始;
  }
  std::vector<塊の出> 塊表;  // one per chunk of the level
  std::size_t 段始 = 0;      // the level: 局面表[段始..段終)
  std::size_t 段終 = 1;
  int 塊数 = 1;
  int 終点を探す = 終点局面 < 0 ? 1 : 0;
  std::atomic<int> 次塊{0};  // the next chunk of the level a thread may take
  auto 区切る = [&]() {
    塊数 = static_cast<int>((段終 - 段始 + 塊 - 1) / 塊);
    塊表.resize(static_cast<std::size_t>(塊数));
    for (手元<局面型>& h : 手元々)
      h.出.clear();
    終点を探す = 終点局面 < 0 ? 1 : 0;
    次塊.store(0, std::memory_order_relaxed);
  };
  auto 塊展開 = [&](int t, int c) {
    const std::size_t a = 段始 + static_cast<std::size_t>(c) * 塊;
    手元<局面型>& h = 手元々[t];
    const std::size_t 前 = h.出.size();
    展開<W, 散列>(s, h, 局面表.data(), a, std::min(a + 塊, 段終), 終点を探す);
    塊表[c] = 塊の出{t, 前, h.出.size()};
  };
  // The next level, or the end of the search.
  auto 次の段 = [&]() {
    段始 = 段終;
    段終 = 局面表.size();
    if (段始 == 段終) 状態 = 打ち切り;
    区切る();
  };

  // Once a solution is found, the levels after the one that holds it are
  // only counted (数え上げ).
  auto 数えるだけ = [&]() { return 全数 == 1 && 終点局面 >= 0; };

  // The first levels are small: this thread alone, adding each chunk's new
  // positions as soon as it is expanded, as the search always did.
  区切る();
  while (状態 == 続ける && !数えるだけ() && (段終 - 段始 < 並列下限 || スレッド数 == 1)) {
    for (int c = 0; c < 塊数 && 状態 == 続ける; c++) {
      塊展開(0, c);
      状態 = 併合<散列>(s, 局面表, 手元々, 塊表, c, c + 1, 上限, 全数, 終点局面);
    }
    if (状態 == 続ける) 次の段();
  }

  if (状態 == 続ける && !数えるだけ()) {
    // The rest with helpers. Every thread takes chunks until the level has
    // none left, then waits at the barrier; the last to arrive adds the new
    // positions and sets up the next level before any thread goes on. The
    // barrier orders the table's growth before every read of it.
    auto 合流 = [&]() noexcept {
      状態 = 併合<散列>(s, 局面表, 手元々, 塊表, 0, 塊数, 上限, 全数, 終点局面);
      if (状態 == 続ける) 次の段();
    };
    集合点 段差(スレッド数);
    auto 働く = [&](int t) {
      while (true) {
        for (int c = 次塊.fetch_add(1, std::memory_order_relaxed); c < 塊数;
             c = 次塊.fetch_add(1, std::memory_order_relaxed)) {
          塊展開(t, c);
        }
        段差.待つ(合流);
        if (状態 != 続ける || 数えるだけ()) return;
      }
    };
    std::vector<std::jthread> 助手;
    for (int t = 1; t < スレッド数; t++)
      助手.emplace_back([&働く, t]() { 働く(t); });
    働く(0);
  }
  if (状態 == 上限超過) return 0;
  long long 後続 = 0;  // the positions counted after the level that holds the solution
  if (状態 == 続ける) {
    後続 = 数え上げ<W, 散列>(s, 始, 局面表.data() + 段始, 段終 - 段始,
                             上限 - static_cast<long long>(局面表.size()), スレッド数);
    if (後続 < 0) return 0;
  }

  答.局面数 = static_cast<long long>(局面表.size()) + 後続;
  if (終点局面 < 0) return 1;
  std::vector<int> 道;
  for (int n = 終点局面; n > 0; n = 局面表[n].親)
    道.push_back(n);
  for (int j = static_cast<int>(道.size()) - 1; j >= 0; j--) {
    // A move changes two cells: the one it left is empty afterwards.
    const uint64_t 後 = 局面表[道[j]].局面;
    const uint64_t 前 = 局面表[局面表[道[j]].親].局面;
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

// 探す for the bits per cell of this search, and for the width of its
// packed positions.
template <int W>
int 探す(探索& s, uint64_t 始, uint64_t 始鍵, long long 上限, int 全数, int スレッド数, 解答& 答) {
  if (W * s.桝数 <= 32) {
    return s.散列式 ? 探す<W, 1, uint32_t>(s, 始, 始鍵, 上限, 全数, スレッド数, 答)
                    : 探す<W, 0, uint32_t>(s, 始, 始鍵, 上限, 全数, スレッド数, 答);
  }
  return s.散列式 ? 探す<W, 1, uint64_t>(s, 始, 始鍵, 上限, 全数, スレッド数, 答)
                  : 探す<W, 0, uint64_t>(s, 始, 始鍵, 上限, 全数, スレッド数, 答);
}

}  // namespace

解答 盤解答(const 盤データ& 盤, long long 上限, int 全数, int スレッド数) {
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
  スレッド数 = std::clamp(スレッド数, 1, 最大スレッド数);
  int ok = 0;
  switch (s.幅) {
    case 1:
      ok = 探す<1>(s, 始, 始鍵, 上限, 全数, スレッド数, 答);
      break;
    case 2:
      ok = 探す<2>(s, 始, 始鍵, 上限, 全数, スレッド数, 答);
      break;
    case 3:
      ok = 探す<3>(s, 始, 始鍵, 上限, 全数, スレッド数, 答);
      break;
    default:
      ok = 探す<4>(s, 始, 始鍵, 上限, 全数, スレッド数, 答);
      break;
  }
  if (ok == 0) return 解答{-1, {}, 0};
  return 答;
}

解答 ラウンド解答(int IN_ラウンド, int スレッド数) {
  if (IN_ラウンド < 1 || IN_ラウンド > ラウンド数) return 解答{-1, {}, 0};
  盤データ 盤;
  画面設定(盤, IN_ラウンド);
  return 盤解答(盤, 1 << 23, 1, スレッド数);
}
