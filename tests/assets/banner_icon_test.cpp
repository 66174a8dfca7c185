// The title banner and the window icon.
#include <gtest/gtest.h>

#include "assets/embedded.h"
#include "picture_files.h"

namespace {

TEST(Banner, IsBlackLetteringOnLightYellowWithAnOrangeEdge) {
  Rgb画像 img = 絵(pic::RABERU);
  ASSERT_EQ(img.幅, 115);
  ASSERT_EQ(img.高さ, 31);
  std::vector<座標> ink;
  for (int y = 0; y < 31; y++) {
    for (int x = 0; x < 115; x++) {
      Rgb画素 c = img.at(x, y);
      // Columns 113 and 114 and rows 29 and 30 form the edge; skipping them keeps the edge out of
      // the ink.
      if (x >= 113 || y >= 29) {
        EXPECT_EQ(c, 橙色) << x << "," << y;
        continue;
      }
      EXPECT_TRUE(墨の色(c)) << x << "," << y;
      if (!(c == 面色)) ink.push_back({x, y});
    }
  }
  // The lettering fills columns 2 to 112 and rows 5 to 24, and no more.
  範囲 box = 外接(ink);
  EXPECT_EQ(box, (範囲{2, 5, 112, 24}));
  int dark = 0;
  for (座標 p : ink)
    dark += 暗い墨(img.at(p.x, p.y));
  // The ink box is 111 columns by 20 rows, so more than 444 pixels, a fifth of it, must be dark.
  EXPECT_GT(dark, 111 * 20 / 5);
}

// Reads n bytes as a little-endian number, last byte first: 20 00 in hex gives 32. A position past
// the end makes at() throw, which fails the test.
unsigned 読む(const std::vector<unsigned char>& b, size_t at, int n) {
  unsigned v = 0;
  for (int i = n - 1; i >= 0; i--)
    v = (v << 8) | b.at(at + i);
  return v;
}

// Decodes the single 4-bit image of the icon file into colours.
std::vector<Rgb画素> アイコン画素(const std::vector<unsigned char>& ico, int* w, int* h) {
  std::vector<Rgb画素> out;
  // The file header takes 6 bytes and the single entry 16, hence 22. Anything but one icon image
  // returns an empty list, leaving w and h untouched.
  if (ico.size() < 22 || 読む(ico, 2, 2) != 1 || 読む(ico, 4, 2) != 1) return out;
  // The entry's last field holds the offset of the bitmap header. The height there counts the
  // colour image and its mask together, so 64 means 32 rows.
  size_t at = 読む(ico, 18, 4);
  *w = static_cast<int>(読む(ico, at + 4, 4));
  *h = static_cast<int>(読む(ico, at + 8, 4)) / 2;
  if (読む(ico, at + 14, 2) != 4) return out;
  size_t palette = at + 40, pixels = palette + 16 * 4;
  // Rows are padded to 4 bytes: 32 pixels take 128 bits, giving 16 bytes.
  size_t stride = (*w * 4 + 31) / 32 * 4;
  for (int y = 0; y < *h; y++) {
    for (int x = 0; x < *w; x++) {
      // Rows are stored bottom-up, so y = 0 reads the last one. Each byte holds two pixels, the
      // left one in the high half.
      unsigned byte = ico.at(pixels + (*h - 1 - y) * stride + x / 2);
      unsigned i = x % 2 ? byte & 15 : byte >> 4;
      size_t p = palette + i * 4;
      // Palette entries are stored blue, green, red, so they are read backwards.
      out.push_back({ico.at(p + 2), ico.at(p + 1), ico.at(p)});
    }
  }
  return out;
}

TEST(Icon, IsAYellowPieceBearingKingOnBlue) {
  埋込データ d = 埋込_アイコンICO();
  std::vector<unsigned char> ico(d.data, d.data + d.size);
  int w = 0, h = 0;
  std::vector<Rgb画素> px = アイコン画素(ico, &w, &h);
  ASSERT_EQ(w, 32);
  ASSERT_EQ(h, 32);
  ASSERT_EQ(px.size(), 32u * 32u);
  // Byte 8 is the entry's colour count, 2 bytes into the entry that follows the 6-byte header.
  EXPECT_EQ(ico.at(6 + 2), 16) << "16 colours";
  const Rgb画素 blue{0, 0, 255}, yellow{255, 255, 0}, black{0, 0, 0};
  int counts[3] = {};
  for (Rgb画素 c : px) {
    EXPECT_TRUE(c == blue || c == yellow || c == black);
    counts[0] += c == blue;
    counts[1] += c == yellow;
    counts[2] += c == black;
  }
  EXPECT_GT(counts[1], 32 * 32 / 2) << "the piece fills the icon";
  EXPECT_GT(counts[2], 60) << "thick strokes";
  EXPECT_EQ(px[0], blue);
  EXPECT_EQ(px[31], blue);
  EXPECT_EQ(px[16], yellow) << "the point is at the top";
  EXPECT_EQ(px[31 * 32 + 16], yellow);
  // 王: three bars crossing a column left of the centre, joined by a long upright.
  int bars = 0, upright = 0;
  for (int y = 0; y < 32; y++) {
    // Counts where a black run starts in column 10, so a bar several rows thick counts once.
    bars += px[y * 32 + 10] == black && (y == 0 || !(px[(y - 1) * 32 + 10] == black));
    upright += px[y * 32 + 16] == black;
  }
  EXPECT_EQ(bars, 3);
  EXPECT_GE(upright, 14);
}

TEST(Icon, ThePngIsThirtyTwoSquare) {
  埋込データ d = 埋込_アイコンPNG();
  std::vector<unsigned char> png(d.data, d.data + d.size);
  // The signature and the complete IHDR chunk take 33 bytes, so the fixed positions read below lie
  // within the data.
  ASSERT_GT(png.size(), 33u);
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  // The chunk's type follows the 8-byte signature and a 4-byte length; width and height come next,
  // at 16 and 20, high byte first.
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  auto be32 = [&](size_t at) {
    return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
  };
  EXPECT_EQ(be32(16), 32);
  EXPECT_EQ(be32(20), 32);
}

// The set-up's pictures at the sizes its wizard shows unscaled, each
// holding the banner as the game has it, on the green field.
TEST(SetupPictures, AreTheWizardAndHeaderSizesWithTheBanner) {
  const Rgb画像 banner = 絵(pic::RABERU);
  struct Case {
    const char* file;
    int width, height, banner_x, banner_y;
  } cases[] = {{"setup/wizard.bmp", 164, 314, 24, 24}, {"setup/header.bmp", 150, 57, 17, 13}};
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = 資産ファイル(c.file);
    Rgb画像 img;
    ASSERT_TRUE(bmp_読込(bytes.data(), bytes.size(), &img)) << c.file;
    EXPECT_EQ(img.幅, c.width) << c.file;
    EXPECT_EQ(img.高さ, c.height) << c.file;
    EXPECT_TRUE(草の色(img.at(0, 0)) && 草の色(img.at(c.width - 1, c.height - 1))) << c.file;
    // Counted rather than checked one by one, so a shifted banner gives one failure per file
    // instead of thousands.
    int differ = 0;
    for (int y = 0; y < banner.高さ; y++) {
      for (int x = 0; x < banner.幅; x++)
        differ += !(img.at(c.banner_x + x, c.banner_y + y) == banner.at(x, y));
    }
    EXPECT_EQ(differ, 0) << c.file;
  }
}

TEST(SetupPictures, TheIconIsTheWindowIconWithAGreenArrow) {
  埋込データ d = 埋込_アイコンICO();
  int w = 0, h = 0, sw = 0, sh = 0;
  std::vector<Rgb画素> window = アイコン画素(std::vector<unsigned char>(d.data, d.data + d.size), &w, &h);
  std::vector<Rgb画素> setup = アイコン画素(資産ファイル("setup/setup.ico"), &sw, &sh);
  ASSERT_EQ(sw, 32);
  ASSERT_EQ(sh, 32);
  // Equal sizes, together with the 32 x 32 checks, keep the shared index y * 32 + x valid in both
  // lists.
  ASSERT_EQ(setup.size(), window.size());
  const Rgb画素 lime{0, 255, 0}, black{0, 0, 0};
  int green = 0;
  for (int y = 0; y < 32; y++) {
    for (int x = 0; x < 32; x++) {
      const Rgb画素 c = setup[y * 32 + x];
      green += c == lime;
      // The arrow and its edge keep to the lower right quarter.
      if (x < 16 || y < 13) EXPECT_EQ(c, window[y * 32 + x]) << x << "," << y;
      else EXPECT_TRUE(c == window[y * 32 + x] || c == lime || c == black) << x << "," << y;
    }
  }
  EXPECT_GT(green, 60);
}

}  // namespace
