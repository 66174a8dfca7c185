// The six poses of the orange figure, 67 x 110, on the green field.
#pragma once

#include <QImage>

#include "shell/pictures.h"

// WIN, LOSE, VIC, CHUI, OH or GATTU; the bare field for any other id.
QImage 人物の絵(pic::Id id);
