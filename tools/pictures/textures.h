// The two grounds every picture is drawn on: the wood and the green field.
#pragma once

#include <QImage>

// A deterministic hash of a few integers, spread over 0 .. 2^32 - 1.
unsigned 混ぜる(unsigned a, unsigned b = 0, unsigned c = 0);

// The wood of the empty board cell, 38 x 46, with its vertical grain.
QImage 木目();

// The green field with its woven texture, any size. 変種 0 is the
// background tile's pattern; another value shifts the weave and its streaks.
QImage 草地(int 幅, int 高さ, int 変種);
