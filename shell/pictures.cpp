/*
 * Turns a picture id into its name or file stem through one table indexed by the id.
 */
#include "shell/pictures.h"

namespace pic {

namespace {

struct Names {
  const char* name;
  const char* stem;
};

// Rows are matched to ids by position alone, so reordering them changes which strings an id gets;
// a row left out would leave null pointers at the end.
constexpr Names kNames[COUNT] = {
    {"KARA_MASU(0)", "KARA_MASU_0"},
    {"KARA_MASU(1)", "KARA_MASU_1"},
    {"KARA_MASU(2)", "KARA_MASU_2"},
    {"KARA_MASU(3)", "KARA_MASU_3"},
    {"KARA_MASU(4)", "KARA_MASU_4"},
    {"SITA_OU", "SITA_OU"},
    {"SITA_SYA", "SITA_SYA"},
    {"SITA_KAKU", "SITA_KAKU"},
    {"SITA_KIN", "SITA_KIN"},
    {"SITA_GIN", "SITA_GIN"},
    {"SITA_KEI", "SITA_KEI"},
    {"SITA_KYOU", "SITA_KYOU"},
    {"SITA_HU", "SITA_HU"},
    {"KIE1", "KIE1"},
    {"KIE2", "KIE2"},
    {"WIN", "WIN"},
    {"LOSE", "LOSE"},
    {"VIC", "VIC"},
    {"CHUI", "CHUI"},
    {"OH", "OH"},
    {"GATTU", "GATTU"},
    {"RABERU", "RABERU"},
};

}  // namespace

// An id below 0 or from COUNT up yields an empty string, not null.
const char* name(Id id) { return (id >= 0 && id < COUNT) ? kNames[id].name : ""; }
const char* file_stem(Id id) { return (id >= 0 && id < COUNT) ? kNames[id].stem : ""; }

}  // namespace pic
