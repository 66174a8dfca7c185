// The eight piece pictures and the two fade frames, drawn on the wood.
#pragma once

#include <QFont>
#include <QImage>

#include "shell/pictures.h"

// The piece picture of one of SITA_OU ... SITA_HU, 38 x 46, on 木目().
QImage 駒の絵(pic::Id id, const QFont& 書体);

// The fade frames KIE1 and KIE2, 33 x 41, on the top-left of 木目().
QImage 消え駒1();
QImage 消え駒2();
