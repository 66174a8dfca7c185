/*
 * Linear scans of one table answer both lookups, by code and by letter.
 */
#include "puzzle/names.h"

#include "puzzle/board.h"

const 駒名札 駒名表[駒種類数] = {
    {OU, 'K', "OU", "王"},     {SYA, 'R', "SYA", "飛"}, {KAKU, 'B', "KAKU", "角"},
    {KIN, 'G', "KIN", "金"},   {GIN, 'S', "GIN", "銀"}, {KEI, 'N', "KEI", "桂"},
    {KYOU, 'L', "KYOU", "香"}, {HU, 'P', "HU", "歩"},
};

const 駒名札* 駒の名札(int 駒) {
  for (const 駒名札& 札 : 駒名表) {
    if (札.駒 == 駒) return &札;
  }
  return nullptr;
}

int 字の駒(char 字) {
  // Folds 'k' to 'K', so the table's letters must stay upper case.
  const char 大 = 字 >= 'a' && 字 <= 'z' ? static_cast<char>(字 - 'a' + 'A') : 字;
  for (const 駒名札& 札 : 駒名表) {
    if (札.字 == 大) return 札.駒;
  }
  return KARA;
}
