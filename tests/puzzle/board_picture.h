// Boards drawn as text, one string per row from row 1 down, column 1 first.
//   '-'  outside the region, empty        '.'  empty region cell
//   '*'  the goal: empty, in the region   upper case: a piece in the region
//   lower case: a piece outside the region
// Letters: those of 駒名表 (K OU, R SYA, B KAKU, G KIN, S GIN, N KEI, L KYOU, P HU).
// Rows not given, and columns past a row's end, lie outside the region.
#pragma once

#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/names.h"

inline char 駒の字(int 駒) {
  const 駒名札* 札 = 駒の名札(駒);
  return 札 != nullptr ? 札->字 : '?';
}

inline 盤データ 盤図(const std::vector<const char*>& rows) {
  盤データ 盤;
  int r = 1;
  for (const char* row : rows) {
    const std::string line = row;
    for (int c = 1; c <= 9 && c <= static_cast<int>(line.size()); c++) {
      const char ch = line[c - 1];
      盤.盤面[c][r] = 字の駒(ch);
      盤.有効桝[c][r] = (ch == '-' || (ch >= 'a' && ch <= 'z')) ? 0 : 1;
      if (ch == '*') {
        盤.終点X = c;
        盤.終点Y = r;
      }
    }
    r++;
  }
  return 盤;
}

// The rows of a position in the same notation, for readable failures.
inline std::string 図(const 盤データ& 盤) {
  std::string out;
  for (int r = 1; r <= 9; r++) {
    for (int c = 1; c <= 9; c++) {
      const int 駒 = 盤.盤面[c][r];
      char ch = '-';
      if (駒 != KARA) {
        ch = 駒の字(駒);
        if (盤.有効桝[c][r] == 0) ch = static_cast<char>(ch - 'A' + 'a');
      } else if (c == 盤.終点X && r == 盤.終点Y) {
        ch = '*';
      } else if (盤.有効桝[c][r] != 0) {
        ch = '.';
      }
      out += ch;
    }
    out += '\n';
  }
  return out;
}

// The rows given, padded with rows outside the region to nine, as 図 prints them.
inline std::string 九行(const std::vector<const char*>& rows) {
  std::string out;
  for (size_t r = 0; r < 9; r++)
    out += std::string(r < rows.size() ? rows[r] : "---------") + "\n";
  return out;
}
