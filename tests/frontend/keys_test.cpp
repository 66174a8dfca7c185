// What each key does, decided by the core on a recording backend: the
// cursor's keys, the modifier rule, the menu bar's keys, and the keys that
// were meant for a box.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frontend/core.h"
#include "game/form1.h"
#include "puzzle/board.h"
#include "puzzle/rules.h"
#include "shell/menu.h"
#include "tests/frontend/recording_backend.h"
#include "tests/support/cells.h"

namespace {

// Round 1 open, the cursor not yet shown; keys on the test's own clock.
struct Keys {
  Keys() : form(core) {
    core.start(form);
    core.menu(ROUND1);
    recorded.calls.clear();
  }
  ~Keys() { recorded = RecordedBackend(); }

  // A key pressed and let go `after` ms after the last one; answers
  // whether the core took its press.
  int tap(int key, int modifiers = 0, int after = 1000) {
    clock += after;
    const int taken = core.key(key, modifiers, 0, clock);
    core.key_up(key);
    return taken;
  }
  std::pair<int, int> cursor() const { return cursor_cell(recorded.cursor, recorded.factor); }
  int boxes() const { return static_cast<int>(recorded_calls("msgbox").size()); }
  // The cursor to a cell by arrows alone.
  void go_to(int column, int row) {
    if (cursor().first == 0) tap(kKeyUp);
    for (int step = 0; step < 40 && cursor() != std::pair{column, row}; ++step) {
      const auto [c, r] = cursor();
      tap(c < column ? kKeyRight : c > column ? kKeyLeft : r < row ? kKeyDown : kKeyUp);
    }
    ASSERT_EQ(cursor(), (std::pair{column, row}));
  }
  std::pair<int, int> find(int piece) const {
    for (int c = 1; c <= 9; ++c) {
      for (int r = 1; r <= 9; ++r)
        if (form.盤.盤面[c][r] == piece) return {c, r};
    }
    return {0, 0};
  }

  struct Reset {
    Reset() { recorded = RecordedBackend(); }
  } reset;  // before the core starts on it
  Frontend core;
  Form1 form;
  unsigned clock = 5000;
};

TEST(Keys, TheFirstKeyOfAnyKindOnlyShowsTheCursorOnTheKing) {
  for (int key : {kKeyUp, kKeyLeft, kKeyEnter, kKeySpace, kKeyEscape, kKeyBackspace}) {
    Keys k;
    EXPECT_EQ(k.tap(key), 1) << key;
    EXPECT_EQ(k.form.選択状態, 0) << key;
    EXPECT_EQ(k.boxes(), 0) << key;
    EXPECT_EQ(k.cursor(), k.find(OU)) << key;
  }
}

TEST(Keys, EnterAndSpacePressEscapeAndBackspaceCancelAsTheMouseDoes) {
  Keys k;
  const auto king = k.find(OU);
  k.tap(kKeyUp);
  for (auto [press, cancel] : {std::pair{kKeyEnter, kKeyEscape}, {kKeySpace, kKeyBackspace}}) {
    k.go_to(king.first, king.second);
    k.tap(press);
    EXPECT_EQ(k.form.選択状態, 1) << press;
    EXPECT_EQ(k.form.移動情報.移動元X, king.first);
    k.tap(kKeyLeft);  // hidden and shown again, the cursor comes back to the selection
    k.core.press(中ボタン, 0, 0, 0);
    EXPECT_TRUE(recorded.cursor.empty());
    k.tap(kKeyDown);
    EXPECT_EQ(k.cursor(), king);
    k.tap(cancel);
    EXPECT_EQ(k.form.選択状態, 0) << cancel;
  }
  // On the figure, a press is the figure's own.
  for (int i = 0; i < 10; ++i)
    k.tap(kKeyRight);
  EXPECT_EQ(k.cursor(), (std::pair{10, 0}));
  k.tap(kKeyEnter);
  EXPECT_EQ(recorded_calls("msgbox"), (std::vector<std::string>{"msgbox やめてください！ /     オオォ"}));
}

TEST(Keys, AKeyWithAModifierIsNoKeyOfTheGame) {
  Keys k;
  k.tap(kKeyUp);
  const auto shown = k.cursor();
  for (int mod : {kModShift, kModCtrl, kModAlt, kModMeta, kModShift | kModCtrl}) {
    for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyEnter, kKeySpace, kKeyEscape,
                    kKeyBackspace, kKeyF10}) {
      EXPECT_EQ(k.tap(key, mod), 0) << "key " << key << " modifiers " << mod;
      EXPECT_EQ(k.cursor(), shown);
      EXPECT_EQ(k.form.選択状態, 0);
    }
  }
  EXPECT_TRUE(recorded_calls("menu bar").empty());
  EXPECT_EQ(k.boxes(), 0);
  EXPECT_EQ(k.tap(kKeyTab), 0);  // Tab is the platform's, for the focus
  EXPECT_EQ(k.tap(kKeyNone), 0);
  EXPECT_EQ(k.tap(kKeyCount), 0);
}

TEST(Keys, F10OrAltAloneOpensTheMenuBar) {
  Keys k;
  EXPECT_EQ(k.tap(kKeyF10), 1);
  EXPECT_EQ(recorded_calls("menu bar").size(), 1u);
  // Alt down answers 0, for the platform's own use; let go alone, it opens.
  EXPECT_EQ(k.core.key(kKeyAlt, kModAlt, 0, 1), 0);
  EXPECT_EQ(k.core.key(kKeyAlt, kModAlt, 1, 2), 0);  // its repeat changes nothing
  EXPECT_EQ(k.core.key_up(kKeyAlt), 1);
  EXPECT_EQ(recorded_calls("menu bar").size(), 2u);
  // Alt with another key, or with Ctrl held, is no Alt alone.
  k.core.key(kKeyAlt, kModAlt, 0, 3);
  k.core.key(kKeyLeft, kModAlt, 0, 4);
  k.core.key_up(kKeyLeft);
  EXPECT_EQ(k.core.key_up(kKeyAlt), 0);
  k.core.key(kKeyAlt, kModAlt | kModCtrl, 0, 5);
  EXPECT_EQ(k.core.key_up(kKeyAlt), 0);
  EXPECT_EQ(recorded_calls("menu bar").size(), 2u);
  EXPECT_EQ(k.form.選択状態, 0);
  EXPECT_TRUE(recorded.cursor.empty());  // the menu bar's keys show no cursor
}

// The refusal box, and what comes with it: nothing reaches the board, and
// a key pressed later is the game's again.
TEST(Keys, KeysMeantForABoxNeverReachTheBoard) {
  struct Case {
    const char* what;
    std::function<void(Keys&)> in_box;  // while the box is open
    std::function<void(Keys&)> after;   // once it has gone
  } cases[] = {
      {"keys pressed while the box is open",
       [](Keys& k) {
         EXPECT_EQ(k.core.key(kKeyEnter, 0, 0, k.clock + 10), 1);
         EXPECT_EQ(k.core.key(kKeyLeft, 0, 0, k.clock + 20), 1);
         k.core.key_up(kKeyLeft);
       },
       [](Keys&) {}},
      {"the Enter that opened it, held: its repeats",
       [](Keys&) {},
       [](Keys& k) {
         for (int i = 0; i < 20; ++i)
           EXPECT_EQ(k.core.key(kKeyEnter, 0, 1, k.clock + 660 + 40 * i), 1);
         k.core.key_up(kKeyEnter);
       }},
      {"a second Return 30 ms after the one that closed it",
       [](Keys& k) { recorded.input_ms = k.clock + 500; },
       [](Keys& k) { EXPECT_EQ(k.core.key(kKeyEnter, 0, 0, k.clock + 530), 1); }},
      {"keys pressed while the box was still going away, handed over late",
       [](Keys& k) { recorded.input_ms = k.clock + 2500; },
       [](Keys& k) {
         EXPECT_EQ(k.core.key(kKeyEnter, 0, 0, k.clock + 1000), 1);
         k.core.key_up(kKeyEnter);
         EXPECT_EQ(k.core.key(kKeyEscape, 0, 0, k.clock + 2400), 1);
         k.core.key_up(kKeyEscape);
       }},
      {"a held arrow: its repeats walk no cursor",
       [](Keys& k) { EXPECT_EQ(k.core.key(kKeyLeft, 0, 0, k.clock + 10), 1); },
       [](Keys& k) {
         for (int i = 0; i < 10; ++i)
           EXPECT_EQ(k.core.key(kKeyLeft, 0, 1, k.clock + 1000 + 40 * i), 1);
         k.core.key_up(kKeyLeft);
       }},
  };
  for (const Case& c : cases) {
    Keys k;
    const auto from = k.find(KAKU);
    ASSERT_GT(from.first, 0);
    std::pair<int, int> to{0, 0};
    for (int col = 1; col <= 9 && to.first == 0; ++col) {
      for (int row = 1; row <= 9 && to.first == 0; ++row) {
        if (std::pair{col, row} != from && !移動チェック(k.form.盤, from.first, from.second, col, row, KAKU)) to = {col, row};
      }
    }
    k.go_to(from.first, from.second);
    k.tap(kKeyEnter);
    ASSERT_EQ(k.form.選択状態, 1);
    k.go_to(to.first, to.second);
    const 盤データ before = k.form.盤;
    recorded.on_box = [&]() {
      recorded.on_box = nullptr;
      recorded.input_ms = k.clock;
      c.in_box(k);
    };
    k.clock += 1000;
    EXPECT_EQ(k.core.key(kKeyEnter, 0, 0, k.clock), 1);  // opens the refusal box; held
    ASSERT_EQ(k.boxes(), 1) << c.what;
    c.after(k);
    EXPECT_EQ(k.boxes(), 1) << c.what;
    EXPECT_EQ(k.form.選択状態, 1) << c.what;
    EXPECT_EQ(k.form.移動情報.移動元X, from.first) << c.what;
    EXPECT_EQ(k.form.移動情報.移動元Y, from.second) << c.what;
    EXPECT_EQ(std::memcmp(&before.盤面, &k.form.盤.盤面, sizeof before.盤面), 0) << c.what;
    EXPECT_EQ(k.cursor(), to) << c.what;
    k.core.key_up(kKeyEnter);
    k.clock += 5000;
    k.tap(kKeyEscape);  // a key of its own, later: the game's again
    EXPECT_EQ(k.form.選択状態, 0) << c.what;
  }
}

// A held Enter presses once: its repeats are no presses.
TEST(Keys, AHeldKeyPressesOnce) {
  Keys k;
  const auto king = k.find(OU);
  k.go_to(king.first, king.second);
  EXPECT_EQ(k.core.key(kKeyEnter, 0, 0, 10000), 1);
  EXPECT_EQ(k.form.選択状態, 1);
  for (int i = 0; i < 5; ++i)
    k.core.key(kKeyEnter, 0, 1, 10660 + 40 * i);
  k.core.key_up(kKeyEnter);
  EXPECT_EQ(k.form.選択状態, 1);  // a second press would have asked for a move
  EXPECT_EQ(k.boxes(), 0);
}

// An arrow held down while a box opens (by the mouse) and after it has
// gone walks no cursor until it is let go and pressed again.
TEST(Keys, AKeyDownWhenABoxOpensIsTheBoxsUntilLetGo) {
  Keys k;
  k.tap(kKeyUp);
  const auto shown = k.cursor();
  EXPECT_EQ(k.core.key(kKeyLeft, 0, 0, 10000), 1);
  EXPECT_NE(k.cursor(), shown);
  k.core.press(左ボタン, 0, 470, 160);  // the figure's box
  ASSERT_EQ(k.boxes(), 1);
  recorded.input_ms = 10100;
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(k.core.key(kKeyLeft, 0, 1, 11000 + 40 * i), 1);
  EXPECT_EQ(k.cursor(), (std::pair{0, 0}));  // the mouse hid it, and the repeats show none
  k.core.key_up(kKeyLeft);
  k.tap(kKeyLeft);  // pressed again: shown, on the king
  EXPECT_EQ(k.cursor(), shown);
}

TEST(Keys, NothingAfterTheEnd) {
  Keys k;
  k.tap(kKeyUp);
  k.core.close();
  EXPECT_EQ(k.tap(kKeyEnter), 0);
  EXPECT_EQ(k.tap(kKeyF10), 0);
  EXPECT_EQ(k.form.選択状態, 0);
  EXPECT_TRUE(recorded_calls("menu bar").empty());
}

}  // namespace
