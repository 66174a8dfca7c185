// The frontend core on a recording backend: what it hands a backend at
// start, how it places the window and shows the canvas at each screen,
// presses, pacing, one sound at a time and the end.
#include "frontend/core.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frontend/backend.h"
#include "frontend/display.h"
#include "game/form1.h"
#include "puzzle/board.h"
#include "shell/menu.h"
#include "tests/frontend/recording_backend.h"
#include "tests/support/cells.h"

namespace {

struct Screen {
  double ratio;
  int width, height;
};

// A fresh recording backend on the given screen, before the core starts.
struct Fresh {
  explicit Fresh(Screen s) {
    recorded = RecordedBackend();
    recorded.ratio = s.ratio;
    recorded.work_width = s.width;
    recorded.work_height = s.height;
  }
};

// A core on a fresh recording backend, with the game on it.
struct Program : Fresh {
  explicit Program(Screen s = {1, 1920, 1080}) : Fresh(s), form(core) {}
  Frontend core;
  Form1 form;
};

TEST(Core, StartsWithAGreyCanvasItsPicturesTheBackgroundAndTheMenu) {
  Program p;
  EXPECT_EQ(recorded.faces, (std::vector<std::string>{"ＭＳ Ｐ明朝", "IPAPMincho", "IPA P明朝",
                                                      "IPAMincho"}));
  const std::vector<std::string> first(recorded.calls.begin(), recorded.calls.begin() + 3);
  EXPECT_EQ(first, (std::vector<std::string>{"factor 1.000000 crisp", "canvas 567 533 192,192,192",
                                             "paint 22 0 0"}));
  EXPECT_EQ(recorded.pictures, pic::COUNT + 1);
  EXPECT_EQ(recorded.picture_widths[pic::WIN], 67);
  EXPECT_EQ(recorded.picture_heights[pic::WIN], 110);
  EXPECT_EQ(recorded.picture_widths[kBackgroundPicture], 39);
  EXPECT_EQ(recorded.picture_heights[kBackgroundPicture], 47);
  // Each item once, a submenu's items right after it, in their order.
  EXPECT_EQ(recorded.menu,
            (std::vector<std::string>{"1 0 1 GAME", "2 1 1 スタート", "3 2 0 １面", "4 2 0 ２面",
                                      "5 2 0 ３面", "6 2 0 ４面", "7 2 0 ５面", "8 2 0 ６面",
                                      "9 2 0 ７面", "10 1 0 終わり", "11 0 0 最初から",
                                      "12 0 0 その他"}));
  EXPECT_EQ(recorded.width, 567);
  EXPECT_EQ(recorded.height, 533);
}

// The window the game places is its 8500 x 8000 twips at the screen's own
// ratio, and reads back in twips; the canvas is shown at that factor.
TEST(Core, PlacesTheWindowInTheScreensOwnTwips) {
  struct Case {
    Screen screen;
    double factor;
    int width, height, left;
  } cases[] = {
      {{1, 1920, 1080}, 1, 567, 533, -4},       {{1.25, 1920, 1080}, 1.25, 708, 667, -5},
      {{1.5, 1920, 1080}, 1.5, 850, 800, -6},   {{1.75, 1920, 1080}, 1.75, 992, 933, -7},
      {{2, 1920, 1080}, 2, 1133, 1067, -8},     {{2.5, 1920, 1080}, 2, 1133, 1067, -8},
      {{3, 1170, 2532}, 2, 1133, 1067, -8},     {{1, 390, 844}, 390.0 / 567, 390, 367, -3},
  };
  for (const Case& c : cases) {
    Program p(c.screen);
    p.form.Form_Load();
    const std::string at = "ratio " + std::to_string(c.screen.ratio);
    EXPECT_NEAR(recorded.factor, c.factor, 1e-9) << at;
    EXPECT_EQ(recorded.crisp, whole_factor(c.factor)) << at;
    EXPECT_EQ(recorded.width, c.width) << at;
    EXPECT_EQ(recorded.height, c.height) << at;
    EXPECT_EQ(recorded.left, c.left) << at;
    EXPECT_EQ(recorded.top, c.left) << at;
    const WindowRect r = p.core.window_rect();
    const double pixel = 15 / c.factor;  // one device pixel in twips
    EXPECT_NEAR(r.width, 8500, pixel) << at;
    EXPECT_NEAR(r.height, 8000, pixel) << at;
    EXPECT_NEAR(r.top, -60, pixel) << at;
    EXPECT_NEAR(r.left, -60, pixel) << at;
  }
}

TEST(Core, TheCanvasGrowsToCoverTheClientAreaAndNeverShrinks) {
  Program p({1.5, 1920, 1080});
  p.form.Form_Load();  // the canvas colour is green now
  recorded.calls.clear();
  p.core.client_size(900, 820);
  EXPECT_EQ(recorded_calls("canvas"), (std::vector<std::string>{"canvas 600 547 0,128,0"}));
  p.core.client_size(800, 700);
  p.core.client_size(900, 820);
  EXPECT_EQ(recorded_calls("canvas").size(), 1u);
}

TEST(Core, DrawsInWholeCanvasPixels) {
  Program p;
  recorded.calls.clear();
  p.core.draw_box(1020, 1110, 460, 430, Rgb{255, 255, 255});
  p.core.paint_picture(pic::SITA_OU, 460, 430);
  p.core.paint_picture(static_cast<pic::Id>(-1), 0, 0);
  p.core.paint_picture(pic::COUNT, 0, 0);
  p.core.set_font_bold(1);
  p.core.print_text(516, 22, " 9", 16, Rgb{0, 0, 0});
  p.core.print_text(516, 22, "", 16, Rgb{0, 0, 0});
  p.core.set_canvas_colour(Rgb{0, 128, 0});
  EXPECT_EQ(recorded.calls,
            (std::vector<std::string>{"box 31 29 68 74 255,255,255", "paint 5 31 29",
                                      "text 34 1  9 21 1 0,0,0", "fill 0,128,0"}));
}

// Round 1 with a piece on every cell: a press anywhere on the board
// selects its cell, so the cell a press lands in can be read back.
struct Selecting : Program {
  explicit Selecting(Screen s) : Program(s) {
    core.start(form);
    core.menu(ROUND1);
    for (int c = 1; c <= 9; ++c) {
      for (int r = 1; r <= 9; ++r)
        form.盤.盤面[c][r] = HU;
    }
  }
};

// At every factor: the centre of every cell and the device pixels just
// inside its four edges.
TEST(Core, EveryPressLandsInItsCellAtEveryFactor) {
  for (Screen s : {Screen{1, 1920, 1080}, {1.25, 1920, 1080}, {1.5, 1920, 1080},
                   {1.75, 1920, 1080}, {2, 1920, 1080}, {2.5, 3840, 2160}, {3, 3840, 2160}}) {
    Selecting p(s);
    ASSERT_EQ(p.form.ゲーム中, 1);
    const double f = recorded.factor;
    ASSERT_DOUBLE_EQ(f, s.ratio);
    for (int c = 1; c <= 9; ++c) {
      for (int r = 1; r <= 9; ++r) {
        const auto [x0, x1] = cell_device_span(c, 0, f);
        const auto [y0, y1] = cell_device_span(r, 1, f);
        const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        for (auto [x, y] : {std::pair{xm, ym}, {x0, ym}, {x1, ym}, {xm, y0}, {xm, y1}}) {
          p.core.press(左ボタン, 0, x, y);
          ASSERT_EQ(p.form.選択状態, 1) << "factor " << f << " at " << x << "," << y;
          ASSERT_EQ(p.form.移動情報.移動元X, c) << "factor " << f << " at " << x << "," << y;
          ASSERT_EQ(p.form.移動情報.移動元Y, r) << "factor " << f << " at " << x << "," << y;
          p.core.press(右ボタン, 0, x, y);
          ASSERT_EQ(p.form.選択状態, 0);
        }
        // The device pixels just outside belong to the neighbours.
        if (c < 9) {
          p.core.press(左ボタン, 0, x1 + 1, ym);
          ASSERT_EQ(p.form.移動情報.移動元X, c + 1) << "factor " << f;
          p.core.press(右ボタン, 0, x1 + 1, ym);
        }
      }
    }
    EXPECT_TRUE(recorded_calls("msgbox").empty()) << "factor " << f;
  }
}

TEST(Core, APressWithNoButtonIsIgnoredAndOneDuringABoxWaitsItsTurn) {
  Selecting p({1, 1920, 1080});
  p.core.press(0, 0, 50, 50);
  EXPECT_EQ(p.form.選択状態, 0);
  // Inside the about box a press reaches the core; it runs after the box.
  int during = -1;
  recorded.on_box = [&]() {
    recorded.on_box = nullptr;
    p.core.press(左ボタン, 0, 50, 50);
    during = p.form.選択状態;
  };
  recorded.calls.clear();
  p.core.menu(VER);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(p.form.選択状態, 1);
  EXPECT_EQ(recorded.calls.back(), "invalidate");  // shown once the handlers are done
}

TEST(Core, RefreshesComeOneFrameApartAndABoxResetsThePace) {
  Program p;
  const long long frame = Pacing().frame_ns;
  p.core.refresh();  // the first waits for nothing
  EXPECT_EQ(recorded.slept_ns, 0);
  recorded.now_ns += 5'000'000;  // drawing took 5 ms
  p.core.refresh();
  EXPECT_EQ(recorded.slept_ns, frame - 5'000'000);
  recorded.now_ns += 2 * frame;  // a late frame waits for nothing
  p.core.refresh();
  EXPECT_EQ(recorded.slept_ns, frame - 5'000'000);
  p.core.message_box("できません", "ROUND 3");
  recorded.now_ns += 1'000'000;
  p.core.refresh();  // the time in the box is no frame to make up for
  EXPECT_EQ(recorded.slept_ns, frame - 5'000'000);
  // Where the platform waits for the display's frame itself, the core does not.
  recorded.waits_for_display = 1;
  p.core.refresh();
  EXPECT_EQ(recorded.slept_ns, frame - 5'000'000);
  EXPECT_EQ(recorded_calls("present").size(), 6u);  // five refreshes and the box
}

TEST(Pacing, WaitsOutTheRestOfTheFrame) {
  struct Case {
    long long last, now, wait;
  } cases[] = {
      {-1, 100, 0},                      // nothing to wait after
      {0, 4'000'000, 12'666'667},        // the rest of the frame
      {0, 16'666'667, 0},                // exactly a frame later
      {0, 40'000'000, 0},                // late
      {50'000'000, 10'000'000, 0},       // a clock that went back waits for nothing
  };
  for (const Case& c : cases) {
    Pacing pacing;
    pacing.last_ns = c.last;
    EXPECT_EQ(pacing_wait(pacing, c.now), c.wait) << c.last << " " << c.now;
  }
}

TEST(Core, OneSoundAtATime) {
  Program p;
  recorded.sound_ms = {{"駒打音", 300}, {"禁止", 200}};
  p.core.play_sound("駒打音");
  recorded.now_ns = 299'000'000;
  p.core.play_sound("禁止");  // dropped: the first still plays
  recorded.now_ns = 300'000'000;
  p.core.play_sound("ポーズ");  // no such sound: nothing, and it blocks nothing
  p.core.play_sound("禁止");
  p.core.play_sound("");
  EXPECT_EQ(recorded.sounds, (std::vector<std::string>{"駒打音", "禁止"}));
}

TEST(Core, NothingReachesTheBackendOnceTheProgramHasEnded) {
  Selecting p({1, 1920, 1080});
  recorded.sound_ms = {{"禁止", 100}};
  p.core.close();
  p.core.end_program();
  EXPECT_EQ(recorded.ends, 1);
  recorded.calls.clear();
  p.core.refresh();
  p.core.message_box("できません", "ROUND 3");
  p.core.set_check(ROUND2);
  p.core.play_sound("禁止");
  p.core.press(左ボタン, 0, 50, 50);
  p.core.menu(STOP);
  EXPECT_TRUE(recorded.calls.empty());
  EXPECT_TRUE(recorded.sounds.empty());
  EXPECT_EQ(p.form.選択状態, 0);
}

TEST(Core, ChecksOnlyItemsOfTheMenu) {
  Program p;
  recorded.calls.clear();
  for (int item : {0, ROUND1, VER, 13, -1})
    p.core.set_check(item);
  EXPECT_EQ(recorded.calls, (std::vector<std::string>{"check 3", "check 12"}));
}


// The page's phone: the window fills the work area, the canvas shown as
// the two panes the display rule lays out; presses land through them, a
// gap takes none, and a turn lays the panes out again with the selection
// kept.
TEST(Core, APageThatMaySplitShowsPanesAndPressesThroughThem) {
  Fresh fresh({3, 1170, 2532});
  recorded.bars_above = 264;
  recorded.bars_beside = 540;
  Frontend core;
  Form1 form(core);
  core.start(form);
  const DisplayLayout want = display_layout(3, 8500, 8000, 1170, 2532, {264, 540});
  ASSERT_EQ(core.layout().panes, 2);
  EXPECT_EQ(recorded.width, 1170);
  EXPECT_EQ(recorded.height, 2532);
  ASSERT_EQ(recorded_calls("panes").size(), 1u);
  EXPECT_EQ(recorded_calls("panes")[0].rfind("panes 2 0 26.000000 0.000000 370.000000 441.000000 ", 0), 0u)
      << recorded_calls("panes")[0];
  EXPECT_DOUBLE_EQ(core.layout().pane[0].factor, want.pane[0].factor);
  core.menu(ROUND1);
  form.盤.盤面[5][5] = HU;
  DeviceRect cell;
  ASSERT_TRUE(display_to_device(core.layout(), {180, 210, 217, 255}, &cell));  // cell (5, 5)
  core.press(左ボタン, 0, cell.left + 6, cell.top + 6);
  ASSERT_EQ(form.選択状態, 1);
  EXPECT_EQ(form.移動情報.移動元X, 5);
  EXPECT_EQ(form.移動情報.移動元Y, 5);
  // Between the board and the side pane: no press, the selection stays.
  const DisplayPane& side = core.layout().pane[1];
  core.press(右ボタン, 0, side.x + 3, side.y - 3);
  EXPECT_EQ(form.選択状態, 1);
  // Turned: the panes side by side, the bars beside them.
  recorded.work_width = 2532;
  recorded.work_height = 1170;
  core.screen_changed();
  EXPECT_EQ(core.layout().bars_beside, 1);
  EXPECT_EQ(recorded_calls("panes").size(), 2u);
  EXPECT_EQ(recorded.width, 2532);
  EXPECT_EQ(form.選択状態, 1);
  ASSERT_TRUE(display_to_device(core.layout(), {180, 210, 217, 255}, &cell));
  core.press(右ボタン, 0, cell.left + 6, cell.top + 6);
  EXPECT_EQ(form.選択状態, 0);
  // The cursor's outline stands in the pane of its cell: round one of the
  // board's cells at the board pane's place and factor.
  core.key(kKeyUp, 0, 0, 0);
  ASSERT_EQ(recorded.cursor.size(), 16u);
  int found = 0;
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      const double l = std::lround((-100 + 560 * c) / 15.0), t = std::lround((-250 + 680 * r) / 15.0);
      const double rr = std::lround((460 + 560 * c) / 15.0) + 1, b = std::lround((430 + 680 * r) / 15.0) + 1;
      ASSERT_TRUE(display_to_device(core.layout(), {l, t, rr, b}, &cell));
      found += recorded.cursor[0] == cell.left && recorded.cursor[1] == cell.top &&
               recorded.cursor[14] == cell.right && recorded.cursor[7] == cell.bottom;
    }
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
