// The six sounds of the game, synthesised from a few oscillators.
#pragma once

#include <vector>

constexpr int 標本化周波数 = 22050;

// Samples in -1 .. 1, not yet normalised. 名前 is one of the six sound
// names ("駒打音", "その他", "禁止", "オオォ", "残念", "ポーズ"); any other
// name gives no samples.
std::vector<double> 合成(const char* 名前);

// Scales to a peak of 0.9 and fades the ends in and out over the given
// milliseconds, so that the sound starts and ends at silence.
void 仕上げ(std::vector<double>* s, double 入りms, double 抜けms);

// 16-bit samples of a finished sound, rounded and clamped.
std::vector<short> 量子化(const std::vector<double>& s);
