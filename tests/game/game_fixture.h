// A loaded Form1 on a recording platform, with helpers that press cells,
// read the feedback the player gets and take snapshots of the state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/form1.h"
#include "puzzle/layouts.h"
#include "tests/support/recording_platform.h"

// Centre of a board cell in twips.
inline float 中央X(int c) {
  return static_cast<float>(-100 + 560 * c + 280);
}
inline float 中央Y(int r) {
  return static_cast<float>(-250 + 680 * r + 340);
}

// The figure's top-left corner and a point on its clickable area.
constexpr float 人物X = 6620;
constexpr float 人物Y = 1790;
constexpr float 人物押下X = 7100;
constexpr float 人物押下Y = 2500;

// What the player notices of a handler, in order: sounds, figures and
// message boxes, e.g. "sound 禁止", "figure CHUI", "box 移動 / 駒を…".
std::vector<std::string> 反応(const RecordingPlatform& p);

// The last figure painted, or "" when none was.
std::string 最後の人物(const RecordingPlatform& p);

// The whole game state as one comparable text.
std::string 状態(const Form1& f);

// The board of a round right after its layout, for comparisons.
盤データ 初期配置(int ラウンド);
bool 同じ盤面(const 盤データ& a, const 盤データ& b);

class GameTest : public ::testing::Test {
 protected:
  RecordingPlatform p;
  Form1 f{p};

  void SetUp() override {
    f.Form_Load();
    p.clear();
  }

  void 押す(int ボタン, float X, float Y) { f.Form_MouseDown(ボタン, 0, X, Y); }
  void 押す桝(int ボタン, int c, int r) { 押す(ボタン, 中央X(c), 中央Y(r)); }
  // A move by two left presses on cell centres.
  void 指す(int c1, int r1, int c2, int r2) {
    押す桝(左ボタン, c1, r1);
    押す桝(左ボタン, c2, r2);
  }

  void 開始() { f.ROUND1_Click(); }
  // Opens every round without clearing the ones before it.
  void 全ラウンド許可() {
    for (int n = 1; n <= ラウンド数; ++n)
      f.ラウンド許可[n] = 1;
  }
  // Puts OU next to the goal of the round on the board by swapping it with
  // the piece on (c, r).
  void 王を置く(int c, int r) {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (f.盤.盤面[x][y] == OU) {
          f.盤.盤面[x][y] = f.盤.盤面[c][r];
          f.盤.盤面[c][r] = OU;
          return;
        }
      }
    }
  }
  // Round 7 cleared for real: the finished state.
  void 全問クリア() {
    開始();
    全ラウンド許可();
    f.ROUND7_Click();
    王を置く(2, 2);
    指す(2, 2, 1, 1);
  }
};
