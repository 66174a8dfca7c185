#include "assets/inflate.h"

namespace {

constexpr int kMaxBits = 15;  // the longest code deflate allows

// The stream read least significant bit first; bad once it ran out.
struct Input {
  const unsigned char* data;
  unsigned long size;
  unsigned long at = 0;
  unsigned long buffer = 0;
  int count = 0;
  int bad = 0;
};

unsigned bits(Input& in, int need) {
  while (in.count < need) {
    if (in.at >= in.size) {
      in.bad = 1;
      return 0;
    }
    in.buffer |= static_cast<unsigned long>(in.data[in.at++]) << in.count;
    in.count += 8;
  }
  const unsigned value = static_cast<unsigned>(in.buffer & ((1UL << need) - 1));
  in.buffer >>= need;
  in.count -= need;
  return value;
}

// A canonical Huffman code: how many codes of each length, and the symbols
// in code order.
struct Code {
  short count[kMaxBits + 1];
  short symbol[288];
};

// Builds the code of n symbols from their lengths (0: unused): 0 when it
// is oversubscribed. An incomplete code is allowed, as deflate allows a
// lone distance code; a bit pattern it lacks fails in decode.
int build(Code& code, const unsigned char* length, int n) {
  for (short& c : code.count) c = 0;
  for (int s = 0; s < n; s++) code.count[length[s]]++;
  int left = 1;
  for (int len = 1; len <= kMaxBits; len++) {
    left = left * 2 - code.count[len];
    if (left < 0) return 0;
  }
  short next[kMaxBits + 1];
  next[1] = 0;
  for (int len = 1; len < kMaxBits; len++) next[len + 1] = static_cast<short>(next[len] + code.count[len]);
  for (int s = 0; s < n; s++) {
    if (length[s] != 0) code.symbol[next[length[s]]++] = static_cast<short>(s);
  }
  return 1;
}

// The next symbol, read one bit at a time: codes of one length are
// consecutive numbers, the first of each length follows the last shorter
// one doubled. -1 for a pattern the code lacks or a stream cut short.
int decode(Input& in, const Code& code) {
  int value = 0, first = 0, index = 0;
  for (int len = 1; len <= kMaxBits; len++) {
    value |= static_cast<int>(bits(in, 1));
    if (in.bad) return -1;
    const int count = code.count[len];
    if (value - first < count) return code.symbol[index + value - first];
    index += count;
    first = (first + count) * 2;
    value *= 2;
  }
  return -1;
}

const short kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const unsigned char kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const unsigned short kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                          33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                          1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const unsigned char kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct Output {
  unsigned char* data;
  unsigned long size;
  unsigned long at = 0;
};

// One block's symbols up to its end code: 1, or 0 when damaged.
int codes(Input& in, Output& out, const Code& literals, const Code& distances) {
  for (;;) {
    const int symbol = decode(in, literals);
    if (symbol < 0) return 0;
    if (symbol < 256) {
      if (out.at >= out.size) return 0;
      out.data[out.at++] = static_cast<unsigned char>(symbol);
      continue;
    }
    if (symbol == 256) return 1;
    if (symbol > 285) return 0;
    const unsigned long length = kLengthBase[symbol - 257] + bits(in, kLengthExtra[symbol - 257]);
    const int d = decode(in, distances);
    if (d < 0 || d > 29) return 0;
    const unsigned long distance = kDistanceBase[d] + bits(in, kDistanceExtra[d]);
    if (in.bad || distance > out.at || length > out.size - out.at) return 0;
    // Byte by byte: a copy may overlap what it writes.
    for (unsigned long i = 0; i < length; i++, out.at++) out.data[out.at] = out.data[out.at - distance];
  }
}

int stored(Input& in, Output& out) {
  in.buffer = 0;  // to the byte boundary
  in.count = 0;
  if (in.size - in.at < 4) return 0;
  const unsigned long length = in.data[in.at] | in.data[in.at + 1] << 8;
  const unsigned long check = in.data[in.at + 2] | in.data[in.at + 3] << 8;
  in.at += 4;
  if (length != (~check & 0xFFFF) || in.size - in.at < length || out.size - out.at < length) return 0;
  for (unsigned long i = 0; i < length; i++) out.data[out.at++] = in.data[in.at++];
  return 1;
}

// The fixed codes of RFC 1951, 3.2.6.
int fixed(Input& in, Output& out) {
  unsigned char length[288];
  for (int s = 0; s < 288; s++) length[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
  Code literals, distances;
  build(literals, length, 288);
  for (int s = 0; s < 30; s++) length[s] = 5;
  build(distances, length, 30);
  return codes(in, out, literals, distances);
}

int dynamic(Input& in, Output& out) {
  const int literal_count = static_cast<int>(bits(in, 5)) + 257;
  const int distance_count = static_cast<int>(bits(in, 5)) + 1;
  const int length_count = static_cast<int>(bits(in, 4)) + 4;
  if (in.bad || literal_count > 286 || distance_count > 30) return 0;
  static const unsigned char order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  unsigned char length[286 + 30] = {};
  for (int i = 0; i < length_count; i++) length[order[i]] = static_cast<unsigned char>(bits(in, 3));
  Code lengths;
  if (in.bad || !build(lengths, length, 19)) return 0;
  // The lengths of both codes, run-length coded by the code just built.
  for (int i = 0; i < 19; i++) length[i] = 0;
  const int total = literal_count + distance_count;
  for (int at = 0; at < total;) {
    const int symbol = decode(in, lengths);
    if (symbol < 0) return 0;
    if (symbol < 16) {
      length[at++] = static_cast<unsigned char>(symbol);
      continue;
    }
    unsigned char repeat = 0;
    int times = 0;
    if (symbol == 16) {
      if (at == 0) return 0;
      repeat = length[at - 1];
      times = 3 + static_cast<int>(bits(in, 2));
    } else {
      times = symbol == 17 ? 3 + static_cast<int>(bits(in, 3)) : 11 + static_cast<int>(bits(in, 7));
    }
    if (in.bad || at + times > total) return 0;
    while (times-- > 0) length[at++] = repeat;
  }
  if (length[256] == 0) return 0;  // a block needs its end code
  Code literals, distances;
  if (!build(literals, length, literal_count) || !build(distances, length + literal_count, distance_count)) {
    return 0;
  }
  return codes(in, out, literals, distances);
}

}  // namespace

long inflate_zlib(const unsigned char* data, unsigned long size, unsigned char* into,
                  unsigned long into_size) {
  if (data == nullptr || size < 6) return -1;
  // The header: deflate with a window of at most 32 KiB, no preset dictionary.
  const unsigned method = data[0], flags = data[1];
  if ((method & 0x0F) != 8 || method >> 4 > 7 || (method << 8 | flags) % 31 != 0 || (flags & 0x20)) {
    return -1;
  }
  Input in{data + 2, size - 6};
  Output out{into, into_size};
  for (int last = 0; !last;) {
    last = static_cast<int>(bits(in, 1));
    const unsigned type = bits(in, 2);
    if (in.bad) return -1;
    const int ok = type == 0 ? stored(in, out) : type == 1 ? fixed(in, out) : type == 2 ? dynamic(in, out) : 0;
    if (!ok || in.bad) return -1;
  }
  // The Adler-32 of what came out, after the last block, most significant byte first.
  const unsigned char* sum = data + size - 4;
  if (in.at != in.size) return -1;
  // The remainders taken once per 5,552 bytes, the most that cannot
  // overflow 32 bits (RFC 1950's own advice): a remainder per byte was
  // half the time of inflating the picture set.
  unsigned long a = 1, b = 0;
  for (unsigned long i = 0; i < out.at;) {
    const unsigned long end = out.at - i > 5552 ? i + 5552 : out.at;
    for (; i < end; i++) {
      a += into[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  const unsigned long want = static_cast<unsigned long>(sum[0]) << 24 | sum[1] << 16 | sum[2] << 8 | sum[3];
  if ((b << 16 | a) != want) return -1;
  return static_cast<long>(out.at);
}
