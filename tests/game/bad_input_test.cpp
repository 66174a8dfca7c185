// Presses far off, huge or not finite, unknown buttons and unknown menu
// ids: no state change, no drawing, no crash.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "shell/menu.h"
#include "tests/game/game_fixture.h"

namespace {

const float 無 = NAN;
const float 限 = INFINITY;

struct 位置 {
  float X, Y;
};

const std::vector<位置> 悪い位置 = {
    {1e5f, 1e5f},
    {-1, -1},
    {-1e5f, 中央Y(3)},
    {中央X(3), -1e5f},
    {1e30f, 1e30f},
    {-1e30f, 中央Y(3)},
    {FLT_MAX, FLT_MAX},
    {-FLT_MAX, 中央Y(3)},
    {中央X(3), -FLT_MAX},
    {FLT_MIN, FLT_MIN},
    {無, 中央Y(3)},
    {中央X(3), 無},
    {無, 無},
    {限, 中央Y(3)},
    {-限, 中央Y(3)},
    {中央X(3), 限},
    {中央X(3), -限},
    {限, -限},
    {無, 人物押下Y},
    {人物押下X, 無},
    {限, 人物押下Y},
    {人物押下X, -限},
};

class BadInput : public GameTest {
 protected:
  // 0: a round under way, nothing selected; 1: GIN on (4, 2) selected.
  void 用意(int selected) {
    開始();
    指す(6, 2, 5, 1);
    if (selected) 押す桝(左ボタン, 4, 2);
    p.clear();
  }
};

TEST_F(BadInput, PressesOffTheBoardAreIgnoredDuringAGame) {
  for (int selected : {0, 1}) {
    用意(selected);
    const std::string before = 状態(f);
    for (int button : {左ボタン, 中ボタン}) {
      for (const 位置& q : 悪い位置) {
        SCOPED_TRACE(testing::Message() << "selected=" << selected << " button=" << button
                                        << " X=" << q.X << " Y=" << q.Y);
        押す(button, q.X, q.Y);
        EXPECT_TRUE(p.log.empty()) << p.log.front().str();
        EXPECT_EQ(状態(f), before);
        p.clear();
      }
    }
  }
}

// Before a game every press but one on the character gets the start
// message, wherever it lies, however odd its position.
TEST_F(BadInput, PressesBeforeAGameGetTheStartMessage) {
  const std::string before = 状態(f);
  for (int button : {左ボタン, 右ボタン, 中ボタン}) {
    for (const 位置& q : 悪い位置) {
      SCOPED_TRACE(testing::Message() << "button=" << button << " X=" << q.X << " Y=" << q.Y);
      p.clear();
      押す(button, q.X, q.Y);
      EXPECT_EQ(反応(p), (std::vector<std::string>{"sound 禁止", "figure CHUI",
                                                   "box 開始 / 『GAME』→『ｽﾀｰﾄ』してください",
                                                   "figure WIN"}));
      EXPECT_EQ(p.log.size(), 4u);
      EXPECT_EQ(状態(f), before);
    }
  }
}

// The right button cancels wherever the pointer is, odd positions included.
TEST_F(BadInput, RightButtonCancelsWhateverThePosition) {
  for (const 位置& q : 悪い位置) {
    SCOPED_TRACE(testing::Message() << "X=" << q.X << " Y=" << q.Y);
    用意(1);
    押す(右ボタン, q.X, q.Y);
    EXPECT_EQ(f.選択状態, 0);
    EXPECT_EQ(反応(p), (std::vector<std::string>{"figure WIN"}));
  }
}

TEST_F(BadInput, UnknownButtonsDoNothingAnywhere) {
  const std::vector<位置> where = {{中央X(4), 中央Y(2)},
                                   {中央X(1), 中央Y(1)},
                                   {中央X(5), 中央Y(1)},
                                   {人物押下X, 人物押下Y},
                                   {無, 無}};
  for (int stage : {-1, 0, 1}) {  // -1: no game yet
    if (stage >= 0) 用意(stage);
    const std::string before = 状態(f);
    for (int button : {0, 3, 5, 8, -1, 16, INT_MAX, INT_MIN}) {
      for (const 位置& q : where) {
        SCOPED_TRACE(testing::Message()
                     << "stage=" << stage << " button=" << button << " X=" << q.X << " Y=" << q.Y);
        押す(button, q.X, q.Y);
        EXPECT_TRUE(p.log.empty()) << p.log.front().str();
        EXPECT_EQ(状態(f), before);
        p.clear();
      }
    }
  }
}

// The shift state plays no part in a press.
TEST_F(BadInput, ShiftStateIsIgnored) {
  用意(0);
  for (int shift : {1, 2, 4, 7, -1}) {
    p.clear();
    f.Form_MouseDown(左ボタン, shift, 中央X(1), 中央Y(1));
    EXPECT_EQ(反応(p),
              (std::vector<std::string>{"sound 禁止", "figure CHUI",
                                        "box 開始 / 開始の駒を指定してください", "figure WIN"}));
  }
  f.Form_MouseDown(左ボタン, 12345, 中央X(4), 中央Y(2));
  EXPECT_EQ(f.選択状態, 1);
}

TEST_F(BadInput, UnknownMenuIdsDoNothing) {
  for (int stage : {-1, 0, 1}) {
    if (stage >= 0) 用意(stage);
    const std::string before = 状態(f);
    // The two submenu parents open their submenus and run nothing either.
    for (int id : {0, 13, -5, 999, INT_MIN, INT_MAX, TAIKYOKU, START}) {
      SCOPED_TRACE(testing::Message() << "stage=" << stage << " id=" << id);
      f.メニュー_Click(id);
      EXPECT_TRUE(p.log.empty()) << p.log.front().str();
      EXPECT_EQ(状態(f), before);
      p.clear();
    }
  }
}

}  // namespace
