#include "shell/menu.h"

const メニュー項目 メニュー表[メニュー項目数] = {
    {TAIKYOKU, "GAME", 0, 1, 1},     {START, "スタート", TAIKYOKU, 1, 1},
    {ROUND1, "１面", START, 1, 0},   {ROUND2, "２面", START, 2, 0},
    {ROUND3, "３面", START, 3, 0},   {ROUND4, "４面", START, 4, 0},
    {ROUND5, "５面", START, 5, 0},   {ROUND6, "６面", START, 6, 0},
    {ROUND7, "７面", START, 7, 0},   {OWARI, "終わり", TAIKYOKU, 2, 0},
    {STOP, "最初から", 0, 2, 0},     {VER, "その他", 0, 3, 0},
};

int メニュー_ラウンド(int 項目) { return (項目 >= ROUND1 && 項目 <= ROUND7) ? 項目 - ROUND1 + 1 : 0; }
