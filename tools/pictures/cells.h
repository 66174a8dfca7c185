// The cell pictures KARA_MASU(1) to KARA_MASU(4): the green field, with the
// motifs of the dissolve between the wooden cell and the field.
#pragma once

#include <QImage>

// 段 1: a large wooden rectangle, 2: a small one, 3: a sparkle, 4: the bare field.
QImage 消え桝(int 段);
