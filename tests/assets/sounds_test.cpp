// The six sound files: their format, length, loudness, fades and character.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "picture_files.h"

namespace {

struct Wav {
  int ok = 0;
  int format = 0, channels = 0, rate = 0, bits = 0, block_align = 0, byte_rate = 0;
  std::vector<double> s;  // samples scaled to -1 .. 1
  double seconds() const { return rate ? static_cast<double>(s.size()) / rate : 0; }
};

unsigned 読む(const std::vector<unsigned char>& b, size_t at, int n) {
  unsigned v = 0;
  for (int i = n - 1; i >= 0; i--)
    v = (v << 8) | b[at + i];
  return v;
}

// Walks the RIFF chunks for "fmt " and "data".
Wav 読込(const std::vector<unsigned char>& b) {
  Wav w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return w;
  int have_fmt = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.begin() + at, b.begin() + at + 4);
    size_t size = 読む(b, at + 4, 4), body = at + 8;
    if (body + size > b.size()) return Wav{};
    if (id == "fmt " && size >= 16) {
      w.format = 読む(b, body, 2);
      w.channels = 読む(b, body + 2, 2);
      w.rate = 読む(b, body + 4, 4);
      w.byte_rate = 読む(b, body + 8, 4);
      w.block_align = 読む(b, body + 12, 2);
      w.bits = 読む(b, body + 14, 2);
      have_fmt = 1;
    }
    if (id == "data" && have_fmt && w.bits == 16) {
      for (size_t i = 0; i + 1 < size; i += 2) {
        w.s.push_back(static_cast<short>(読む(b, body + i, 2)) / 32768.0);
      }
      w.ok = 1;
    }
    at = body + size + (size & 1);
  }
  return w;
}

Wav 音(const char* name) {
  return 読込(資産ファイル(std::string("sounds/") + name + ".wav"));
}

const char* const kNames[] = {"駒打音", "その他", "禁止", "オオォ", "残念", "ポーズ"};

double 実効値(const Wav& w, double from, double to) {
  size_t a = static_cast<size_t>(from * w.rate), b = std::min(w.s.size(), size_t(to * w.rate));
  double sum = 0;
  for (size_t i = a; i < b; i++)
    sum += w.s[i] * w.s[i];
  return b > a ? std::sqrt(sum / (b - a)) : 0;
}

// The pitch of a 40 ms window at time t, within lo_hz .. hi_hz: the lag at
// which the window best matches itself.
double 音高(const Wav& w, double t, double lo_hz, double hi_hz) {
  const int n = w.rate / 25;
  size_t a = static_cast<size_t>(t * w.rate);
  int shortest = static_cast<int>(w.rate / hi_hz), longest = static_cast<int>(w.rate / lo_hz);
  if (a + n + longest > w.s.size()) return 0;
  double best = -2;
  int best_lag = 0;
  for (int lag = shortest; lag <= longest; lag++) {
    double xy = 0, xx = 0, yy = 0;
    for (int i = 0; i < n; i++) {
      xy += w.s[a + i] * w.s[a + i + lag];
      xx += w.s[a + i] * w.s[a + i];
      yy += w.s[a + i + lag] * w.s[a + i + lag];
    }
    double r = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    if (r > best) best = r, best_lag = lag;
  }
  return best_lag ? static_cast<double>(w.rate) / best_lag : 0;
}

// The strongest frequency of a 40 ms window at time t, in 5 Hz steps up to 5 kHz.
double 主な周波数(const Wav& w, double t) {
  const int n = w.rate / 25;
  size_t a = static_cast<size_t>(t * w.rate);
  if (a + n > w.s.size()) return 0;
  double best = 0, best_f = 0;
  for (double f = 50; f <= 5000; f += 5) {
    double re = 0, im = 0;
    for (int i = 0; i < n; i++) {
      double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
      re += hann * w.s[a + i] * std::cos(2 * std::numbers::pi * f * i / w.rate);
      im += hann * w.s[a + i] * std::sin(2 * std::numbers::pi * f * i / w.rate);
    }
    if (re * re + im * im > best) best = re * re + im * im, best_f = f;
  }
  return best_f;
}

TEST(Sounds, AreShortSixteenBitMonoPcm) {
  for (const char* name : kNames) {
    Wav w = 音(name);
    ASSERT_EQ(w.ok, 1) << name;
    EXPECT_EQ(w.format, 1) << name;
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_EQ(w.bits, 16) << name;
    EXPECT_GE(w.rate, 8000) << name;
    EXPECT_EQ(w.block_align, 2) << name;
    EXPECT_EQ(w.byte_rate, 2 * w.rate) << name;
    EXPECT_GE(w.seconds(), 0.1) << name;
    EXPECT_LE(w.seconds(), 1.0) << name;
  }
}

TEST(Sounds, AreNormalisedAndFadeInAndOutWithoutClicks) {
  for (const char* name : kNames) {
    Wav w = 音(name);
    ASSERT_GT(w.s.size(), 100u) << name;
    double peak = 0;
    for (double v : w.s)
      peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.8) << name;
    EXPECT_LT(peak, 0.99) << name << " clips";
    EXPECT_LT(std::fabs(w.s.front()), 0.01) << name;
    EXPECT_LT(std::fabs(w.s.back()), 0.01) << name;
    // The last 2 ms are far quieter than the sound itself.
    EXPECT_LT(実効値(w, w.seconds() - 0.002, w.seconds()), 0.05 * peak) << name;
  }
}

// What each name promises, judged from the pitch and loudness over time.
TEST(Sounds, EachSoundsLikeItsName) {
  // The clack is short and its energy is at the start.
  Wav clack = 音("駒打音");
  EXPECT_LT(clack.seconds(), 0.3);
  EXPECT_GT(実効値(clack, 0, 0.04), 4 * 実効値(clack, 0.08, clack.seconds()));

  // The chime: a high tone, then a lower one.
  Wav chime = 音("その他");
  double first = 主な周波数(chime, 0.05), second = 主な周波数(chime, 0.5);
  EXPECT_GT(second, 700);
  EXPECT_GT(first, second * 1.1);

  // The buzz is low and steady.
  Wav buzz = 音("禁止");
  EXPECT_LT(音高(buzz, 0.1, 50, 1000), 200);
  EXPECT_NEAR(実効値(buzz, 0.05, 0.15), 実効値(buzz, 0.2, 0.3), 0.1);

  // A voice: its pitch in the range of a voice, its strongest partials
  // (the vowel's formants) well above it.
  Wav ooh = 音("オオォ");
  double start = 音高(ooh, 0.05, 80, 450), top = 音高(ooh, 0.3, 80, 450);
  double end = 音高(ooh, ooh.seconds() - 0.15, 80, 450);
  EXPECT_GT(top, start * 1.2) << "ooh rises";
  EXPECT_GT(top, end * 1.2) << "then falls";
  EXPECT_GT(主な周波数(ooh, 0.3), top * 1.4);

  // "Aww": a voice whose second note is lower than the first.
  Wav aww = 音("残念");
  EXPECT_GT(音高(aww, 0.1, 80, 450), 音高(aww, 0.5, 80, 450) * 1.15);
  EXPECT_GT(主な周波数(aww, 0.1), 音高(aww, 0.1, 80, 450) * 1.4);

  // The fanfare climbs: its last note is the highest, and it is bright.
  Wav fanfare = 音("ポーズ");
  EXPECT_GT(音高(fanfare, 0.6, 300, 1400), 音高(fanfare, 0.03, 300, 1400) * 1.5);
}

}  // namespace
