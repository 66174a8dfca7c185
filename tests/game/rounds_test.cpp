// Round commands, restart, check marks, the about box and quitting, in each
// state of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/menu.h"
#include "tests/game/game_fixture.h"

namespace {

enum 局面 { 未開始, 対局中, 選択中, 終了 };

class RoundsTest : public GameTest {
 protected:
  void 用意(局面 s) {
    if (s == 対局中 || s == 選択中) {
      開始();
      指す(4, 2, 5, 1);  // a round in progress: one move played
    }
    if (s == 選択中) 押す桝(左ボタン, 4, 3);
    if (s == 終了) 全問クリア();
    p.clear();
  }
  std::vector<int> 印() const {
    std::vector<int> out;
    for (const Call& c : p.only("check"))
      out.push_back(c.number);
    return out;
  }
};

struct 指令例 {
  const char* 名;
  局面 前;
  int 項目;
  std::vector<std::string> 反応;
  int 画面更新;  // refreshes: 6 closing + 7 opening + 6 round display
  std::vector<int> 印;
  int ゲーム中後;
  int ラウンド後;  // 現在ラウンド afterwards
  int 配置;        // round whose initial layout is on the board after; 0: board untouched
};

class RoundCommand : public RoundsTest, public ::testing::WithParamInterface<指令例> {};

const std::vector<std::string> 始め直し = {"figure WIN", "sound 駒打音"};
const std::vector<std::string> 三面拒否 = {"figure CHUI", "box ROUND 3 / できません", "figure WIN",
                                           "sound 駒打音"};
const std::vector<std::string> 開始案内 = {
    "figure CHUI", "sound 禁止", "box 開始 / 『GAME』→『ｽﾀｰﾄ』してください", "figure WIN"};

TEST_P(RoundCommand, InEachState) {
  const 指令例& e = GetParam();
  用意(e.前);
  const 盤データ before = f.盤;
  const int selected_before = f.選択状態;
  const int round_before = f.現在ラウンド;
  int flags_before[11];
  std::copy(std::begin(f.ラウンド許可), std::end(f.ラウンド許可), flags_before);

  f.メニュー_Click(e.項目);

  EXPECT_EQ(反応(p), e.反応);
  EXPECT_EQ(p.count("refresh"), e.画面更新);
  EXPECT_EQ(印(), e.印);
  EXPECT_EQ(f.ゲーム中, e.ゲーム中後);
  EXPECT_EQ(f.現在ラウンド, e.ラウンド後);
  EXPECT_TRUE(
      std::equal(std::begin(flags_before), std::end(flags_before), std::begin(f.ラウンド許可)));
  if (e.配置 == 0) {
    EXPECT_TRUE(同じ盤面(f.盤, before));
    EXPECT_EQ(f.選択状態, selected_before);
    EXPECT_EQ(f.現在ラウンド, round_before);
    EXPECT_EQ(
        p.count("paint") + p.count("box") + p.count("text"),
        static_cast<int>(std::count_if(e.反応.begin(), e.反応.end(),
                                       [](const auto& s) { return s.rfind("figure", 0) == 0; })))
        << "a refusal draws the figures alone";
  } else {
    EXPECT_TRUE(同じ盤面(f.盤, 初期配置(e.配置)));
    EXPECT_EQ(f.選択状態, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoundCommand,
    ::testing::Values(
        // Not started: round 1 starts the game without closing transition,
        // figure or sound; other rounds are locked; restart is refused.
        指令例{"not_started_round1", 未開始, ROUND1, {}, 13, {ROUND1}, 1, 1, 1},
        指令例{"not_started_round3", 未開始, ROUND3, 三面拒否, 0, {}, 0, 0, 0},
        指令例{"not_started_stop", 未開始, STOP, 開始案内, 0, {}, 0, 0, 0},
        // Playing: round 1 goes through the full start like any other.
        指令例{"playing_round1", 対局中, ROUND1, 始め直し, 19, {ROUND1}, 1, 1, 1},
        指令例{"playing_round3_locked", 対局中, ROUND3, 三面拒否, 0, {}, 1, 1, 0},
        指令例{"playing_stop", 対局中, STOP, 始め直し, 19, {ROUND1}, 1, 1, 1},
        // A selected piece is abandoned by a start, kept by a refusal.
        指令例{"selected_round1", 選択中, ROUND1, 始め直し, 19, {ROUND1}, 1, 1, 1},
        指令例{"selected_round3_locked", 選択中, ROUND3, 三面拒否, 0, {}, 1, 1, 0},
        指令例{"selected_stop", 選択中, STOP, 始め直し, 19, {ROUND1}, 1, 1, 1},
        // Finished: round 1 takes the first-start path again (VIC stays), the
        // others are set up completely but not playable, restart is refused.
        指令例{"finished_round1", 終了, ROUND1, {}, 13, {ROUND1}, 1, 1, 1},
        指令例{"finished_round5", 終了, ROUND5, 始め直し, 19, {ROUND5}, 0, 5, 5},
        指令例{"finished_round7", 終了, ROUND7, 始め直し, 19, {ROUND7}, 0, 7, 7},
        指令例{"finished_stop", 終了, STOP, 開始案内, 0, {}, 0, 7, 0}),
    [](const auto& info) { return std::string(info.param.名); });

// A round start: closing transition, check mark, layout, opening
// transition, outlines with the goal last, round display, figure WIN.
TEST_F(RoundsTest, RoundStartRunsItsStepsInOrder) {
  用意(選択中);
  f.STOP_Click();
  const std::vector<std::string> lines = p.lines();
  std::vector<size_t> refresh;
  size_t check = 0, goal = 0, first_text = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] == "refresh") refresh.push_back(i);
    if (lines[i].rfind("check", 0) == 0) check = i;
    if (lines[i] == "box 2700 430 3260 1110 255,0,0") goal = i;
    if (first_text == 0 && lines[i].rfind("text", 0) == 0) first_text = i;
  }
  ASSERT_EQ(refresh.size(), 19u);
  EXPECT_GT(check, refresh[5]);
  EXPECT_LT(check, refresh[6]);
  // The outline reset: nine pieces and the goal in green, then the goal red.
  ASSERT_GT(goal, refresh[12]);
  EXPECT_LT(goal, first_text);
  for (size_t i = goal - 10; i < goal; ++i)
    EXPECT_EQ(lines[i].substr(lines[i].size() - 7), "0,128,0");
  EXPECT_EQ(lines[goal - 11], "refresh");
  EXPECT_EQ(lines[lines.size() - 2], "paint WIN 6620 1790");
  EXPECT_EQ(lines.back(), "sound 駒打音");
}

// The transitions of a round start, frame by frame: which cells each frame
// paints with which picture. The closing runs over the position on the
// screen, with its own goal; the opening over the new layout and its goal.
using 桝集合 = std::set<std::pair<int, int>>;
using 絵の桝 = std::map<std::string, 桝集合>;  // picture name -> cells

struct 遷移例 {
  const char* 名;
  int 前;           // 0: loaded; 1: round 1, two moves played, OU selected; 2: round 7 on the
                    // board; 3: all seven rounds cleared
  int 項目;         // the menu item chosen
  桝集合 閉じる駒;  // the occupied cells at the closing; empty: no closing transition
  std::pair<int, int> 閉じる終点;
  int 開く;  // the round laid out
};

桝集合 全桝の残り(const 桝集合& 除く, std::pair<int, int> 終点) {
  桝集合 out;
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (除く.count({c, r}) == 0 && std::pair<int, int>{c, r} != 終点) out.insert({c, r});
    }
  }
  return out;
}

class RoundTransitions : public RoundsTest, public ::testing::WithParamInterface<遷移例> {};

TEST_P(RoundTransitions, CloseTheScreenAndOpenTheNewLayout) {
  const 遷移例& e = GetParam();
  if (e.前 == 1) {
    開始();
    指す(4, 2, 5, 1);  // GIN onto the goal
    指す(4, 3, 4, 2);  // (4, 3) emptied by a move, (4, 2) filled again
    押す桝(左ボタン, 5, 4);
  }
  if (e.前 == 2) {
    開始();
    全ラウンド許可();
    f.ROUND7_Click();
  }
  if (e.前 == 3) 全問クリア();
  p.clear();

  f.メニュー_Click(e.項目);

  // Cut the log into frames at each refresh and sort each frame's paints.
  std::vector<絵の桝> frames(1);
  for (const Call& c : p.log) {
    if (c.op == "refresh") frames.emplace_back();
    if (c.op != "paint" || c.picture == pic::WIN) continue;
    const int col = static_cast<int>((c.x1 + 100) / 560),
              row = static_cast<int>((c.y1 + 250) / 680);
    frames.back()[pic::name(c.picture)].insert({col, row});
  }

  std::vector<絵の桝> expected;
  if (!e.閉じる駒.empty()) {
    const 桝集合 背景 = 全桝の残り(e.閉じる駒, e.閉じる終点);
    expected.push_back({{"KIE1", e.閉じる駒}});
    expected.push_back({{"KARA_MASU(2)", 背景}});
    expected.push_back({{"KIE2", e.閉じる駒}});
    expected.push_back({{"KARA_MASU(1)", 背景}});
    expected.push_back({{"KARA_MASU(0)", e.閉じる駒}});
    expected.push_back({{"KARA_MASU(0)", 全桝の残り({}, e.閉じる終点)}});
  }
  const 盤データ 配置 = 初期配置(e.開く);
  桝集合 駒;
  絵の桝 駒の絵;
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (配置.盤面[c][r] == KARA) continue;
      駒.insert({c, r});
      const char* 名 = 配置.盤面[c][r] == OU ? "SITA_OU" : 配置.盤面[c][r] == GIN ? "SITA_GIN" : "";
      if (*名 != 0) 駒の絵[名].insert({c, r});
    }
  }
  const 桝集合 空き = 全桝の残り(駒, {配置.終点X, 配置.終点Y});
  expected.push_back({{"KIE2", 駒}});
  expected.push_back({{"KARA_MASU(1)", 空き}});
  expected.push_back({{"KIE1", 駒}});
  expected.push_back({{"KARA_MASU(2)", 空き}});
  expected.push_back({});  // the pieces themselves: compared below
  expected.push_back({{"KARA_MASU(3)", 空き}});
  expected.push_back({{"KARA_MASU(4)", 空き}});

  ASSERT_GE(frames.size(), expected.size());
  const size_t 駒の枠 = expected.size() - 3;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i);
    if (i == 駒の枠) {
      桝集合 all;
      for (const auto& [name, cells] : frames[i]) {
        EXPECT_EQ(name.rfind("SITA_", 0), 0u) << name;
        all.insert(cells.begin(), cells.end());
      }
      EXPECT_EQ(all, 駒);
      for (const auto& [name, cells] : 駒の絵)
        EXPECT_EQ(frames[i][name], cells) << name;
    } else {
      EXPECT_EQ(frames[i], expected[i]);
    }
  }
  // The check mark comes after the closing transition, before the opening.
  const std::vector<std::string> lines = p.lines();
  const auto check =
      std::find(lines.begin(), lines.end(), "check " + std::to_string(ROUND1 + e.開く - 1));
  ASSERT_NE(check, lines.end());
  EXPECT_EQ(std::count(lines.begin(), check, "refresh"), e.閉じる駒.empty() ? 0 : 6);
  EXPECT_EQ(std::count(check, lines.end(), "refresh"), 13);
}

const 桝集合 一面 = {{4, 2}, {5, 2}, {6, 2}, {4, 3}, {5, 3}, {6, 3}, {4, 4}, {5, 4}, {6, 4}};
const 桝集合 一面二手後 = {{5, 1}, {4, 2}, {5, 2}, {6, 2}, {5, 3}, {6, 3}, {4, 4}, {5, 4}, {6, 4}};
const 桝集合 七面 = {{2, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4},
                     {5, 4}, {5, 5}, {6, 5}, {6, 6}, {7, 6}};

INSTANTIATE_TEST_SUITE_P(
    Table, RoundTransitions,
    ::testing::Values(遷移例{"first_start_opens_over_the_empty_board", 0, ROUND1, {}, {0, 0}, 1},
                      遷移例{"restart_closes_the_played_position", 1, STOP, 一面二手後, {5, 1}, 1},
                      遷移例{"another_round_closes_with_the_old_goal", 2, ROUND2, 七面, {1, 1}, 2},
                      遷移例{"new_game_opens_over_the_final_position", 3, ROUND1, {}, {0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.名); });

TEST_F(RoundsTest, LockedRoundRefusalChangesNothing) {
  for (int 項目 : {ROUND2, ROUND3, ROUND4, ROUND5, ROUND6, ROUND7}) {
    const int n = メニュー_ラウンド(項目);
    SCOPED_TRACE(n);
    p.clear();
    const std::string before = 状態(f);
    f.メニュー_Click(項目);
    const std::vector<std::string> expected = {
        "paint CHUI 6620 1790", "msgbox \"できません\" \"ROUND " + std::to_string(n) + "\"",
        "paint WIN 6620 1790", "sound 駒打音"};
    EXPECT_EQ(p.lines(), expected);
    EXPECT_EQ(状態(f), before);
  }
}

TEST_F(RoundsTest, CheckMarksStayOnEveryRoundStarted) {
  開始();
  全ラウンド許可();
  f.ROUND2_Click();
  f.ROUND3_Click();
  f.ROUND2_Click();
  f.ROUND4_Click();
  f.STOP_Click();
  EXPECT_EQ(印(), (std::vector<int>{ROUND1, ROUND2, ROUND3, ROUND2, ROUND4, ROUND4}));
  EXPECT_EQ(f.現在ラウンド, 4);
}

TEST_F(RoundsTest, CheckMarkOnlyForRoundsOneToSeven) {
  for (int n : {0, 8, 10, -1, 100})
    f.ラウンド設定_チェック(n);
  EXPECT_TRUE(p.log.empty());
  for (int n = 1; n <= 7; ++n)
    f.ラウンド設定_チェック(n);
  EXPECT_EQ(印(), (std::vector<int>{ROUND1, ROUND2, ROUND3, ROUND4, ROUND5, ROUND6, ROUND7}));
}

TEST_F(RoundsTest, RoundStartOutsideTheFlagsIsRefused) {
  開始();
  const std::string before = 状態(f);
  for (int n : {0, 8, 10, 11, -3, 1000}) {
    p.clear();
    f.ラウンド設定(n);
    EXPECT_EQ(反応(p), (std::vector<std::string>{"figure CHUI",
                                                 "box ROUND " + std::to_string(n) + " / できません",
                                                 "figure WIN"}));
    EXPECT_EQ(状態(f), before);
  }
}

TEST_F(RoundsTest, RestartPutsTheInitialLayoutBack) {
  開始();
  指す(4, 2, 5, 1);
  指す(4, 3, 4, 2);
  押す桝(左ボタン, 5, 4);
  ASSERT_EQ(f.選択状態, 1);
  f.メニュー_Click(STOP);
  EXPECT_TRUE(同じ盤面(f.盤, 初期配置(1)));
  EXPECT_EQ(f.選択状態, 0);
  // The restarted round plays from its first move.
  p.clear();
  指す(6, 2, 5, 1);
  EXPECT_EQ(反応(p), (std::vector<std::string>{"figure WIN", "sound 駒打音", "figure GATTU"}));
}

TEST_F(RoundsTest, AboutBoxInAnyStateChangesNothing) {
  for (局面 s : {未開始, 選択中, 終了}) {
    SCOPED_TRACE(s);
    用意(s);
    const std::string before = 状態(f);
    f.メニュー_Click(VER);
    const std::vector<std::string> expected = {
        "sound その他",
        "msgbox \"KOMAYUKI  Ver 1.0\n\n王将を赤い枠の終点桝まで運んでください。\" "
        "\"バージョン情報\""};
    EXPECT_EQ(p.lines(), expected);
    EXPECT_EQ(状態(f), before);
  }
}

TEST_F(RoundsTest, QuitEndsAtOnceInAnyState) {
  for (局面 s : {未開始, 対局中, 選択中, 終了}) {
    SCOPED_TRACE(s);
    用意(s);
    const std::string before = 状態(f);
    f.メニュー_Click(OWARI);
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"end"}));
    EXPECT_EQ(状態(f), before);
  }
}

}  // namespace
