// The menu bar as one table. The frontend core walks it for the backend,
// which builds its native menu, and hands the item id of a click on to
// Form1::メニュー_Click.
#pragma once

// Menu item ids.
constexpr int TAIKYOKU = 1;
constexpr int START = 2;
constexpr int ROUND1 = 3;
constexpr int ROUND2 = 4;
constexpr int ROUND3 = 5;
constexpr int ROUND4 = 6;
constexpr int ROUND5 = 7;
constexpr int ROUND6 = 8;
constexpr int ROUND7 = 9;
constexpr int OWARI = 10;
constexpr int STOP = 11;
constexpr int VER = 12;

struct メニュー項目 {
  int 項目;
  const char* 表題;  // UTF-8 caption
  int 親;            // 0: the menu bar itself
  int 下位あり;      // 1: opens a submenu instead of running a handler
};

constexpr int メニュー項目数 = 12;

// In menu order: a parent always comes before its items, and items come
// in their order.
extern const メニュー項目 メニュー表[メニュー項目数];

// The round number of a round item, or 0 for any other id.
int メニュー_ラウンド(int 項目);
