// The contact sheet: every picture at 4x with its name, and one board at 1:1.
#pragma once

#include <QFont>
#include <QImage>
#include <vector>

struct 見本 {
  QString 名前;
  QImage 絵;
};

// 絵 holds the game's pictures in pic::Id order; 他 the window's own pictures.
// 和文 is the font of the board's labels, 欧文 that of the names.
QImage 一覧表(const std::vector<QImage>& 絵, const std::vector<見本>& 他, const QFont& 和文,
              const QFont& 欧文);
