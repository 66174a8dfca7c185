// A small inflater for the zlib streams the build embeds (RFC 1950 around
// RFC 1951's deflate): the pictures of every program are kept deflated and
// inflated once, by this code, before the first is read.
#pragma once

// Inflates the zlib stream in[0, in_size) into out[0, out_size): the number
// of bytes written, or -1 when the stream is damaged (a bad header, a bad
// code, a distance before the start, a wrong checksum, cut short) or does
// not fit in out.
long inflate_zlib(const unsigned char* in, unsigned long in_size, unsigned char* out,
                  unsigned long out_size);
