// The classic 16-colour palette and the four colours the game names.
#pragma once

#include "shell/platform.h"

constexpr int 盤色 = 2;     // green: resting outlines, the canvas
constexpr int 終点色 = 12;  // light red: the goal outline
constexpr int 選択色 = 15;  // bright white: the selection, label faces
constexpr int 影色 = 0;     // black: shadows under texts

// RGB of a palette index; an index outside 0 to 15 gives black.
Rgb パレット(int 色);
