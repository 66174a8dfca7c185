// What the build generates from assets/pictures (assets/pack.py): one zlib
// stream of all the files one after another, and the table of where each
// lies in the inflated bytes.
#pragma once

struct 埋込項目 {
  const char* name;  // file name without extension, e.g. "SITA_OU", "icon.png"
  unsigned long at;  // where the file starts in the inflated bytes
  unsigned long size;
};

extern const 埋込項目 埋込表[];
extern const int 埋込表_件数;

extern const unsigned char 埋込_圧縮[];
extern const unsigned long 埋込_圧縮長;  // bytes of the stream
extern const unsigned long 埋込_展開長;  // bytes once inflated
