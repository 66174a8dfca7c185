/*
 * Looks a colour up in a fixed table; the range check comes first, so index 16 returns black
 * instead of reading past the last entry.
 */
#include "view/palette.h"

namespace {

// The classic 16 colours, by index.
constexpr Rgb kPalette[16] = {
    {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
    {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
};

}  // namespace

Rgb パレット(int 色) {
  if (色 < 0 || 色 > 15) return Rgb{0, 0, 0};
  return kPalette[色];
}
