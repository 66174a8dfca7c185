#include "picture_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/embedded.h"

std::vector<unsigned char> 資産ファイル(const std::string& relative) {
  // The names are UTF-8 (the sounds' are Japanese): as a u8 path they open
  // on Windows too, where a narrow name would go through the ANSI code page.
  const std::string name = std::string(KOMAYUKI_ASSETS_DIR) + "/" + relative;
  std::ifstream f(std::filesystem::path(std::u8string(name.begin(), name.end())), std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

Rgb画像 絵(pic::Id id) {
  埋込データ d = 埋込_絵(pic::file_stem(id));
  Rgb画像 img;
  bmp_読込(d.data, d.size, &img);
  return img;
}

Rgb画像 背景の絵() {
  埋込データ d = 埋込_背景();
  Rgb画像 img;
  bmp_読込(d.data, d.size, &img);
  return img;
}

namespace {

int 含む(const std::vector<Rgb画素>& set, Rgb画素 c) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

}  // namespace

int 木の色(Rgb画素 c) {
  static const std::vector<Rgb画素> set = {{223, 204, 113}, {206, 187, 96}, {238, 219, 128},
                                           {191, 172, 79},  {175, 156, 63}, {126, 110, 32}};
  return 含む(set, c);
}

int 草の色(Rgb画素 c) {
  static const std::vector<Rgb画素> set = {{48, 190, 132}, {48, 192, 140}, {45, 179, 121},
                                           {51, 203, 145}, {42, 166, 106}, {29, 113, 47}};
  return 含む(set, c);
}

int 墨の色(Rgb画素 c) {
  // (255k, 255k, 128k) for a remaining share k of the face, within rounding.
  return c.r == c.g && std::abs(c.b * 255 - c.r * 128) <= 255;
}

int 暗い墨(Rgb画素 c) {
  return 墨の色(c) && c.r < 128;
}

std::vector<座標> 違い(const Rgb画像& a, const Rgb画像& b) {
  std::vector<座標> out;
  for (int y = 0; y < a.高さ && y < b.高さ; y++) {
    for (int x = 0; x < a.幅 && x < b.幅; x++) {
      if (!(a.at(x, y) == b.at(x, y))) out.push_back({x, y});
    }
  }
  return out;
}

範囲 外接(const std::vector<座標>& p) {
  範囲 r{1 << 30, 1 << 30, -1, -1};
  for (座標 q : p) {
    r.左 = std::min(r.左, q.x);
    r.上 = std::min(r.上, q.y);
    r.右 = std::max(r.右, q.x);
    r.下 = std::max(r.下, q.y);
  }
  return r;
}
