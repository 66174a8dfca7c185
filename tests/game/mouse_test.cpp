// Board presses: every outcome of one press, the hot spot and cell bounds,
// and what a move, a cancel and a clear draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shell/menu.h"
#include "tests/game/game_fixture.h"
#include "view/kinds.h"

namespace {

// Positions the cases start from.
enum 準備 {
  未開始,    // loaded, no game
  対局中,    // round 1 just started
  金銀選択,  // round 1, GIN on (4, 2) selected: it can move
  角選択,    // round 1, KAKU on (5, 2) selected: it cannot move
  詰み前,    // round 1, four moves played, HU on (6, 4) selected: its move leaves no move
  一面王手,  // round 1, OU on (5, 2) selected next to the goal
  七面王手,  // round 7, OU on (2, 2) selected next to the goal
};

const std::vector<std::string> 開始案内 = {
    "sound 禁止", "figure CHUI", "box 開始 / 『GAME』→『ｽﾀｰﾄ』してください", "figure WIN"};
const std::vector<std::string> 人物反応 = {"sound オオォ", "figure OH",
                                           "box やめてください！ /     オオォ", "figure WIN"};

struct 押下例 {
  const char* 名;
  準備 前;
  int ボタン;
  float X, Y;
  std::vector<std::string> 反応;
  std::string 人物;                  // figure left showing; "" when none is drawn
  std::function<void(Form1&)> 変化;  // the expected change of state, applied to a copy
};

class PressOutcome : public GameTest, public ::testing::WithParamInterface<押下例> {
 protected:
  void 用意(準備 前) {
    if (前 == 未開始) return;
    if (前 == 七面王手) {
      開始();
      全ラウンド許可();
      f.ROUND7_Click();
      王を置く(2, 2);
      押す桝(左ボタン, 2, 2);
      return;
    }
    開始();
    if (前 == 金銀選択) 押す桝(左ボタン, 4, 2);
    if (前 == 角選択) 押す桝(左ボタン, 5, 2);
    if (前 == 詰み前) {
      指す(4, 2, 5, 1);
      指す(4, 3, 4, 2);
      指す(5, 4, 4, 3);
      指す(6, 3, 5, 4);
      押す桝(左ボタン, 6, 4);
    }
    if (前 == 一面王手) {
      王を置く(5, 2);
      押す桝(左ボタン, 5, 2);
    }
  }
};

TEST_P(PressOutcome, GivesItsFeedbackAndStateChange) {
  const 押下例& e = GetParam();
  用意(e.前);
  RecordingPlatform copy_p;
  Form1 expected{copy_p};
  expected.盤 = f.盤;
  expected.選択状態 = f.選択状態;
  expected.移動情報 = f.移動情報;
  expected.現在ラウンド = f.現在ラウンド;
  expected.ゲーム中 = f.ゲーム中;
  for (int n = 0; n <= 10; ++n)
    expected.ラウンド許可[n] = f.ラウンド許可[n];
  if (e.変化) e.変化(expected);
  p.clear();

  押す(e.ボタン, e.X, e.Y);

  EXPECT_EQ(反応(p), e.反応);
  EXPECT_EQ(最後の人物(p), e.人物);
  EXPECT_EQ(状態(f), 状態(expected));
  if (e.反応.empty()) {
    EXPECT_TRUE(p.log.empty()) << p.log.front().str();
  }
  // A refusal and the character's answer draw nothing but the figures: a
  // selected cell keeps its white outline.
  const bool 拒否 = !e.反応.empty() && (e.反応[0] == "sound 禁止" || e.反応[0] == "sound オオォ");
  if (拒否) {
    for (const Call& c : p.log) {
      const bool 人物 = c.op == "paint" && c.x1 == 人物X && c.y1 == 人物Y;
      EXPECT_TRUE(c.op == "sound" || c.op == "msgbox" || 人物) << c.str();
    }
  }
}

void 選択(Form1& f, int c, int r, int 駒) {
  f.選択状態 = 1;
  f.移動情報.移動元X = c;
  f.移動情報.移動元Y = r;
  f.移動情報.移動駒種類 = 駒;
}
void 目標(Form1& f, int c, int r) {
  f.移動情報.移動先X = c;
  f.移動情報.移動先Y = r;
}
void 移動(Form1& f, int c1, int r1, int c2, int r2) {
  f.盤.盤面[c2][r2] = f.盤.盤面[c1][r1];
  f.盤.盤面[c1][r1] = KARA;
  f.選択状態 = 0;
  目標(f, c2, r2);
}

const float 盤外X = 6000, 盤外Y = 3500;  // right of the board, below the figure

INSTANTIATE_TEST_SUITE_P(
    Table, PressOutcome,
    ::testing::Values(
        押下例{
            "hot_spot_before_a_game", 未開始, 左ボタン, 人物押下X, 人物押下Y, 人物反応, "WIN", {}},
        押下例{"hot_spot_right_button_in_game",
               対局中,
               右ボタン,
               人物押下X,
               人物押下Y,
               人物反応,
               "WIN",
               {}},
        押下例{"hot_spot_keeps_a_selection", 金銀選択, 中ボタン, 6851, 2999, 人物反応, "WIN", {}},
        押下例{"no_game_left_on_a_cell", 未開始, 左ボタン, 中央X(5), 中央Y(4), 開始案内, "WIN", {}},
        押下例{"no_game_right_is_no_cancel",
               未開始,
               右ボタン,
               中央X(5),
               中央Y(4),
               開始案内,
               "WIN",
               {}},
        押下例{"no_game_middle_off_the_board", 未開始, 中ボタン, 盤外X, 盤外Y, 開始案内, "WIN", {}},
        押下例{"cancel_a_selection",
               金銀選択,
               右ボタン,
               中央X(4),
               中央Y(2),
               {"figure WIN"},
               "WIN",
               [](Form1& f) { f.選択状態 = 0; }},
        押下例{"cancel_with_nothing_selected_off_the_board",
               対局中,
               右ボタン,
               -5000,
               -5000,
               {"figure WIN"},
               "WIN",
               {}},
        押下例{"left_off_the_board_is_ignored", 対局中, 左ボタン, 盤外X, 盤外Y, {}, "", {}},
        押下例{"middle_off_the_board_keeps_a_selection", 金銀選択, 中ボタン, 100, 100, {}, "", {}},
        押下例{"first_click_on_an_empty_cell",
               対局中,
               左ボタン,
               中央X(1),
               中央Y(1),
               {"sound 禁止", "figure CHUI", "box 開始 / 開始の駒を指定してください", "figure WIN"},
               "WIN",
               {}},
        押下例{"first_click_on_the_empty_goal",
               対局中,
               中ボタン,
               中央X(5),
               中央Y(1),
               {"sound 禁止", "figure CHUI", "box 開始 / 開始の駒を指定してください", "figure WIN"},
               "WIN",
               {}},
        押下例{"first_click_on_a_piece_that_can_move",
               対局中,
               左ボタン,
               中央X(4),
               中央Y(2),
               {"figure WIN"},
               "WIN",
               [](Form1& f) { 選択(f, 4, 2, GIN); }},
        押下例{"middle_button_selects_too",
               対局中,
               中ボタン,
               中央X(6),
               中央Y(2),
               {"figure WIN"},
               "WIN",
               [](Form1& f) { 選択(f, 6, 2, KIN); }},
        押下例{"first_click_on_a_piece_that_cannot_move",
               対局中,
               左ボタン,
               中央X(5),
               中央Y(2),
               {"sound 残念", "figure LOSE"},
               "LOSE",
               [](Form1& f) { 選択(f, 5, 2, KAKU); }},
        押下例{"second_click_on_the_selected_cell",
               金銀選択,
               左ボタン,
               中央X(4),
               中央Y(2),
               {"sound 禁止", "figure CHUI", "box 移動 / 駒を移動させてください", "figure WIN"},
               "WIN",
               [](Form1& f) { 目標(f, 4, 2); }},
        押下例{
            "second_click_on_another_piece",
            金銀選択,
            左ボタン,
            中央X(5),
            中央Y(2),
            {"sound 禁止", "figure CHUI", "box 移動 / この駒はそこに移動できません", "figure WIN"},
            "WIN",
            [](Form1& f) { 目標(f, 5, 2); }},
        押下例{
            "second_click_outside_the_region",
            金銀選択,
            左ボタン,
            中央X(3),
            中央Y(1),
            {"sound 禁止", "figure CHUI", "box 移動 / この駒はそこに移動できません", "figure WIN"},
            "WIN",
            [](Form1& f) { 目標(f, 3, 1); }},
        押下例{
            "piece_that_cannot_move_refuses_the_goal",
            角選択,
            左ボタン,
            中央X(5),
            中央Y(1),
            {"sound 禁止", "figure CHUI", "box 移動 / この駒はそこに移動できません", "figure WIN"},
            "WIN",
            [](Form1& f) { 目標(f, 5, 1); }},
        押下例{"move_made_play_goes_on",
               金銀選択,
               左ボタン,
               中央X(5),
               中央Y(1),
               {"sound 駒打音", "figure GATTU"},
               "GATTU",
               [](Form1& f) { 移動(f, 4, 2, 5, 1); }},
        押下例{"move_made_stuck",
               詰み前,
               左ボタン,
               中央X(6),
               中央Y(3),
               {"sound 残念", "figure LOSE", "box 失敗 / あっちゃ～"},
               "LOSE",
               [](Form1& f) { 移動(f, 6, 4, 6, 3); }},
        押下例{"round_1_cleared_starts_round_2",
               一面王手,
               左ボタン,
               中央X(5),
               中央Y(1),
               {"sound ポーズ", "figure VIC", "box   ROUND / *** クリア ***", "figure WIN",
                "sound 駒打音"},
               "WIN",
               [](Form1& f) {
                 目標(f, 5, 1);
                 f.選択状態 = 0;
                 f.ラウンド許可[2] = 1;
                 f.現在ラウンド = 2;
                 f.盤 = 初期配置(2);
               }},
        押下例{"round_7_cleared_ends_the_game",
               七面王手,
               中ボタン,
               中央X(1),
               中央Y(1),
               {"sound ポーズ", "figure VIC", "box   ROUND / *** クリア ***",
                "box おしまい / GOOD！ 全問クリアです！"},
               "VIC",
               [](Form1& f) {
                 移動(f, 2, 2, 1, 1);
                 f.ゲーム中 = 0;
               }}),
    [](const auto& info) { return std::string(info.param.名); });

// Every cell of the board holds a piece, so that a press shows which cell
// it fell on by selecting it.
class PressBounds : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    開始();
    for (int c = 1; c <= 9; ++c) {
      for (int r = 1; r <= 9; ++r)
        f.盤.盤面[c][r] = KIN;
    }
    p.clear();
  }
};

struct 境界例 {
  float X, Y;
  int c, r;  // the cell selected; 0, 0: ignored; -1, -1: the character
};

TEST_F(PressBounds, HotSpotAndCellEdges) {
  const float 内 = INFINITY, 外 = -INFINITY;
  const auto 次 = [](float v, float to) { return std::nextafter(v, to); };
  const 境界例 cases[] = {
      // The character's bounds are strict on all four sides.
      {6850, 人物押下Y, 0, 0},
      {次(6850, 内), 人物押下Y, -1, -1},
      {7350, 人物押下Y, 0, 0},
      {次(7350, 外), 人物押下Y, -1, -1},
      {人物押下X, 2145, 0, 0},
      {人物押下X, 次(2145, 内), -1, -1},
      {人物押下X, 3000, 0, 0},
      {人物押下X, 次(3000, 外), -1, -1},
      // Columns: 460 opens column 1, 5500 closes column 9.
      {460, 中央Y(3), 1, 3},
      {次(460, 外), 中央Y(3), 0, 0},
      {次(5500, 外), 中央Y(3), 9, 3},
      {5500, 中央Y(3), 0, 0},
      {1020, 中央Y(3), 2, 3},
      {次(1020, 外), 中央Y(3), 1, 3},
      // Rows: 430 opens row 1, 6550 closes row 9.
      {中央X(5), 430, 5, 1},
      {中央X(5), 次(430, 外), 0, 0},
      {中央X(5), 次(6550, 外), 5, 9},
      {中央X(5), 6550, 0, 0},
      {中央X(5), 1110, 5, 2},
      {中央X(5), 次(1110, 外), 5, 1},
      // Column 0 and row 0 lie on the screen but not on the board.
      {-100, 中央Y(3), 0, 0},
      {中央X(5), -250, 0, 0},
      {0, 0, 0, 0},
  };
  for (const 境界例& e : cases) {
    SCOPED_TRACE(testing::Message() << "X=" << e.X << " Y=" << e.Y);
    f.選択状態 = 0;
    f.移動情報 = {};
    p.clear();
    押す(左ボタン, e.X, e.Y);
    if (e.c == -1) {
      EXPECT_EQ(反応(p), 人物反応);
      EXPECT_EQ(f.選択状態, 0);
    } else if (e.c == 0) {
      EXPECT_TRUE(p.log.empty());
      EXPECT_EQ(f.選択状態, 0);
    } else {
      EXPECT_EQ(f.選択状態, 1);
      EXPECT_EQ(f.移動情報.移動元X, e.c);
      EXPECT_EQ(f.移動情報.移動元Y, e.r);
    }
  }
}

// The blink comes before the piece moves, the goal outline after it.
TEST_F(GameTest, MoveBlinksTheTargetThenMovesThenRedrawsTheGoal) {
  開始();
  押す桝(左ボタン, 4, 2);
  p.clear();
  押す桝(左ボタン, 5, 1);
  const std::vector<std::string> expected = {
      // 点滅 once on (5, 1): empty, then as the board holds it (still empty)
      "paint KARA_MASU(0) 2700 430",
      "box 2700 430 3260 1110 0,128,0",
      "refresh",
      "box 2700 430 3260 1110 0,128,0",
      "refresh",
      // 駒移動
      "paint KARA_MASU(0) 2140 1110",
      "box 2140 1110 2700 1790 0,128,0",
      "paint SITA_GIN 2700 430",
      "box 2700 430 3260 1110 0,128,0",
      // the goal outline in its own colour
      "box 2700 430 3260 1110 255,0,0",
      "sound 駒打音",
      "paint GATTU 6620 1790",
  };
  EXPECT_EQ(p.lines(), expected);
}

// With a piece selected or not, the cancel redraws the same outlines.
TEST_F(GameTest, CancelTakesBackTheWhiteOutlineAndRedrawsTheGoal) {
  開始();
  for (int selected : {1, 0}) {
    SCOPED_TRACE(selected);
    if (selected) {
      押す桝(左ボタン, 4, 2);
      ASSERT_GE(p.log.size(), 2u);
      ASSERT_EQ(p.log.back().str(), "paint WIN 6620 1790");
      ASSERT_EQ(p.log[p.log.size() - 2].str(), "box 2140 1110 2700 1790 255,255,255");
    }
    p.clear();

    押す(右ボタン, 0, 0);

    // Nine pieces and the goal outlined in green, then the goal in red.
    const std::vector<Call> boxes = p.only("box");
    ASSERT_EQ(boxes.size(), 11u);
    for (size_t i = 0; i < 10; ++i)
      EXPECT_EQ(boxes[i].colour, (Rgb{0, 128, 0})) << i;
    EXPECT_EQ(boxes[10].str(), "box 2700 430 3260 1110 255,0,0");
    int white_taken_back = 0;
    for (const Call& b : boxes)
      white_taken_back += b.x1 == 2140 && b.y1 == 1110;
    EXPECT_EQ(white_taken_back, 1);
    EXPECT_EQ(p.log.back().str(), "paint WIN 6620 1790");
    EXPECT_EQ(p.count("sound") + p.count("msgbox") + p.count("refresh"), 0);
  }
}

// After the king reaches the goal: it blinks three times, then the round
// display flashes, then the pose sound and the figure VIC.
TEST_F(GameTest, ClearBlinksTheKingThenFlashesTheRound) {
  開始();
  王を置く(5, 2);
  押す桝(左ボタン, 5, 2);
  p.clear();
  押す桝(左ボタン, 5, 1);

  const std::vector<std::string> lines = p.lines();
  size_t goal_box = 0;
  while (goal_box < lines.size() && lines[goal_box] != "box 2700 430 3260 1110 255,0,0")
    ++goal_box;
  ASSERT_LT(goal_box, lines.size());
  EXPECT_EQ(std::count(lines.begin(), lines.begin() + goal_box, "refresh"), 2);  // one blink

  size_t pose = goal_box;
  while (pose < lines.size() && lines[pose] != "sound ポーズ")
    ++pose;
  ASSERT_LT(pose, lines.size());
  std::vector<std::string> between(lines.begin() + goal_box + 1, lines.begin() + pose);
  // Three blinks (six refreshes) on the goal, then three flashes (six more).
  ASSERT_GE(between.size(), 12u);
  // Everything up to the sixth refresh repaints the goal cell alone; the
  // round display's first text comes after it.
  size_t sixth = 0;
  for (int seen = 0; sixth < between.size(); ++sixth) {
    if (between[sixth] == "refresh" && ++seen == 6) break;
  }
  ASSERT_LT(sixth, between.size());
  EXPECT_EQ(std::count(between.begin(), between.end(), "refresh"), 12);
  for (size_t i = 0; i < sixth; ++i) {
    EXPECT_TRUE(between[i] == "refresh" || between[i] == "paint KARA_MASU(0) 2700 430" ||
                between[i] == "paint SITA_OU 2700 430" ||
                between[i] == "box 2700 430 3260 1110 0,128,0")
        << between[i];
  }
  EXPECT_EQ(std::count(between.begin(), between.begin() + sixth, "paint SITA_OU 2700 430"), 3);
  const auto first_text = std::find_if(
      between.begin(), between.end(), [](const std::string& l) { return l.rfind("text", 0) == 0; });
  EXPECT_GT(first_text - between.begin(), static_cast<long>(sixth));
  EXPECT_EQ(lines[pose + 1], "paint VIC 6620 1790");
  EXPECT_EQ(lines[pose + 2], "msgbox \"*** クリア ***\" \"  ROUND\"");
}

}  // namespace
