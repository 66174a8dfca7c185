#include "puzzle/names.h"

#include <gtest/gtest.h>

#include <string>

#include "puzzle/board.h"

namespace {

// What komayuki-solve and the board pictures write for each piece.
TEST(駒名表, EveryPieceHasItsLetterAndNames) {
  struct 例 {
    int 駒;
    char 字;
    const char* 名;
    const char* 漢字;
  };
  const 例 cases[] = {
      {OU, 'K', "OU", "王"},     {SYA, 'R', "SYA", "飛"}, {KAKU, 'B', "KAKU", "角"},
      {KIN, 'G', "KIN", "金"},   {GIN, 'S', "GIN", "銀"}, {KEI, 'N', "KEI", "桂"},
      {KYOU, 'L', "KYOU", "香"}, {HU, 'P', "HU", "歩"},
  };
  for (const 例& c : cases) {
    SCOPED_TRACE(c.名);
    const 駒名札* 札 = 駒の名札(c.駒);
    ASSERT_NE(札, nullptr);
    EXPECT_EQ(札->駒, c.駒);
    EXPECT_EQ(札->字, c.字);
    EXPECT_EQ(std::string(札->名), c.名);
    EXPECT_EQ(std::string(札->漢字), c.漢字);
    // Upper case in the region, lower case outside: both read back.
    EXPECT_EQ(字の駒(c.字), c.駒);
    EXPECT_EQ(字の駒(static_cast<char>(c.字 - 'A' + 'a')), c.駒);
  }
}

TEST(駒名表, NoEntryForWhatIsNoPiece) {
  for (int 駒 : {KARA, 5, 11, OU + 1, -1})
    EXPECT_EQ(駒の名札(駒), nullptr) << 駒;
  for (char 字 : {'-', '.', '*', 'X', 'x', 'A', '0', '\0'})
    EXPECT_EQ(字の駒(字), KARA) << static_cast<int>(字);
}

}  // namespace
