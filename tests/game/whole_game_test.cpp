// All seven rounds cleared in turn through mouse presses alone, with the
// shortest solution of each round, then what the game does once it is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/menu.h"
#include "tests/game/game_fixture.h"
#include "tools/solve/solver.h"

namespace {

const std::vector<std::string> 開始案内 = {
    "sound 禁止", "figure CHUI", "box 開始 / 『GAME』→『ｽﾀｰﾄ』してください", "figure WIN"};

class WholeGame : public GameTest {
 protected:
  // Plays one round's shortest solution; the last press clears it.
  void 解く(int n) {
    const 解答 a = ラウンド解答(n);
    ASSERT_GT(a.最小手数, 0) << "round " << n;
    ASSERT_EQ(a.手順.size(), static_cast<size_t>(a.最小手数));
    for (size_t i = 0; i < a.手順.size(); ++i) {
      const 手& m = a.手順[i];
      SCOPED_TRACE(testing::Message() << "round " << n << " move " << i + 1);
      ASSERT_EQ(f.現在ラウンド, n);
      ASSERT_EQ(f.盤.盤面[m.元X][m.元Y], m.駒);
      p.clear();
      押す桝(左ボタン, m.元X, m.元Y);
      ASSERT_EQ(f.選択状態, 1);
      押す桝(左ボタン, m.先X, m.先Y);
      ASSERT_EQ(f.選択状態, 0);
      if (i + 1 < a.手順.size()) {
        ASSERT_EQ(反応(p),
                  (std::vector<std::string>{"figure WIN", "sound 駒打音", "figure GATTU"}));
        ASSERT_EQ(f.盤.盤面[m.先X][m.先Y], m.駒);
      }
    }
  }
};

TEST_F(WholeGame, AllSevenRoundsClearedByPresses) {
  f.メニュー_Click(ROUND1);
  ASSERT_EQ(f.ゲーム中, 1);
  for (int n = 1; n <= 7; ++n) {
    解く(n);
    if (HasFatalFailure()) return;
    const std::vector<std::string> feedback = 反応(p);
    ASSERT_GE(feedback.size(), 4u);
    // The clearing press: select, then pose, VIC and the clear box.
    EXPECT_EQ(std::vector<std::string>(feedback.begin(), feedback.begin() + 4),
              (std::vector<std::string>{"figure WIN", "sound ポーズ", "figure VIC",
                                        "box   ROUND / *** クリア ***"}));
    // The clear flashes this round's number; the next round's start flashes
    // its own.
    std::vector<std::string> numbers;
    for (const Call& c : p.only("text")) {
      if (c.x1 == 7572 && c.y1 == 1246) numbers.push_back(c.text);
    }
    // (Numbers built by append: GCC 12 warns falsely on "literal" + temporary.)
    std::string this_round = " ", next_round = " ";
    this_round.append(std::to_string(n));
    next_round.append(std::to_string(n + 1));
    std::vector<std::string> flashed(6, this_round);
    if (n < 7) flashed.resize(12, next_round);
    EXPECT_EQ(numbers, flashed);
    if (n < 7) {
      // The next round is opened and started inside the same press.
      EXPECT_EQ(std::vector<std::string>(feedback.begin() + 4, feedback.end()),
                (std::vector<std::string>{"figure WIN", "sound 駒打音"}));
      EXPECT_EQ(f.ラウンド許可[n + 1], 1);
      EXPECT_EQ(f.現在ラウンド, n + 1);
      EXPECT_EQ(f.ゲーム中, 1);
      EXPECT_TRUE(同じ盤面(f.盤, 初期配置(n + 1)));
      const std::vector<Call> checks = p.only("check");
      ASSERT_EQ(checks.size(), 1u);
      EXPECT_EQ(checks[0].number, ROUND1 + n);
    } else {
      EXPECT_EQ(std::vector<std::string>(feedback.begin() + 4, feedback.end()),
                (std::vector<std::string>{"box おしまい / GOOD！ 全問クリアです！"}));
      EXPECT_EQ(p.log.back().str(), "msgbox \"GOOD！ 全問クリアです！\" \"おしまい\"");
    }
  }
  EXPECT_EQ(最後の人物(p), "VIC");
  EXPECT_EQ(f.ゲーム中, 0);
  EXPECT_EQ(f.現在ラウンド, 7);
  EXPECT_EQ(f.盤.盤面[1][1], OU);
  for (int n = 1; n <= 7; ++n)
    EXPECT_EQ(f.ラウンド許可[n], 1) << n;
  for (int n = 8; n <= 10; ++n)
    EXPECT_EQ(f.ラウンド許可[n], 0) << n;

  // After the game: a press on the board and the restart give the start
  // message.
  p.clear();
  押す桝(左ボタン, 1, 1);
  EXPECT_EQ(反応(p), 開始案内);
  p.clear();
  f.メニュー_Click(STOP);
  EXPECT_EQ(反応(p),
            (std::vector<std::string>{"figure CHUI", "sound 禁止",
                                      "box 開始 / 『GAME』→『ｽﾀｰﾄ』してください", "figure WIN"}));

  // Round 5 is set up completely but cannot be played.
  p.clear();
  f.メニュー_Click(ROUND5);
  EXPECT_EQ(反応(p), (std::vector<std::string>{"figure WIN", "sound 駒打音"}));
  EXPECT_EQ(p.count("refresh"), 19);
  EXPECT_TRUE(同じ盤面(f.盤, 初期配置(5)));
  EXPECT_EQ(f.現在ラウンド, 5);
  EXPECT_EQ(f.ゲーム中, 0);
  const 盤データ round5 = f.盤;
  for (int r : {2, 4, 9}) {
    p.clear();
    押す桝(左ボタン, 5, r);
    EXPECT_EQ(反応(p), 開始案内);
    EXPECT_EQ(f.選択状態, 0);
  }
  EXPECT_TRUE(同じ盤面(f.盤, round5));

  // Only round 1 starts a new game, by the first-start path: no sound, no
  // figure, no closing transition.
  p.clear();
  f.メニュー_Click(ROUND1);
  EXPECT_TRUE(反応(p).empty());
  EXPECT_EQ(p.count("refresh"), 13);
  EXPECT_EQ(f.ゲーム中, 1);
  EXPECT_EQ(f.現在ラウンド, 1);
  EXPECT_TRUE(同じ盤面(f.盤, 初期配置(1)));
  p.clear();
  押す桝(左ボタン, 4, 2);
  EXPECT_EQ(f.選択状態, 1);
  EXPECT_EQ(反応(p), (std::vector<std::string>{"figure WIN"}));
}

}  // namespace
