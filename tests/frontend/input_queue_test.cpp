// The input queue every backend shares: input that arrives while a handler
// runs waits and is handled afterwards, all of it and in order; what goes
// past the bound is counted on stderr; nothing runs once the program ends.
#include "frontend/input_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/form1.h"
#include "puzzle/layouts.h"
#include "shell/menu.h"
#include "tests/support/recording_platform.h"
#include "tools/solve/solver.h"

namespace {

Input 桝押下(int c, int r) {
  return mouse_input(左ボタン, 0, static_cast<float>(-100 + 560 * c + 280),
                     static_cast<float>(-250 + 680 * r + 340));
}

// A recording platform that, from inside the game's refreshes and message
// boxes, hands new input to the queue: what a nested event loop or a page
// suspended inside a handler does. The hooks run before the call returns.
class ReentrantPlatform : public RecordingPlatform {
 public:
  InputQueue* queue = nullptr;
  std::function<void()> on_refresh;
  std::function<void()> on_box;
  std::vector<std::string> titles;  // every message box's title, in order

  void refresh() override {
    RecordingPlatform::refresh();
    if (on_refresh) on_refresh();
  }
  void message_box(const std::string& prompt, const std::string& title) override {
    RecordingPlatform::message_box(prompt, title);
    titles.push_back(title);
    if (on_box) on_box();
  }
  void end_program() override {
    RecordingPlatform::end_program();
    queue->stopped = 1;  // as the backends do
  }
};

class InputQueueTest : public ::testing::Test {
 protected:
  ReentrantPlatform p;
  Form1 f{p};
  InputQueue q;

  void SetUp() override {
    q.form = &f;
    p.queue = &q;
    f.Form_Load();
    p.clear();
  }
};

// Inputs that each answer with one box of their own title and change
// nothing before a game: locked rounds, the about box, the figure, the
// restart. Their titles show the order they ran in.
struct 見える入力 {
  Input input;
  const char* title;
};
const 見える入力 種類[] = {
    {menu_input(ROUND2), "ROUND 2"},     {menu_input(ROUND3), "ROUND 3"},
    {menu_input(ROUND4), "ROUND 4"},     {menu_input(ROUND5), "ROUND 5"},
    {menu_input(ROUND6), "ROUND 6"},     {menu_input(ROUND7), "ROUND 7"},
    {menu_input(VER), "バージョン情報"}, {mouse_input(左ボタン, 0, 7100, 2500), "やめてください！"},
    {menu_input(STOP), "開始"},
};
constexpr int 種類数 = sizeof 種類 / sizeof 種類[0];

// The n-th input of a long sequence in which no kind follows a fixed cycle.
int 第(int n) {
  return static_cast<int>((static_cast<unsigned>(n) * 2654435761u >> 7) % 種類数);
}

// 40 presses that play round 1's solution on from its third move, sent
// while round 1's opening transition is being drawn: none runs inside the
// transition, and afterwards every one runs, in the order sent.
TEST_F(InputQueueTest, FortyPressesDuringARoundStartAreAllHandledInOrder) {
  const 解答 one = ラウンド解答(1);
  const 解答 two = ラウンド解答(2);
  ASSERT_EQ(one.最小手数, 11);
  ASSERT_GE(two.最小手数, 9);
  // Round 1's eleven moves, then nine of round 2's (which the clear of
  // round 1 starts): 40 presses, each needing all the earlier ones.
  std::vector<Input> presses;
  for (const 手& m : one.手順) {
    presses.push_back(桝押下(m.元X, m.元Y));
    presses.push_back(桝押下(m.先X, m.先Y));
  }
  for (int k = 0; k < 9; ++k) {
    const 手& m = two.手順[k];
    presses.push_back(桝押下(m.元X, m.元Y));
    presses.push_back(桝押下(m.先X, m.先Y));
  }
  ASSERT_EQ(presses.size(), 40u);

  int sent = 0;
  int queued_answers = 0;
  std::string during;  // the state right after the presses were sent
  p.on_refresh = [&]() {
    if (sent) return;
    sent = 1;
    for (const Input& in : presses)
      queued_answers += input_deliver(q, in) == 0 ? 1 : 0;
    盤データ start;
    画面設定(start, 1);
    const int untouched = f.選択状態 == 0 && f.現在ラウンド == 1 &&
                          std::equal(&start.盤面[0][0], &start.盤面[0][0] + 100, &f.盤.盤面[0][0]);
    during = untouched ? "round 1 as laid out, nothing selected" : "changed";
  };
  EXPECT_EQ(input_deliver(q, menu_input(ROUND1)), 1);
  ASSERT_EQ(sent, 1);
  EXPECT_EQ(queued_answers, 40);  // every one was queued, none ran at once
  EXPECT_EQ(during, "round 1 as laid out, nothing selected");
  EXPECT_EQ(p.titles, (std::vector<std::string>{"  ROUND"}));  // one clear, no refusal
  EXPECT_EQ(p.count("sound"), 11 + 1 + 9);  // 10 + 9 cheers, ポーズ, round 2's start
  EXPECT_EQ(f.現在ラウンド, 2);
  盤データ expected;
  画面設定(expected, 2);
  for (int k = 0; k < 9; ++k) {
    const 手& m = two.手順[k];
    expected.盤面[m.元X][m.元Y] = KARA;
    expected.盤面[m.先X][m.先Y] = m.駒;
  }
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r)
      EXPECT_EQ(f.盤.盤面[c][r], expected.盤面[c][r]) << c << ", " << r;
  }
  EXPECT_EQ(q.busy, 0);
  EXPECT_EQ(q.count, 0);
  EXPECT_EQ(q.dropped, 0);
}

// Input sent from inside handlers that themselves ran from the queue: the
// ring wraps around several times and the order still holds.
TEST_F(InputQueueTest, InputFromQueuedHandlersKeepsItsOrderAcrossTheRing) {
  constexpr int total = 3 * kInputQueueSize + 7;
  std::vector<std::string> expected;
  int next = 0;
  auto send = [&]() {
    const 見える入力& v = 種類[第(next++)];
    expected.push_back(v.title);
    input_deliver(q, v.input);
  };
  p.on_box = [&]() {
    // 200 at the first box, then one more for each box until the total:
    // the ring stays well filled while it goes round.
    for (int k = next == 1 ? 200 : 1; k > 0 && next < total; --k)
      send();
    EXPECT_LE(q.count, kInputQueueSize);
  };
  send();
  EXPECT_EQ(next, total);
  EXPECT_EQ(p.titles, expected);
  EXPECT_EQ(q.dropped, 0);
  EXPECT_EQ(f.ゲーム中, 0);
  EXPECT_EQ(q.busy, 0);
}

// Past the bound nothing is lost silently: each input that does not fit is
// counted on stderr; the ones that fit all run, in order.
TEST_F(InputQueueTest, WhatGoesPastTheBoundIsCountedOnStderr) {
  constexpr int extra = 5;
  std::vector<std::string> expected = {"バージョン情報"};
  int sent = 0;
  p.on_box = [&]() {
    if (sent) return;
    sent = 1;
    for (int n = 0; n < kInputQueueSize + extra; ++n) {
      const 見える入力& v = 種類[第(n)];
      if (n < kInputQueueSize) expected.push_back(v.title);
      EXPECT_EQ(input_deliver(q, v.input), 0);
    }
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(input_deliver(q, menu_input(VER)), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(q.dropped, extra);
  EXPECT_EQ(p.titles, expected);
  std::string lines;
  for (int n = 1; n <= extra; ++n)
    lines += "komayuki: input queue full, " + std::to_string(n) + " input(s) dropped\n";
  EXPECT_EQ(err, lines);
  // The queue takes input again once it has drained.
  p.on_box = nullptr;
  p.titles.clear();
  EXPECT_EQ(input_deliver(q, menu_input(ROUND3)), 1);
  EXPECT_EQ(p.titles, (std::vector<std::string>{"ROUND 3"}));
}

// "終わり" ends the program: what waited behind it does not run, and
// nothing sent afterwards runs either.
TEST_F(InputQueueTest, NothingRunsAfterTheProgramEnds) {
  int sent = 0;
  p.on_box = [&]() {
    if (sent) return;
    sent = 1;
    input_deliver(q, menu_input(ROUND3));
    input_deliver(q, menu_input(OWARI));
    input_deliver(q, menu_input(ROUND1));
    input_deliver(q, menu_input(VER));
  };
  input_deliver(q, menu_input(VER));
  EXPECT_EQ(p.titles, (std::vector<std::string>{"バージョン情報", "ROUND 3"}));
  EXPECT_EQ(p.count("end"), 1);
  EXPECT_EQ(f.ゲーム中, 0);  // the ROUND1 behind 終わり never ran
  EXPECT_EQ(input_deliver(q, menu_input(ROUND1)), 0);
  EXPECT_EQ(f.ゲーム中, 0);
  EXPECT_EQ(q.busy, 0);
}

// A queue with no game behind it takes nothing.
TEST(InputQueue, WithoutAGameNothingIsTaken) {
  InputQueue q;
  EXPECT_EQ(input_deliver(q, menu_input(ROUND1)), 0);
  EXPECT_EQ(q.count, 0);
  EXPECT_EQ(q.dropped, 0);
}

}  // namespace
