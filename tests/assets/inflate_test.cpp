// The inflater the programs unpack their pictures with, on streams made
// with Python's zlib (one of each block kind) and on damaged ones.
#include "assets/inflate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes from_hex(const std::string& hex) {
  Bytes b;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) b.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return b;
}

Bytes bytes_of(const std::string& s) {
  return Bytes(s.begin(), s.end());
}

Bytes repeated(const std::string& s, int times) {
  std::string all;
  for (int i = 0; i < times; i++) all += s;
  return bytes_of(all);
}

// The inflated bytes, or {-1} in size when the inflater refused.
struct Result {
  long size;
  Bytes out;
};
Result inflate(const Bytes& stream, size_t room) {
  Bytes out(room + 1, 0xEE);
  const long n = inflate_zlib(stream.data(), stream.size(), out.data(), room);
  EXPECT_EQ(out[room], 0xEE) << "wrote past the room it was given";
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return {n, out};
}

struct Stream {
  const char* what;
  std::string hex;
  Bytes plain;
};

std::vector<Stream> streams() {
  std::string lines;
  for (int i = 0; i < 30; i++) lines += std::to_string(i) + ": the quick brown fox jumps over the lazy dog\n";
  Bytes runs = repeated("a", 300);
  const Bytes bcd = repeated("bcd", 20);
  runs.insert(runs.end(), bcd.begin(), bcd.end());
  return {
      {"stored block (level 0)",
       "7801012500daff4b4f4d4159554b49204b4f4d4159554b49204b4f4d4159554b492030313233343536373839c3f409ac",
       bytes_of("KOMAYUKI KOMAYUKI KOMAYUKI 0123456789")},
      // A run of one byte is a copy that overlaps what it writes.
      {"fixed codes, overlapping copies", "78014b4c1c05c482a4e414b21100428088e1", runs},
      {"dynamic codes",
       "78da95d3c91182501444d1bd51bc10e85650cc46191dbfa22012bd556670d77d77a73adbc7bb6fe2399eaa4b1c87f4b9"
       "479be6388fb7c72bd2d40cfff97a58be51a76e25969be56b966f589eb3bc60f996e53b96979029833d741584159415a4"
       "15b415c415d415e415f435f435fd2df435f435f435f435f435f435f435f4fd017042f4fb",
       bytes_of(lines)},
      // A full flush between the parts: an empty stored block mid-stream,
      // and a copy from the first block into the last.
      {"three blocks", "78da4acb2c2a2e5128482c2ad15100000000ffff2b4e4dcecf4b5128482c2a5128c6ce0600a3371185",
       bytes_of("first part, second part second part second part")},
  };
}

TEST(Inflater, InflatesEachKindOfBlock) {
  for (const Stream& s : streams()) {
    const Result r = inflate(from_hex(s.hex), s.plain.size());
    EXPECT_EQ(r.size, static_cast<long>(s.plain.size())) << s.what;
    EXPECT_EQ(r.out, s.plain) << s.what;
    // Room to spare changes nothing; one byte too few is refused.
    EXPECT_EQ(inflate(from_hex(s.hex), s.plain.size() + 100).out, s.plain) << s.what;
    EXPECT_EQ(inflate(from_hex(s.hex), s.plain.size() - 1).size, -1) << s.what;
  }
}

// Every damage the stream of pictures could suffer is refused, never read
// past or written past.
TEST(Inflater, RefusesDamagedStreams) {
  struct Damage {
    const char* what;
    int at;              // byte patched (from the end when negative)
    unsigned char xor_;  // 0: the stream is cut before `at` instead
    int refit;           // 1: the header's check made right again after
  };
  const Damage damages[] = {
      {"not deflate (method 7)", 0, 0x0F, 1}, {"header check", 1, 0x01, 0},
      {"preset dictionary asked for", 1, 0x20, 1}, {"window over 32 KiB", 0, 0x80, 1},
      {"checksum", -1, 0x01, 0}, {"checksum's first byte", -4, 0x80, 0},
      {"cut inside the checksum", -2, 0, 0}, {"cut inside the data", -8, 0, 0},
      {"a code's bits changed", 10, 0x10, 0}, {"nothing but the header", 2, 0, 0},
  };
  for (const Stream& s : streams()) {
    for (const Damage& d : damages) {
      Bytes z = from_hex(s.hex);
      const size_t at = d.at < 0 ? z.size() + d.at : static_cast<size_t>(d.at);
      if (d.xor_ == 0) {
        z.resize(at);
      } else {
        z[at] ^= d.xor_;
      }
      while (d.refit && (z[0] << 8 | z[1]) % 31 != 0) z[1] = static_cast<unsigned char>((z[1] & 0xE0) | ((z[1] + 1) & 0x1F));
      EXPECT_EQ(inflate(z, s.plain.size() + 64).size, -1) << s.what << ": " << d.what;
    }
  }
  EXPECT_EQ(inflate_zlib(nullptr, 10, nullptr, 0), -1);
}

// Streams no encoder makes, written bit by bit: codes the format forbids.
TEST(Inflater, RefusesWhatTheFormatForbids) {
  // Bits least significant first; a Huffman code most significant first.
  struct Writer {
    Bytes bytes = from_hex("7801");
    int used = 8;
    void bit(int b) {
      if (used == 8) {
        bytes.push_back(0);
        used = 0;
      }
      bytes.back() |= static_cast<unsigned char>(b << used++);
    }
    void value(unsigned v, int n) {
      for (int i = 0; i < n; i++) bit((v >> i) & 1);
    }
    void code(unsigned c, int n) {
      for (int i = n - 1; i >= 0; i--) bit((c >> i) & 1);
    }
    Bytes with_checksum() {
      Bytes b = bytes;
      b.insert(b.end(), {0, 0, 0, 1});  // the Adler-32 of nothing
      return b;
    }
  };
  struct Case {
    const char* what;
    void (*write)(Writer&);
  };
  const Case cases[] = {
      {"block type 3", [](Writer& w) { w.value(1, 1), w.value(3, 2); }},
      // Fixed codes: length 3 (symbol 257, 7 bits) at distance 1 before any byte.
      {"a copy from before the start",
       [](Writer& w) { w.value(1, 1), w.value(1, 2), w.code(1, 7), w.code(0, 5), w.code(0, 7); }},
      {"literal/length symbol 286",
       [](Writer& w) { w.value(1, 1), w.value(1, 2), w.code(0xC0 + 6, 8), w.code(0, 7); }},
      {"distance symbol 30",
       [](Writer& w) { w.value(1, 1), w.value(1, 2), w.code(0x30 + 'x', 8), w.code(1, 7), w.code(30, 5), w.code(0, 7); }},
      {"a stored block whose length check disagrees",
       [](Writer& w) { w.value(1, 1), w.value(0, 2), w.value(0, 5), w.value(1, 16), w.value(1, 16), w.value('x', 8); }},
      {"a last block that never ends", [](Writer& w) { w.value(1, 1), w.value(1, 2), w.code(0x30 + 'x', 8); }},
  };
  for (const Case& c : cases) {
    Writer w;
    c.write(w);
    EXPECT_EQ(inflate(w.with_checksum(), 16).size, -1) << c.what;
  }
  // The writer itself makes good streams: an empty fixed block inflates to nothing.
  Writer empty;
  empty.value(1, 1), empty.value(1, 2), empty.code(0, 7);
  EXPECT_EQ(inflate(empty.with_checksum(), 16).size, 0);
}

// The checksum over more bytes than one round of its sums holds (5,552 of
// 0xFF is the most that cannot overflow): stored blocks of 0xFF bytes with
// the Adler-32 that Python's zlib gives them, and that sum one off.
TEST(Inflater, ChecksumsLongOutputs) {
  struct Case {
    unsigned long length;
    unsigned long adler;
  };
  for (const Case c : {Case{5552, 0xf18f9b8c}, Case{5553, 0x8e299c8b}, Case{60000, 0x41ff8348}}) {
    for (const unsigned long off : {0UL, 1UL}) {
      Bytes z = from_hex("7801");
      const unsigned long n = c.length;
      z.insert(z.end(), {1, static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                         static_cast<unsigned char>(~n), static_cast<unsigned char>(~n >> 8)});
      z.insert(z.end(), n, 0xFF);
      const unsigned long sum = c.adler ^ off;
      z.insert(z.end(), {static_cast<unsigned char>(sum >> 24), static_cast<unsigned char>(sum >> 16),
                         static_cast<unsigned char>(sum >> 8), static_cast<unsigned char>(sum)});
      EXPECT_EQ(inflate(z, n).size, off == 0 ? static_cast<long>(n) : -1) << n << " bytes, off by " << off;
    }
  }
}

}  // namespace
