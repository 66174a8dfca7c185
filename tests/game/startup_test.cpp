// The load handler: first state, the opening screen and the window's place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_fixture.h"

namespace {

TEST(StartUp, GivesEveryVariableItsFirstValue) {
  RecordingPlatform p;
  Form1 f{p};
  // Leftovers that start-up has to clear.
  f.現在ラウンド = 5;
  f.ゲーム中 = 1;
  f.選択状態 = 1;
  for (int n = 1; n <= 10; ++n)
    f.ラウンド許可[n] = 1;
  f.盤.盤面[3][3] = KIN;
  f.移動情報 = {1, 2, 3, 4, GIN};

  f.Form_Load();

  EXPECT_EQ(f.現在ラウンド, 0);
  EXPECT_EQ(f.ゲーム中, 0);
  EXPECT_EQ(f.選択状態, 0);
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(f.ラウンド許可[n], n == 1 ? 1 : 0) << "flag " << n;
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r)
      EXPECT_EQ(f.盤.盤面[c][r], KARA) << c << "," << r;
  }
  // 初期設定 touches the selection flag alone.
  EXPECT_EQ(f.移動情報.移動元X, 1);
  EXPECT_EQ(f.移動情報.移動先Y, 4);
  EXPECT_EQ(f.移動情報.移動駒種類, GIN);
  EXPECT_EQ(p.count("sound"), 0);
  EXPECT_EQ(p.count("msgbox"), 0);
  EXPECT_EQ(p.count("check"), 0);
  EXPECT_EQ(p.count("refresh"), 0);
}

// Canvas colour first, then background, board, labels, figure and banner,
// each over the earlier ones.
TEST(StartUp, DrawsTheOpeningScreenInOrder) {
  RecordingPlatform p;
  p.rect = {-60, -60, 8500, 8000};
  Form1 f{p};
  f.Form_Load();
  const std::vector<Call>& log = p.log;

  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].str(), "canvas 0,128,0");
  EXPECT_EQ(p.count("canvas"), 1);

  // Classify every drawing call by the phase it belongs to.
  std::vector<int> phase;
  for (size_t i = 1; i < log.size(); ++i) {
    const Call& c = log[i];
    if (c.op == "paint" && c.picture == pic::KARA_MASU_4) {
      phase.push_back(1);
    } else if ((c.op == "paint" && c.picture == pic::KARA_MASU_0) || c.op == "box") {
      phase.push_back(2);
    } else if (c.op == "bold" || c.op == "text") {
      phase.push_back(3);
    } else if (c.op == "paint" && c.picture == pic::WIN) {
      phase.push_back(4);
    } else if (c.op == "paint" && c.picture == pic::RABERU) {
      phase.push_back(5);
    } else {
      ADD_FAILURE() << "unexpected call " << c.str();
    }
  }
  for (size_t i = 1; i < phase.size(); ++i) {
    EXPECT_LE(phase[i - 1], phase[i]) << "call " << i << ": " << log[i + 1].str();
  }

  EXPECT_EQ(p.count("box"), 81);
  int tiles = 0, cells = 0;
  for (const Call& c : p.only("paint")) {
    tiles += c.picture == pic::KARA_MASU_4;
    cells += c.picture == pic::KARA_MASU_0;
  }
  EXPECT_EQ(tiles, 477);
  EXPECT_EQ(cells, 81);
  EXPECT_EQ(p.only("bold").size(), 1u);
  EXPECT_EQ(p.count("text"), 36);

  // The last two calls: the idle figure beside the board, then the banner.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].str(), "paint WIN 6620 1790");
  EXPECT_EQ(log.back().str(), "paint RABERU 6200 300");
}

struct 窓例 {
  const char* 名;
  WindowRect 前;
  std::vector<std::string> 呼出;  // the rect_ calls, in order
  WindowRect 後;
};

class WindowPlacement : public ::testing::TestWithParam<窓例> {};

TEST_P(WindowPlacement, MovesTheWindowUnlessItsTopIsAtMinus60) {
  const 窓例& e = GetParam();
  RecordingPlatform p;
  p.rect = e.前;
  Form1 f{p};
  f.Form_Load();

  std::vector<std::string> calls;
  for (const Call& c : p.log) {
    if (c.op.rfind("rect_", 0) == 0) calls.push_back(c.str());
  }
  EXPECT_EQ(calls, e.呼出);
  EXPECT_EQ(p.rect.top, e.後.top);
  EXPECT_EQ(p.rect.left, e.後.left);
  EXPECT_EQ(p.rect.width, e.後.width);
  EXPECT_EQ(p.rect.height, e.後.height);
  // Placing the window is the last step of start-up.
  if (!calls.empty()) {
    EXPECT_EQ(p.log.back().str(), "rect_height 8000");
  }
}

const std::vector<std::string> 全部 = {"rect_top -60", "rect_left -60", "rect_width 8500",
                                       "rect_height 8000"};

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacement,
    ::testing::Values(窓例{"defined_place", {1200, 3000, 7000, 6000}, 全部, {-60, -60, 8500, 8000}},
                      窓例{"top_zero", {0, -60, 8500, 8000}, 全部, {-60, -60, 8500, 8000}},
                      窓例{"top_just_off", {-59.5f, 10, 20, 30}, 全部, {-60, -60, 8500, 8000}},
                      // With the top edge already at -60 nothing is touched, even a wrong size.
                      窓例{"top_in_place", {-60, 400, 3000, 2000}, {}, {-60, 400, 3000, 2000}},
                      窓例{"all_in_place", {-60, -60, 8500, 8000}, {}, {-60, -60, 8500, 8000}}),
    [](const auto& info) { return std::string(info.param.名); });

}  // namespace
