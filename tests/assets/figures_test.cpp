// The six poses of the figure: one orange silhouette on the green field.
#include <gtest/gtest.h>

#include "picture_files.h"

namespace {

const pic::Id kPoses[] = {pic::WIN, pic::LOSE, pic::VIC, pic::CHUI, pic::OH, pic::GATTU};

// The silhouette as flags, and its extent.
struct 影 {
  std::vector<int> on;
  範囲 box;
  int at(int x, int y) const { return on[y * 67 + x]; }
};

影 影絵(pic::Id id) {
  Rgb画像 img = 絵(id);
  影 s;
  std::vector<座標> pts;
  for (int y = 0; y < img.高さ; y++) {
    for (int x = 0; x < img.幅; x++) {
      int o = img.at(x, y) == 橙色;
      s.on.push_back(o);
      if (o) pts.push_back({x, y});
    }
  }
  s.box = 外接(pts);
  return s;
}

// The number of 4-connected pieces the silhouette falls into.
int 塊の数(const 影& s) {
  std::vector<int> seen(s.on.size(), 0);
  int parts = 0;
  for (size_t start = 0; start < s.on.size(); start++) {
    if (!s.on[start] || seen[start]) continue;
    parts++;
    std::vector<size_t> stack = {start};
    seen[start] = 1;
    while (!stack.empty()) {
      size_t i = stack.back();
      stack.pop_back();
      int x = static_cast<int>(i % 67), y = static_cast<int>(i / 67);
      const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& e : d) {
        int nx = x + e[0], ny = y + e[1];
        if (nx < 0 || ny < 0 || nx >= 67 || ny >= 110) continue;
        size_t j = static_cast<size_t>(ny * 67 + nx);
        if (s.on[j] && !seen[j]) seen[j] = 1, stack.push_back(j);
      }
    }
  }
  return parts;
}

TEST(Figures, AreOneOrangeSilhouetteOnTheFieldStandingOnTheBottomEdge) {
  for (pic::Id id : kPoses) {
    Rgb画像 img = 絵(id);
    ASSERT_EQ(img.画素.size(), 67u * 110u) << pic::name(id);
    int orange = 0;
    for (Rgb画素 c : img.画素) {
      EXPECT_TRUE(c == 橙色 || 草の色(c))
          << pic::name(id) << " " << int(c.r) << "," << int(c.g) << "," << int(c.b);
      orange += c == 橙色;
    }
    影 s = 影絵(id);
    EXPECT_EQ(塊の数(s), 1) << pic::name(id);
    EXPECT_EQ(s.box.下, 109) << pic::name(id);
    EXPECT_GT(orange, 67 * 110 / 8) << pic::name(id);
  }
}

// Where the silhouette starts: near the top, a third of the way down when
// bent, a sixth when relaxed.
TEST(Figures, StartAtTheHeightTheirPoseGives) {
  struct Case {
    pic::Id id;
    int top_min, top_max;
  };
  const Case cases[] = {{pic::WIN, 0, 8},    {pic::VIC, 0, 8},    {pic::CHUI, 0, 8},
                        {pic::GATTU, 0, 10}, {pic::LOSE, 33, 40}, {pic::OH, 15, 22}};
  for (const Case& c : cases) {
    影 s = 影絵(c.id);
    EXPECT_GE(s.box.上, c.top_min) << pic::name(c.id);
    EXPECT_LE(s.box.上, c.top_max) << pic::name(c.id);
  }
}

int 範囲内(const 影& s, 範囲 r) {
  int n = 0;
  for (int y = r.上; y <= r.下; y++) {
    for (int x = r.左; x <= r.右; x++)
      n += s.at(x, y);
  }
  return n;
}

TEST(Figures, ShowTheirGestures) {
  // CHUI points with its arm right to the picture's left edge, at arm's height.
  影 chui = 影絵(pic::CHUI);
  EXPECT_EQ(chui.box.左, 0);
  EXPECT_GT(範囲内(chui, {0, 15, 8, 40}), 0);
  EXPECT_EQ(範囲内(chui, {0, 60, 8, 109}), 0);

  // VIC holds both fists up beside the head, above the shoulders.
  影 vic = 影絵(pic::VIC);
  EXPECT_GT(範囲内(vic, {0, 0, 22, 16}), 15);
  EXPECT_GT(範囲内(vic, {45, 0, 66, 16}), 15);

  // GATTU's fists stand at shoulder height out at the sides, nothing above the head.
  影 gattu = 影絵(pic::GATTU);
  EXPECT_GT(範囲内(gattu, {0, 22, 12, 34}), 15);
  EXPECT_GT(範囲内(gattu, {55, 22, 66, 34}), 15);
  EXPECT_EQ(範囲内(gattu, {0, 0, 20, 18}) + 範囲内(gattu, {47, 0, 66, 18}), 0);

  // WIN's hands rest on the hips: green shows between each arm and the body,
  // and nothing reaches above the shoulders at the sides.
  影 win = 影絵(pic::WIN);
  EXPECT_EQ(範囲内(win, {0, 0, 22, 20}) + 範囲内(win, {45, 0, 66, 20}), 0);
  int gaps = 0;
  for (int y = 32; y <= 44; y++) {
    int runs = 0;
    for (int x = 0; x < 67; x++)
      runs += win.at(x, y) && (x == 0 || !win.at(x - 1, y));
    gaps += runs >= 3;
  }
  EXPECT_GE(gaps, 5);

  // LOSE leans to the viewer's left: more of it lies left of the centre.
  影 lose = 影絵(pic::LOSE);
  EXPECT_GT(範囲内(lose, {0, 36, 32, 64}), 2 * 範囲内(lose, {34, 36, 66, 64}));
}

TEST(Figures, AreSixDifferentPoses) {
  for (pic::Id a : kPoses) {
    for (pic::Id b : kPoses) {
      if (a < b) {
        EXPECT_GT(違い(絵(a), 絵(b)).size(), 300u) << pic::name(a) << " " << pic::name(b);
      }
    }
  }
}

}  // namespace
