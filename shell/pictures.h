// The names of the pictures the game paints. The game asks for a picture
// by its id; each backend decodes the embedded files once at start.
#pragma once

namespace pic {

enum Id : int {
  KARA_MASU_0,
  KARA_MASU_1,
  KARA_MASU_2,
  KARA_MASU_3,
  KARA_MASU_4,
  SITA_OU,
  SITA_SYA,
  SITA_KAKU,
  SITA_KIN,
  SITA_GIN,
  SITA_KEI,
  SITA_KYOU,
  SITA_HU,
  KIE1,
  KIE2,
  WIN,
  LOSE,
  VIC,
  CHUI,
  OH,
  GATTU,
  RABERU,
  COUNT
};

// The picture's own name, as in "KARA_MASU(0)" or "SITA_OU".
const char* name(Id id);

// The file name without extension: "KARA_MASU_0", "SITA_OU". Parentheses
// are kept out of file names because make reads them as archive members.
const char* file_stem(Id id);

}  // namespace pic
