#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double π = 3.14159265358979323846;
constexpr double SR = 標本化周波数;

int 標本数(double 秒) {
  return static_cast<int>(std::lround(秒 * SR));
}

// A fixed-seed noise source, -1 .. 1.
struct 雑音 {
  unsigned long long state = 0x2545F4914F6CDD1DULL;
  double next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 4503599627370496.0 - 1.0;
  }
};

// A piecewise linear curve through (time, value) points, flat beyond its ends.
struct 点 {
  double t, v;
};

double 折れ線(const std::vector<点>& p, double t) {
  if (t <= p.front().t) return p.front().v;
  for (size_t i = 1; i < p.size(); i++) {
    if (t <= p[i].t) {
      double f = (t - p[i - 1].t) / (p[i].t - p[i - 1].t);
      return p[i - 1].v + (p[i].v - p[i - 1].v) * f;
    }
  }
  return p.back().v;
}

// Three formants of a vowel: centre, bandwidth and gain of each.
struct 母音 {
  double F[3], B[3], g[3];
};

double 響き(const 母音& a, const 母音& b, double mix, double f) {
  double sum = 0;
  for (int i = 0; i < 3; i++) {
    double F = a.F[i] + (b.F[i] - a.F[i]) * mix;
    double B = a.B[i] + (b.B[i] - a.B[i]) * mix;
    double g = a.g[i] + (b.g[i] - a.g[i]) * mix;
    double d = (f - F) / (B / 2);
    sum += g / (1 + d * d);
  }
  return sum;
}

// A sung vowel: the harmonics of a gliding, slightly trembling pitch,
// weighted by the vowel's formants, moving from one vowel to another.
void 歌う(std::vector<double>* s, double 開始, double 長さ, const std::vector<点>& 音高,
          const std::vector<点>& 音量, const 母音& 始, const 母音& 終) {
  const int K = 40;
  double phase[K] = {};
  int n0 = 標本数(開始), n = 標本数(長さ);
  if (static_cast<int>(s->size()) < n0 + n) s->resize(n0 + n, 0.0);
  for (int i = 0; i < n; i++) {
    double t = i / SR, mix = t / 長さ;
    double f0 = 折れ線(音高, t) * (1 + 0.012 * std::sin(2 * π * 5.5 * t));
    double v = 0;
    for (int k = 1; k <= K; k++) {
      double f = k * f0;
      phase[k - 1] += 2 * π * f / SR;
      if (f > 5000) continue;
      v += 響き(始, 終, mix, f) / k * std::sin(phase[k - 1]);
    }
    (*s)[n0 + i] += 折れ線(音量, t) * v;
  }
}

// A struck or sounded tone: partials (ratio, gain) of a fundamental, each
// decaying exponentially, with a short attack.
struct 部分音 {
  double 比, 量, 減衰秒;
};

void 鳴らす(std::vector<double>* s, double 開始, double 長さ, double f,
            const std::vector<部分音>& p, double 立上り秒) {
  int n0 = 標本数(開始), n = 標本数(長さ);
  if (static_cast<int>(s->size()) < n0 + n) s->resize(n0 + n, 0.0);
  for (int i = 0; i < n; i++) {
    double t = i / SR, v = 0;
    for (const 部分音& q : p)
      v += q.量 * std::exp(-t / q.減衰秒) * std::sin(2 * π * f * q.比 * t);
    (*s)[n0 + i] += v * std::min(1.0, t / 立上り秒);
  }
}

// The clack of a wooden piece set down: a short burst of noise and the
// fast-dying ring of the wood, with a faint rebound.
std::vector<double> 駒打音() {
  std::vector<double> s(標本数(0.2), 0.0);
  雑音 r;
  const double 打[][2] = {{0.0, 1.0}, {0.048, 0.22}};
  for (const auto& h : 打) {
    int n0 = 標本数(h[0]);
    double prev = 0;
    for (int i = 0; n0 + i < static_cast<int>(s.size()); i++) {
      double t = i / SR, x = r.next();
      s[n0 + i] += h[1] * 0.9 * (x - prev) * std::exp(-t / 0.0025);
      prev = x;
    }
    std::vector<double> ring(s.size() - n0, 0.0);
    鳴らす(&ring, 0, (s.size() - n0) / SR, 1,
           {{1870, 1.0, 0.018},
            {3120, 0.55, 0.011},
            {720, 0.45, 0.03},
            {4650, 0.3, 0.006},
            {190, 0.35, 0.02}},
           0.0004);
    for (size_t i = 0; i < ring.size(); i++)
      s[n0 + i] += h[1] * ring[i];
  }
  return s;
}

// A soft two-tone chime, high then low.
std::vector<double> その他() {
  std::vector<double> s;
  const std::vector<部分音> 鐘 = {
      {1, 1.0, 0.32}, {2, 0.3, 0.16}, {3, 0.1, 0.09}, {4.2, 0.05, 0.05}};
  鳴らす(&s, 0, 0.9, 1318.5, 鐘, 0.005);
  鳴らす(&s, 0.22, 0.68, 1046.5, 鐘, 0.005);
  return s;
}

// A short low buzz with a rough tremble.
std::vector<double> 禁止() {
  std::vector<double> s(標本数(0.36), 0.0);
  const double f = 98;
  for (size_t i = 0; i < s.size(); i++) {
    double t = i / SR, v = 0;
    for (int k = 1; k * f < 3500; k++)
      v += std::sin(2 * π * k * f * t) / k;
    s[i] = v * (1 - 0.3 * (0.5 + 0.5 * std::sin(2 * π * 31 * t)));
  }
  return s;
}

// A voiced "ooh" of surprise whose pitch rises, then falls.
std::vector<double> オオォ() {
  std::vector<double> s;
  const 母音 お = {{450, 800, 2830}, {80, 90, 150}, {1.0, 0.6, 0.12}};
  const 母音 う = {{330, 700, 2300}, {70, 90, 150}, {1.0, 0.45, 0.08}};
  歌う(&s, 0, 0.82, {{0, 165}, {0.32, 265}, {0.55, 225}, {0.82, 145}},
       {{0, 0}, {0.07, 1}, {0.55, 0.9}, {0.82, 0}}, お, う);
  return s;
}

// "Aww": two notes, the second lower and sinking.
std::vector<double> 残念() {
  std::vector<double> s;
  const 母音 あ = {{730, 1090, 2440}, {90, 110, 170}, {1.0, 0.5, 0.2}};
  const 母音 おぉ = {{570, 840, 2410}, {80, 100, 170}, {1.0, 0.45, 0.15}};
  歌う(&s, 0, 0.3, {{0, 392}, {0.3, 385}}, {{0, 0}, {0.04, 1}, {0.24, 0.8}, {0.3, 0}}, あ, あ);
  歌う(&s, 0.28, 0.52, {{0, 330}, {0.15, 322}, {0.52, 262}},
       {{0, 0}, {0.05, 1}, {0.35, 0.75}, {0.52, 0}}, あ, おぉ);
  return s;
}

// A bright fanfare: three quick notes up to a held fourth.
std::vector<double> ポーズ() {
  std::vector<double> s(標本数(0.92), 0.0);
  const double 音[][3] = {
      {0.0, 0.11, 523.25}, {0.12, 0.11, 659.26}, {0.24, 0.11, 783.99}, {0.36, 0.56, 1046.5}};
  for (const auto& m : 音) {
    int n0 = 標本数(m[0]), n = 標本数(m[1]);
    for (int i = 0; i < n && n0 + i < static_cast<int>(s.size()); i++) {
      double t = i / SR, 残り = m[1] - t;
      double env = std::min({1.0, t / 0.008, 残り / 0.03}) * (0.8 + 0.2 * std::exp(-t / 0.05));
      double f = m[2] * (1 + (m[1] > 0.3 ? 0.006 * std::sin(2 * π * 6 * t) : 0));
      double 明るさ = std::min(1.0, t / 0.02);
      double v = 0;
      for (int k = 1; k * f < 9000; k++) {
        double gain = 1 / std::pow(k, 0.8) * (k <= 2 ? 1.0 : 明るさ);
        v += gain * std::sin(2 * π * k * f * t);
      }
      s[n0 + i] += env * v;
    }
  }
  return s;
}

}  // namespace

std::vector<double> 合成(const char* 名前) {
  std::vector<double> s;
  double 入り = 3, 抜け = 20;
  if (std::strcmp(名前, "駒打音") == 0) s = 駒打音(), 入り = 1, 抜け = 15;
  if (std::strcmp(名前, "その他") == 0) s = その他(), 抜け = 60;
  if (std::strcmp(名前, "禁止") == 0) s = 禁止(), 入り = 6, 抜け = 30;
  if (std::strcmp(名前, "オオォ") == 0) s = オオォ();
  if (std::strcmp(名前, "残念") == 0) s = 残念();
  if (std::strcmp(名前, "ポーズ") == 0) s = ポーズ(), 抜け = 40;
  if (!s.empty()) 仕上げ(&s, 入り, 抜け);
  return s;
}

void 仕上げ(std::vector<double>* s, double 入りms, double 抜けms) {
  double peak = 0;
  for (double v : *s)
    peak = std::max(peak, std::fabs(v));
  if (peak == 0) return;
  int n = static_cast<int>(s->size());
  int a = std::max(1, 標本数(入りms / 1000)), b = std::max(1, 標本数(抜けms / 1000));
  for (int i = 0; i < n; i++) {
    double g = 0.9 / peak;
    if (i < a) g *= 0.5 - 0.5 * std::cos(π * i / a);
    if (n - 1 - i < b) g *= 0.5 - 0.5 * std::cos(π * (n - 1 - i) / b);
    (*s)[i] *= g;
  }
}

std::vector<short> 量子化(const std::vector<double>& s) {
  std::vector<short> q(s.size());
  for (size_t i = 0; i < s.size(); i++) {
    double v = std::lround(s[i] * 32767);
    q[i] = static_cast<short>(std::max(-32767.0, std::min(32767.0, v)));
  }
  return q;
}
