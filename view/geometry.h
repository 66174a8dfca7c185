// Where things stand on the screen: the cell mapping and its constants.
#pragma once

// Twips of the left edge of column 0 and the top edge of row 0, and the
// size of one cell.
constexpr double 原点X = -100;
constexpr double 原点Y = -250;
constexpr double 桝幅 = 560;
constexpr double 桝高 = 680;

// Screen point (top-left corner) of a cell coordinate, whole or fractional.
inline float 画面X(double 座標X) { return static_cast<float>(原点X + 桝幅 * 座標X); }
inline float 画面Y(double 座標Y) { return static_cast<float>(原点Y + 桝高 * 座標Y); }

// The title banner's top-left corner, in twips.
constexpr float 題名X = 6200;
constexpr float 題名Y = 300;

// The character figure always stands at this cell.
constexpr int 絵X = 12;
constexpr int 絵Y = 3;
