// The table of embedded files that the build generates from assets/pictures.
#pragma once

struct 埋込項目 {
  const char* name;  // file name without extension, e.g. "SITA_OU", "icon.png"
  const unsigned char* data;
  unsigned long size;
};

extern const 埋込項目 埋込表[];
extern const int 埋込表_件数;
