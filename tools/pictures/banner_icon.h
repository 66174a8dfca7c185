// The title banner, the window's background picture and the window icon.
#pragma once

#include <QFont>
#include <QImage>

// RABERU, 115 x 31: "KOMAYUKI" in black serif lettering on light yellow.
QImage 題字(const QFont& 書体);

// The window's own 39 x 47 green field, a variant of the background tile.
QImage 背景の絵();

// The 32 x 32 icon: a yellow piece bearing 王 on blue, in palette colours only.
QImage アイコン();
