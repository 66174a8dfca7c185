// The BMP reader, and the embedded bytes against the committed files.
#include <gtest/gtest.h>

#include "assets/embedded.h"
#include "picture_files.h"

namespace {

// A 24-bit BMP file of the given pixels (rows top to bottom), written by hand.
std::vector<unsigned char> bmp(int w, int h, const std::vector<Rgb画素>& px, int top_down = 0) {
  // Rounds the row's byte count up to a multiple of 4: w = 3 gives 9 bytes of pixels and a stride
  // of 12, w = 4 gives exactly 12.
  int stride = (w * 3 + 3) / 4 * 4;
  // Zero-filled, so row padding and every header field not set below, such as the compression at
  // offset 30, read as 0.
  std::vector<unsigned char> b(54 + stride * h, 0);
  // Stores the low n bytes of v at offset at, least significant first. A negative v comes out in
  // two's complement: -2 over 4 bytes is FE FF FF FF.
  auto put = [&](int at, long v, int n) {
    for (int i = 0; i < n; i++)
      b[at + i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<long>(b.size()), 4);
  // Pixels start at 54, right after the 14-byte file header and the 40-byte info header.
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, w, 4);
  // A negative height is how BMP marks rows stored top to bottom.
  put(22, top_down ? -h : h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; y++) {
    // With h = 2 and bottom-up storage, picture row 0 goes to stored row 1 and row 1 to stored row
    // 0.
    int row = top_down ? y : h - 1 - y;
    for (int x = 0; x < w; x++) {
      Rgb画素 c = px[y * w + x];
      // BMP stores each pixel as blue, green, red.
      b[54 + row * stride + x * 3] = c.b;
      b[54 + row * stride + x * 3 + 1] = c.g;
      b[54 + row * stride + x * 3 + 2] = c.r;
    }
  }
  return b;
}

// Three columns make 9 bytes a row, so every row carries 3 bytes of padding.
const std::vector<Rgb画素> k3x2 = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                   {1, 2, 3},   {4, 5, 6},   {7, 8, 9}};

TEST(BmpReader, ReadsPaddedRowsInEitherOrder) {
  for (int top_down : {0, 1}) {
    std::vector<unsigned char> file = bmp(3, 2, k3x2, top_down);
    Rgb画像 img;
    ASSERT_EQ(bmp_読込(file.data(), file.size(), &img), 1) << "top_down " << top_down;
    EXPECT_EQ(img.幅, 3);
    EXPECT_EQ(img.高さ, 2);
    EXPECT_EQ(img.画素, k3x2) << "top_down " << top_down;
  }
}

TEST(BmpReader, RefusesWhatItCannotRead) {
  struct Case {
    const char* what;
    int at, bytes;
    long value;  // patched into a good file; at < 0 truncates it instead
  };
  // Each case spoils one thing in a 78-byte file. A height of 40, for example, claims 40 * 12 =
  // 480 pixel bytes where only 24 follow the headers.
  const Case cases[] = {
      {"not a BMP", 0, 1, 'X'}, {"32 bits per pixel", 28, 2, 32},   {"RLE compressed", 30, 4, 1},
      {"zero width", 18, 4, 0}, {"pixels past the end", 22, 4, 40}, {"old header", 14, 4, 12},
      {"truncated", -1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> file = bmp(3, 2, k3x2);
    // The byte dropped is padding of the last stored row, so the reader must insist on complete
    // rows even when no colour is lost.
    if (c.at < 0) file.resize(file.size() - 1);
    for (int i = 0; c.at >= 0 && i < c.bytes; i++)
      file[c.at + i] = (c.value >> (8 * i)) & 0xFF;
    Rgb画像 img;
    // A stale width shows that a refusal clears the caller's picture instead of leaving it
    // untouched.
    img.幅 = 7;
    EXPECT_EQ(bmp_読込(file.data(), file.size(), &img), 0) << c.what;
    EXPECT_EQ(img.幅, 0) << c.what;
    EXPECT_TRUE(img.画素.empty()) << c.what;
  }
  Rgb画像 img;
  EXPECT_EQ(bmp_読込(nullptr, 100, &img), 0);
}

TEST(Embedding, EveryPictureIsItsCommittedFile) {
  for (int i = 0; i < pic::COUNT; i++) {
    pic::Id id = static_cast<pic::Id>(i);
    埋込データ d = 埋込_絵(pic::file_stem(id));
    std::vector<unsigned char> file =
        資産ファイル(std::string("pictures/") + pic::file_stem(id) + ".bmp");
    // Without this check, an unreadable file and missing embedded data would both be empty and
    // compare equal.
    ASSERT_FALSE(file.empty()) << pic::name(id);
    ASSERT_EQ(d.size, file.size()) << pic::name(id);
    EXPECT_EQ(std::vector<unsigned char>(d.data, d.data + d.size), file) << pic::name(id);
  }
  struct Own {
    埋込データ d;
    const char* file;
  };
  // These three have accessors of their own and no picture id, so the loop above does not reach
  // them.
  for (const Own& o :
       {Own{埋込_背景(), "pictures/background.bmp"}, Own{埋込_アイコンPNG(), "pictures/icon.png"},
        Own{埋込_アイコンICO(), "pictures/icon.ico"}}) {
    std::vector<unsigned char> file = 資産ファイル(o.file);
    ASSERT_FALSE(file.empty()) << o.file;
    EXPECT_EQ(std::vector<unsigned char>(o.d.data, o.d.data + o.d.size), file) << o.file;
  }
}

TEST(Embedding, ANameOutsideTheSetHasNoBytes) {
  // Ids outside the set have the empty stem.
  for (const char* bad : {pic::file_stem(static_cast<pic::Id>(-1)),
                          pic::file_stem(pic::COUNT), "SITA_RYU", "", static_cast<const char*>(nullptr)}) {
    // A refused name must give both a null pointer and size 0, a null name included.
    埋込データ d = 埋込_絵(bad);
    EXPECT_EQ(d.data, nullptr) << (bad ? bad : "null");
    EXPECT_EQ(d.size, 0u) << (bad ? bad : "null");
  }
}

TEST(Pictures, EachHasItsSize) {
  struct Size {
    pic::Id id;
    int w, h;
  };
  const Size sizes[] = {
      {pic::KARA_MASU_0, 38, 46}, {pic::KARA_MASU_1, 39, 47}, {pic::KARA_MASU_2, 39, 47},
      {pic::KARA_MASU_3, 39, 47}, {pic::KARA_MASU_4, 39, 47}, {pic::SITA_OU, 38, 46},
      {pic::SITA_SYA, 38, 46},    {pic::SITA_KAKU, 38, 46},   {pic::SITA_KIN, 38, 46},
      {pic::SITA_GIN, 38, 46},    {pic::SITA_KEI, 38, 46},    {pic::SITA_KYOU, 38, 46},
      {pic::SITA_HU, 38, 46},     {pic::KIE1, 33, 41},        {pic::KIE2, 33, 41},
      {pic::WIN, 67, 110},        {pic::LOSE, 67, 110},       {pic::VIC, 67, 110},
      {pic::CHUI, 67, 110},       {pic::OH, 67, 110},         {pic::GATTU, 67, 110},
      {pic::RABERU, 115, 31},
  };
  // Ties the table to the enum: an added picture fails here until its size is listed. A duplicated
  // row would not be noticed.
  ASSERT_EQ(std::size(sizes), static_cast<size_t>(pic::COUNT));
  for (const Size& s : sizes) {
    Rgb画像 img = 絵(s.id);
    EXPECT_EQ(img.幅, s.w) << pic::name(s.id);
    EXPECT_EQ(img.高さ, s.h) << pic::name(s.id);
  }
  Rgb画像 bg = 背景の絵();
  EXPECT_EQ(bg.幅, 39);
  EXPECT_EQ(bg.高さ, 47);
}

}  // namespace
