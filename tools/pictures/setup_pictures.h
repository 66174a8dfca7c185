// The Windows set-up's own pictures: its wizard and header pictures and
// its icon, drawn from the game's pictures.
#pragma once

#include <QImage>

// The welcome and finish pages' 164 x 314 picture: the banner, the king
// twice its size and six more pieces on the green field.
QImage 導入画面の絵(const QImage& 題字, const QImage& 王, const QImage (&駒)[6]);

// The other pages' 150 x 57 header picture: the banner on the green field.
QImage 見出しの絵(const QImage& 題字);

// The set-up's 32 x 32 icon: the window icon with a green arrow pointing
// down into it, in the classic 16 colours.
QImage 導入アイコン(const QImage& アイコン);
