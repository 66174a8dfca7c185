// Expected recorded lines for whole-numbered cells, written from the board's
// known corners: cell (1, 1) starts at (460, 430), a cell is 560 x 680.
#pragma once

#include <string>
#include <vector>

#include "tests/support/recording_platform.h"

inline const std::string 緑 = "0,128,0";
inline const std::string 赤 = "255,0,0";
inline const std::string 白 = "255,255,255";
inline const std::string 黒 = "0,0,0";

inline std::string 点(int c, int r) {
  return std::to_string(460 + 560 * (c - 1)) + " " + std::to_string(430 + 680 * (r - 1));
}

inline std::string 絵行(const std::string& 名, int c, int r) {
  return "paint " + 名 + " " + 点(c, r);
}

inline std::string 枠行(int c, int r, const std::string& 色) {
  return "box " + 点(c, r) + " " + 点(c + 1, r + 1) + " " + 色;
}

// The recorded lines cut into frames, each ending at a refresh (the
// refresh itself left out); drawing after the last refresh, if any, makes a
// last frame of its own.
inline std::vector<std::vector<std::string>> 区切り(const RecordingPlatform& 画面) {
  std::vector<std::vector<std::string>> 全部;
  std::vector<std::string> 今;
  for (const std::string& 行 : 画面.lines()) {
    if (行 == "refresh") {
      全部.push_back(今);
      今.clear();
    } else {
      今.push_back(行);
    }
  }
  if (!今.empty()) 全部.push_back(今);
  return 全部;
}
