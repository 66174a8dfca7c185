// A million random events against Form1: presses anywhere (odd positions,
// odd buttons), every menu id and ids the menu does not hold, and legal
// moves picked from the position on the board, some of them along a
// shortest solution so that deep rounds and clears are reached. After every
// event the state must still be one the game can be in, every board change
// must be one move an independent reading of the move rules allows, and
// every platform call must carry sane arguments.
//
// A failure prints its seed; KOMAYUKI_SEED=<seed> runs that seed alone.
#include <gtest/gtest.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/form1.h"
#include "puzzle/layouts.h"
#include "puzzle/rules.h"
#include "shell/menu.h"
#include "tests/game/game_fixture.h"
#include "tools/solve/solver.h"

#ifndef KOMAYUKI_RANDOM_EVENTS
#define KOMAYUKI_RANDOM_EVENTS 1000000
#endif

namespace {

constexpr long long 総イベント数 = KOMAYUKI_RANDOM_EVENTS;
constexpr int シード数 = 240;

// 1 when the bytes are well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
int UTF8正しい(const std::string& s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned c = p[i];
    int more = 0;
    unsigned cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      more = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3, cp = c & 0x07;
    } else {
      return 0;
    }
    if (i + more >= n) return 0;
    for (int k = 1; k <= more; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    i += more + 1;
  }
  return 1;
}

int 既知の音(const std::string& name) {
  for (const char* known : {"駒打音", "その他", "禁止", "オオォ", "残念", "ポーズ"}) {
    if (name == known) return 1;
  }
  return 0;
}

int 既知の項目(int item) {
  for (const メニュー項目& m : メニュー表) {
    if (m.項目 == item) return 1;
  }
  return 0;
}

// Checks every call's arguments and keeps the first fault found. Message
// boxes return at once; the end of the program is only counted. At each
// clear box it keeps the board as it stood, for the move check.
class CheckingPlatform : public Platform {
 public:
  const Form1* form = nullptr;
  std::string fault;  // empty while every call was sane
  long long calls = 0;
  long long ends = 0;
  long long clears = 0;
  int clear_pending = 0;  // 1: a clear box was shown during this event
  盤データ clear_board;   // the board when it was shown

  WindowRect window_rect() override { return rect; }
  void set_window_top(float t) override { rect.top = 座標("window top", t); }
  void set_window_left(float t) override { rect.left = 座標("window left", t); }
  void set_window_width(float t) override { rect.width = 座標("window width", t); }
  void set_window_height(float t) override { rect.height = 座標("window height", t); }
  void set_canvas_colour(Rgb c) override { 色("canvas", c); }
  void paint_picture(pic::Id picture, float x, float y) override {
    if (picture < 0 || picture >= pic::COUNT)
      誤り("paint with picture id " + std::to_string(picture));
    座標("paint x", x);
    座標("paint y", y);
  }
  void draw_box(float x1, float y1, float x2, float y2, Rgb c) override {
    座標("box x1", x1);
    座標("box y1", y1);
    座標("box x2", x2);
    座標("box y2", y2);
    色("box", c);
  }
  void set_font_bold(int bold) override {
    ++calls;
    if (bold != 0 && bold != 1) 誤り("bold " + std::to_string(bold));
  }
  void print_text(float x, float y, const std::string& text, float points, Rgb c) override {
    座標("text x", x);
    座標("text y", y);
    if (!(points > 0 && points < 200)) 誤り("text size " + std::to_string(points));
    if (!UTF8正しい(text)) 誤り("text not UTF-8");
    色("text", c);
  }
  void refresh() override { ++calls; }
  void message_box(const std::string& prompt, const std::string& title) override {
    ++calls;
    if (!UTF8正しい(prompt) || !UTF8正しい(title)) 誤り("message box text not UTF-8");
    if (prompt.empty() || title.empty()) 誤り("message box with an empty text");
    if (prompt == "*** クリア ***") {
      ++clears;
      clear_pending = 1;
      if (form != nullptr) clear_board = form->盤;
    }
  }
  void set_check(int item) override {
    ++calls;
    if (!既知の項目(item)) 誤り("check mark on item " + std::to_string(item));
  }
  void end_program() override {
    ++calls;
    ++ends;
  }
  void play_sound(const std::string& name) override {
    ++calls;
    if (!既知の音(name)) 誤り("sound '" + name + "'");
  }

 private:
  WindowRect rect;

  void 誤り(const std::string& what) {
    if (fault.empty()) fault = what;
  }
  float 座標(const char* what, float v) {
    ++calls;
    if (!std::isfinite(v)) 誤り(std::string(what) + " not finite");
    return v;
  }
  void 色(const char* what, Rgb c) {
    ++calls;
    for (int v : {c.r, c.g, c.b}) {
      if (v < 0 || v > 255) 誤り(std::string(what) + " colour out of range");
    }
  }
};

// The move rules read a second way, by walking: each kind's steps, and
// whether it keeps going along them over empty cells (those outside the
// region included). 1 when the piece on the source may go to the target.
int 歩いて届く(const 盤データ& 盤, int c1, int r1, int c2, int r2, int 駒) {
  struct 歩 {
    int dx, dy;
  };
  static const std::vector<歩> 前 = {{0, -1}};
  static const std::vector<歩> 桂 = {{-1, -2}, {1, -2}};
  static const std::vector<歩> 銀 = {{-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {1, 1}};
  static const std::vector<歩> 金 = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}};
  static const std::vector<歩> 斜 = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  static const std::vector<歩> 縦横 = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  static const std::vector<歩> 八方 = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                       {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
  const std::vector<歩>* steps = nullptr;
  int slides = 0;
  switch (駒) {
    case HU:
      steps = &前;
      break;
    case KYOU:
      steps = &前, slides = 1;
      break;
    case KEI:
      steps = &桂;
      break;
    case GIN:
      steps = &銀;
      break;
    case KIN:
      steps = &金;
      break;
    case KAKU:
      steps = &斜, slides = 1;
      break;
    case SYA:
      steps = &縦横, slides = 1;
      break;
    case OU:
      steps = &八方;
      break;
    default:
      return 0;
  }
  if (盤.盤面[c2][r2] != KARA || 盤.有効桝[c2][r2] == 0) return 0;
  for (const 歩& s : *steps) {
    for (int c = c1 + s.dx, r = r1 + s.dy; c >= 1 && c <= 9 && r >= 1 && r <= 9;
         c += s.dx, r += s.dy) {
      if (c == c2 && r == r2) return 1;
      if (!slides || 盤.盤面[c][r] != KARA) break;
    }
  }
  return 0;
}

struct 差分 {
  int 変化数 = 0;  // cells that differ
  int 元X = 0, 元Y = 0, 先X = 0, 先Y = 0;
};

// 1 when `after` is `before` with exactly one piece moved by the rules.
int 一手か(const 盤データ& before, const 盤データ& after, std::string& why) {
  差分 d;
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (before.盤面[c][r] == after.盤面[c][r]) continue;
      ++d.変化数;
      if (after.盤面[c][r] == KARA) {
        d.元X = c, d.元Y = r;
      } else {
        d.先X = c, d.先Y = r;
      }
    }
  }
  if (d.変化数 != 2 || d.元X == 0 || d.先X == 0 || before.盤面[d.先X][d.先Y] != KARA ||
      after.盤面[d.先X][d.先Y] != before.盤面[d.元X][d.元Y]) {
    why = "the board changed in " + std::to_string(d.変化数) + " cells, not by one move";
    return 0;
  }
  const int 駒 = before.盤面[d.元X][d.元Y];
  if (!歩いて届く(before, d.元X, d.元Y, d.先X, d.先Y, 駒)) {
    why = "piece " + std::to_string(駒) + " moved (" + std::to_string(d.元X) + ", " +
          std::to_string(d.元Y) + ") -> (" + std::to_string(d.先X) + ", " + std::to_string(d.先Y) +
          "), which its rule does not allow";
    return 0;
  }
  return 1;
}

// What stays fixed within a round: the region, the goal and how many pieces
// of each kind there are.
struct ラウンド指紋 {
  盤データ 初期;
  int 個数[OU + 1] = {};
};

const ラウンド指紋& 指紋(int ラウンド) {
  static const std::vector<ラウンド指紋> all = []() {
    std::vector<ラウンド指紋> v(ラウンド数 + 1);
    for (int n = 1; n <= ラウンド数; ++n) {
      v[n].初期 = 初期配置(n);
      for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r)
          v[n].個数[v[n].初期.盤面[c][r]]++;
      }
    }
    return v;
  }();
  return all[ラウンド];
}

const std::vector<解答>& 解答表() {
  static const std::vector<解答> all = []() {
    std::vector<解答> v(ラウンド数 + 1);
    for (int n = 1; n <= ラウンド数; ++n)
      v[n] = ラウンド解答(n);
    return v;
  }();
  return all;
}

// The invariants of the state, on their own; "" when they all hold.
std::string 不変条件(const Form1& f, const int 許可前[11]) {
  const 盤データ& b = f.盤;
  if (f.ゲーム中 != 0 && f.ゲーム中 != 1) return "ゲーム中 = " + std::to_string(f.ゲーム中);
  if (f.ゲーム中 == 1 && (f.現在ラウンド < 1 || f.現在ラウンド > ラウンド数)) {
    return "現在ラウンド = " + std::to_string(f.現在ラウンド) + " during a game";
  }
  for (int n = 1; n <= 10; ++n) {
    if (許可前[n] == 1 && f.ラウンド許可[n] != 1)
      return "ラウンド許可[" + std::to_string(n) + "] went back";
    if (f.ラウンド許可[n] != 0 && f.ラウンド許可[n] != 1) return "ラウンド許可 not a flag";
    if (n > ラウンド数 && f.ラウンド許可[n] != 0)
      return "ラウンド許可[" + std::to_string(n) + "] set";
  }
  if (f.ラウンド許可[1] != 1) return "round 1 not open";
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (b.有効桝[c][r] == 0 && b.盤面[c][r] != KARA) {
        return "piece outside the region at (" + std::to_string(c) + ", " + std::to_string(r) + ")";
      }
    }
  }
  if (f.選択状態 != 0 && f.選択状態 != 1) return "選択状態 = " + std::to_string(f.選択状態);
  if (f.選択状態 == 1) {
    const 移動情報型& m = f.移動情報;
    if (m.移動元X < 1 || m.移動元X > 9 || m.移動元Y < 1 || m.移動元Y > 9 ||
        b.盤面[m.移動元X][m.移動元Y] != m.移動駒種類 || m.移動駒種類 == KARA) {
      return "the selected cell does not hold 移動駒種類";
    }
  }
  if (f.現在ラウンド == 0) {
    for (int c = 1; c <= 9; ++c) {
      for (int r = 1; r <= 9; ++r) {
        if (b.盤面[c][r] != KARA) return "a piece before any round";
      }
    }
    return "";
  }
  if (f.現在ラウンド < 1 || f.現在ラウンド > ラウンド数) return "現在ラウンド out of range";
  const ラウンド指紋& fp = 指紋(f.現在ラウンド);
  if (b.終点X != fp.初期.終点X || b.終点Y != fp.初期.終点Y) return "the goal moved";
  int 個数[OU + 1] = {};
  int 空き = 0;
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (b.有効桝[c][r] != fp.初期.有効桝[c][r]) return "the region changed";
      const int 駒 = b.盤面[c][r];
      if (駒 < 0 || 駒 > OU) return "no piece code " + std::to_string(駒);
      個数[駒]++;
      if (b.有効桝[c][r] != 0 && 駒 == KARA) ++空き;
    }
  }
  for (int k = 0; k <= OU; ++k) {
    if (個数[k] != fp.個数[k]) return "the pieces of kind " + std::to_string(k) + " changed";
  }
  if (空き != 1) return std::to_string(空き) + " empty cells in the region";
  if (f.ゲーム中 == 1 && b.盤面[b.終点X][b.終点Y] == OU) return "OU on the goal during a game";
  return "";
}

struct イベント {
  int menu = 0;  // 0: a press
  int button = 0;
  int shift = 0;
  float x = 0, y = 0;
  std::string str() const {
    char line[160];
    if (menu != 0) {
      std::snprintf(line, sizeof line, "menu %d", menu);
    } else {
      std::snprintf(line, sizeof line, "press button %d shift %d at (%.9g, %.9g)", button, shift,
                    static_cast<double>(x), static_cast<double>(y));
    }
    return line;
  }
};

class 乱数イベント {
 public:
  乱数イベント(uint64_t seed, const Form1& f) : rng(seed), f(f) {}

  // The next event. Phases alternate: play, mostly along a solution with
  // noise that leaves the board alone, and chaos, anything at all.
  イベント 次() {
    if (--phase_left <= 0) {
      play = 一様(0, 2) != 0;
      phase_left = 一様(20, 1500);
    }
    const int roll = 一様(0, 99);
    if (play) {
      if (roll < 80) return 解答の一手();
      return 穏やかな雑音();
    }
    if (roll < 25) return 合法手();
    if (roll < 85) return 押下(一様(0, 9) == 0 ? 変なボタン() : 普通のボタン(), 位置X(), 位置Y());
    return メニュー();
  }

 private:
  std::mt19937_64 rng;
  const Form1& f;
  int play = 0;
  int phase_left = 0;
  int 解答ラウンド = 0;  // the round whose solution is being followed, 0: none
  std::size_t 解答手 = 0;
  盤データ 予想盤;  // the board the solution expects next

  int 一様(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  float 実数(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

  イベント 押下(int button, float x, float y) {
    イベント e;
    e.button = button;
    e.shift = 一様(0, 9) == 0 ? static_cast<int>(rng()) : 一様(0, 7);
    e.x = x;
    e.y = y;
    return e;
  }
  int 普通のボタン() {
    static const int b[] = {左ボタン, 左ボタン, 左ボタン, 中ボタン, 右ボタン};
    return b[一様(0, 4)];
  }
  int 変なボタン() {
    static const int b[] = {0, 3, 5, 6, 7, 8, 16, -1, INT_MIN, INT_MAX};
    return b[一様(0, 9)];
  }
  // A press on a cell: anywhere inside it, or at its centre.
  イベント 桝押下(int button, int c, int r) {
    const int centre = 一様(0, 1);
    const float fx = centre ? 0.5f : 実数(0, 1);
    const float fy = centre ? 0.5f : 実数(0, 1);
    return 押下(button, static_cast<float>(-100 + 560 * (c + fx)),
                static_cast<float>(-250 + 680 * (r + fy)));
  }
  float 位置(int 軸) {
    const double 原点 = 軸 == 0 ? -100 : -250;
    const double 幅 = 軸 == 0 ? 560 : 680;
    const float 端[2][2] = {{6850, 7350}, {2145, 3000}};  // the figure's hot spot
    const float e = static_cast<float>(原点 + 幅 * 一様(-2, 13));
    switch (一様(0, 11)) {
      case 0:
      case 1:
      case 2:
        return static_cast<float>(原点 + 幅 * (一様(0, 10) + 実数(0, 1)));  // on a cell
      case 3:
        return e;  // exactly on a cell edge
      case 4:
        return std::nextafter(e, 一様(0, 1) ? FLT_MAX : -FLT_MAX);  // one step off it
      case 5: {
        const float edge = 端[軸][一様(0, 1)];
        switch (一様(0, 2)) {
          case 0:
            return edge;
          case 1:
            return std::nextafter(edge, FLT_MAX);
          default:
            return std::nextafter(edge, -FLT_MAX);
        }
      }
      case 6:
        return 実数(端[軸][0], 端[軸][1]);  // inside the hot spot's span
      case 7:
        return 実数(-1e6f, 1e6f);  // far off, either side
      case 8:
        return -実数(0, 1e4f);
      case 9: {
        static const float odd[] = {NAN,     INFINITY, -INFINITY,    1e30f,         -1e30f,
                                    FLT_MAX, -FLT_MAX, FLT_TRUE_MIN, -FLT_TRUE_MIN, FLT_MIN,
                                    1e-40f,  0.0f,     -0.0f,        16777217.0f,   -2147483648.0f};
        return odd[一様(0, 14)];
      }
      case 10:
        return static_cast<float>(一様(INT_MIN, INT_MAX));
      default:
        return 実数(-2000, 9000);  // around the window
    }
  }
  float 位置X() { return 位置(0); }
  float 位置Y() { return 位置(1); }

  イベント メニュー() {
    イベント e;
    if (一様(0, 7) == 0) {
      static const int odd[] = {0, -1, 13, 99, 1000, INT_MIN, INT_MAX, TAIKYOKU, START};
      e.menu = odd[一様(0, 8)];
      if (e.menu == 0) e.menu = -2;  // 0 would mean a press
    } else {
      e.menu = 一様(1, メニュー項目数);
    }
    return e;
  }
  // Noise that moves no piece: the figure, presses off the board, odd
  // buttons, the about box, 終わり, ids the menu does not hold.
  イベント 穏やかな雑音() {
    switch (一様(0, 5)) {
      case 0:
        return 押下(普通のボタン(), 実数(6851, 7349), 実数(2146, 2999));
      case 1:
        return 押下(変なボタン(), 位置X(), 位置Y());
      case 2:
        return 押下(左ボタン, 実数(5500, 9000), 実数(3000, 9000));
      case 3: {
        イベント e;
        e.menu = 一様(0, 1) ? VER : OWARI;
        return e;
      }
      case 4: {
        イベント e;
        e.menu = 一様(0, 1) ? 99 : -7;
        return e;
      }
      default:
        return 押下(右ボタン, 位置X(), 位置Y());
    }
  }
  // Presses that make the given move, one press per call: a cancel when
  // another piece is selected, the source, then the target.
  イベント 手への押下(int c1, int r1, int c2, int r2) {
    if (f.選択状態 == 1 && (f.移動情報.移動元X != c1 || f.移動情報.移動元Y != r1)) {
      return 押下(右ボタン, 位置X(), 位置Y());
    }
    if (f.選択状態 == 0) return 桝押下(一様(0, 3) ? 左ボタン : 中ボタン, c1, r1);
    return 桝押下(一様(0, 3) ? 左ボタン : 中ボタン, c2, r2);
  }
  // A legal move picked at random with the game's own rule function; the
  // start of round 1 when no game is under way.
  イベント 合法手() {
    if (f.ゲーム中 == 0) {
      イベント e;
      e.menu = ROUND1;
      return e;
    }
    struct 候補 {
      int c1, r1, c2, r2;
    };
    候補 found[96];
    int n = 0;
    const 盤データ& b = f.盤;
    for (int c = 1; c <= 9; ++c) {
      for (int r = 1; r <= 9; ++r) {
        if (b.盤面[c][r] == KARA) continue;
        for (int c2 = 1; c2 <= 9; ++c2) {
          for (int r2 = 1; r2 <= 9; ++r2) {
            if (n < 96 && 移動チェック(b, c, r, c2, r2, b.盤面[c][r]) == 1)
              found[n++] = {c, r, c2, r2};
          }
        }
      }
    }
    if (n == 0) {  // stuck: start the round again
      イベント e;
      e.menu = STOP;
      return e;
    }
    const 候補& m = found[一様(0, n - 1)];
    return 手への押下(m.c1, m.r1, m.c2, m.r2);
  }
  // The next press along the shortest solution of the round on the board,
  // picked up again whenever the board is back at the round's start, which
  // a restart brings about when the board has left the path.
  イベント 解答の一手() {
    if (f.ゲーム中 == 0) {
      イベント e;
      e.menu = ROUND1;
      return e;
    }
    const int n = f.現在ラウンド;
    if (同じ盤面(f.盤, 指紋(n).初期)) {
      解答ラウンド = n;
      解答手 = 0;
      予想盤 = 指紋(n).初期;
    } else if (解答ラウンド != n || !同じ盤面(f.盤, 予想盤)) {
      解答ラウンド = 0;
    }
    const std::vector<手>& steps = 解答表()[n].手順;
    if (解答ラウンド == 0 || 解答手 >= steps.size()) {  // off the path: back to the start
      イベント e;
      e.menu = STOP;
      return e;
    }
    const 手& m = steps[解答手];
    const イベント e = 手への押下(m.元X, m.元Y, m.先X, m.先Y);
    if (f.選択状態 == 1 && f.移動情報.移動元X == m.元X && f.移動情報.移動元Y == m.元Y) {
      // This press makes the move.
      予想盤.盤面[m.元X][m.元Y] = KARA;
      予想盤.盤面[m.先X][m.先Y] = m.駒;
      ++解答手;
    }
    return e;
  }
};

struct 集計 {
  long long events = 0;
  long long clears = 0;
  long long games = 0;  // round 7 cleared
  long long ends = 0;
  long long calls = 0;
  int deepest = 0;
};

void 実行(const イベント& e, Form1& f) {
  if (e.menu != 0) {
    f.メニュー_Click(e.menu);
  } else {
    f.Form_MouseDown(e.button, e.shift, e.x, e.y);
  }
}

// One seed's run; false after the first fault, reported with the seed.
bool 一つのシード(uint64_t seed, long long events, 集計& total) {
  CheckingPlatform p;
  Form1 f{p};
  p.form = &f;
  f.Form_Load();
  乱数イベント gen(seed, f);
  イベント recent[8];
  int 許可前[11];
  盤データ before = f.盤;
  std::string fault = 不変条件(f, f.ラウンド許可);
  if (fault.empty()) fault = p.fault;
  long long i = 0;
  for (; i < events && fault.empty(); ++i) {
    const イベント e = gen.次();
    recent[i % 8] = e;
    for (int n = 0; n <= 10; ++n)
      許可前[n] = f.ラウンド許可[n];
    const int round_before = f.現在ラウンド;
    p.clear_pending = 0;
    実行(e, f);
    fault = p.fault;
    if (fault.empty()) fault = 不変条件(f, 許可前);
    if (fault.empty() && p.clear_pending) {
      // The clearing move, as the board stood at the clear box.
      if (!一手か(before, p.clear_board, fault)) fault = "clearing move: " + fault;
      if (fault.empty() && p.clear_board.盤面[p.clear_board.終点X][p.clear_board.終点Y] != OU) {
        fault = "a clear box without OU on the goal";
      }
      if (fault.empty() && round_before == ラウンド数) ++total.games;
    } else if (fault.empty() && !同じ盤面(before, f.盤)) {
      // Either one legal move, or a round laid out afresh.
      const int fresh = f.現在ラウンド >= 1 && 同じ盤面(f.盤, 指紋(f.現在ラウンド).初期);
      if (!fresh && !一手か(before, f.盤, fault)) fault = "board: " + fault;
    }
    if (f.現在ラウンド > total.deepest) total.deepest = f.現在ラウンド;
    before = f.盤;
  }
  total.events += i;
  total.clears += p.clears;
  total.ends += p.ends;
  total.calls += p.calls;
  if (fault.empty()) return true;
  std::string history;
  for (long long k = std::max(0LL, i - 8); k < i; ++k)
    history += "\n  event " + std::to_string(k) + ": " + recent[k % 8].str();
  ADD_FAILURE() << "seed " << seed << ", after event " << i - 1 << ": " << fault
                << "\nlast events:" << history << "\nrerun alone: KOMAYUKI_SEED=" << seed
                << " test_game --gtest_filter=RandomEvents.*";
  return false;
}

TEST(RandomEvents, EveryEventKeepsTheGameSane) {
  解答表();  // solved once, outside the timing
  集計 total;
  const auto start = std::chrono::steady_clock::now();
  const long long per_seed = 総イベント数 / シード数 + 1;
  bool sane = true;
  const char* only = std::getenv("KOMAYUKI_SEED");
  if (only != nullptr) {
    sane = 一つのシード(std::strtoull(only, nullptr, 10), per_seed, total);
  } else {
    // A fresh set of seeds each run, so that every run explores anew.
    const uint64_t base =
        std::random_device{}() * 1000003ull +
        static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count() %
                              1000003);
    std::printf("random events: seeds %llu to %llu\n", static_cast<unsigned long long>(base),
                static_cast<unsigned long long>(base + シード数 - 1));
    for (int s = 0; s < シード数; ++s) {
      sane = 一つのシード(base + s, per_seed, total);
      if (!sane) break;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "random events: %lld events in %.2f s (%.0f events/s), %lld platform calls, %lld rounds "
      "cleared, %lld whole games, deepest round %d, 終わり %lld times\n",
      total.events, seconds, total.events / seconds, total.calls, total.clears, total.games,
      total.deepest, total.ends);
  if (!sane || only != nullptr) return;
  EXPECT_GE(total.events, 総イベント数);
  // The event mix must really reach the last round and clear rounds.
  EXPECT_EQ(total.deepest, ラウンド数);
  EXPECT_GT(total.games, 0);
}

// The checker's own pieces: it must know a bad text and a bad move.
TEST(RandomEvents, CheckerKnowsBadTextAndBadMoves) {
  EXPECT_TRUE(UTF8正しい("GOOD！ 全問クリアです！"));
  EXPECT_TRUE(UTF8正しい("ＭＳ Ｐ明朝 ｽﾀｰﾄ ～"));
  for (const char* bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xE3\x81", "\xFF", "a\xC3"}) {
    EXPECT_FALSE(UTF8正しい(bad)) << bad;
  }
  盤データ b = 初期配置(1);
  盤データ jumped = b;  // the lance on (5, 3) over the bishop on (5, 2) to the goal
  jumped.盤面[5][3] = KARA;
  jumped.盤面[5][1] = KYOU;
  std::string why;
  EXPECT_FALSE(一手か(b, jumped, why));
  盤データ silver = b;  // the silver on (4, 2) to the goal: legal
  silver.盤面[4][2] = KARA;
  silver.盤面[5][1] = GIN;
  EXPECT_TRUE(一手か(b, silver, why)) << why;
  盤データ copied = silver;  // a piece left behind as well
  copied.盤面[4][2] = GIN;
  EXPECT_FALSE(一手か(b, copied, why));
}

}  // namespace
