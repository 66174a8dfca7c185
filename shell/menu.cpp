/*
 * Keeps the menu tree as flat rows linked by parent id.
 */
#include "shell/menu.h"

const メニュー項目 メニュー表[メニュー項目数] = {
    {TAIKYOKU, "GAME", 0, 1},     {START, "スタート", TAIKYOKU, 1},
    {ROUND1, "１面", START, 0},   {ROUND2, "２面", START, 0},
    {ROUND3, "３面", START, 0},   {ROUND4, "４面", START, 0},
    {ROUND5, "５面", START, 0},   {ROUND6, "６面", START, 0},
    {ROUND7, "７面", START, 0},   {OWARI, "終わり", TAIKYOKU, 0},
    {STOP, "最初から", 0, 0},     {VER, "その他", 0, 0},
};

// Relies on consecutive round ids: ROUND5 is 7, and 7 - 3 + 1 gives 5.
int メニュー_ラウンド(int 項目) { return (項目 >= ROUND1 && 項目 <= ROUND7) ? 項目 - ROUND1 + 1 : 0; }
