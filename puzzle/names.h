// The eight pieces as the tools and the tests write them.
#pragma once

struct 駒名札 {
  int 駒;
  char 字;           // a board picture's letter: upper case in the region, lower outside
  const char* 名;    // romanised, as the code names it
  const char* 漢字;  // as a Shogi record writes it
};

constexpr int 駒種類数 = 8;

extern const 駒名札 駒名表[駒種類数];

// The entry of a piece code; nullptr for KARA and for a code that is no piece.
const 駒名札* 駒の名札(int 駒);

// The piece code of a letter in either case; KARA for any other character.
int 字の駒(char 字);
