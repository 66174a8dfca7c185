// The embedded files of a build that keeps them deflated (the page's, see
// KOMAYUKI_PACKED_ASSETS): one zlib stream of all the files one after
// another, and the zeroed buffer the table of embedded files points into.
// The program inflates the stream into the buffer before it reads a file.
#pragma once

struct 埋込圧縮 {
  const unsigned char* packed;
  unsigned long packed_size;
  unsigned char* unpacked;
  unsigned long unpacked_size;
};

埋込圧縮 埋込_圧縮();
