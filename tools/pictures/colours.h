// The colours the picture set is drawn in.
#pragma once

#include <QRgb>

namespace 色 {

// Wood, lightest to darkest, and the dark brown of the grain marks.
constexpr QRgb 木_明 = 0xFFEEDB80;  // 238, 219, 128
constexpr QRgb 木_地 = 0xFFDFCC71;  // 223, 204, 113
constexpr QRgb 木_中 = 0xFFCEBB60;  // 206, 187, 96
constexpr QRgb 木_暗 = 0xFFBFAC4F;  // 191, 172, 79
constexpr QRgb 木_濃 = 0xFFAF9C3F;  // 175, 156, 63
constexpr QRgb 木_節 = 0xFF7E6E20;  // 126, 110, 32

// The sea-green field.
constexpr QRgb 草_地 = 0xFF30BE84;  // 48, 190, 132
constexpr QRgb 草_明 = 0xFF30C08C;  // 48, 192, 140
constexpr QRgb 草_光 = 0xFF33CB91;  // 51, 203, 145
constexpr QRgb 草_陰 = 0xFF2DB379;  // 45, 179, 121
constexpr QRgb 草_筋 = 0xFF2AA66A;  // 42, 166, 106
constexpr QRgb 草_濃 = 0xFF1D712F;  // 29, 113, 47

constexpr QRgb 駒面 = 0xFFFFFF80;  // 255, 255, 128: piece faces, sparkle, banner
constexpr QRgb 橙 = 0xFFFF8040;    // 255, 128, 64: piece edges, figures, banner edge
constexpr QRgb 墨 = 0xFF000000;

// The icon's two colours besides black.
constexpr QRgb 黄 = 0xFFFFFF00;
constexpr QRgb 青 = 0xFF0000FF;

}  // namespace 色
