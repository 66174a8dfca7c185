// komayuki-pictures <assets folder>: draws the whole picture set and writes
// pictures/*.bmp, pictures/icon.ico, pictures/icon.png, pictures/icon64.png
// and preview.png, and the Windows set-up's setup/wizard.bmp,
// setup/header.bmp and setup/setup.ico.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>
#include <vector>

#include "banner_icon.h"
#include "cells.h"
#include "figures.h"
#include "files.h"
#include "pieces.h"
#include "preview.h"
#include "setup_pictures.h"
#include "shell/pictures.h"
#include "textures.h"

namespace {

// The first of the Debian font files that loads, as a font; the given
// family (resolved by fontconfig) when none does.
QFont 書体を探す(const std::vector<const char*>& 候補, const char* 代わり) {
  // The order of the list is the order of preference. A file that loads but yields no family is
  // passed over like one that does not load.
  for (const char* path : 候補) {
    int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) continue;
    QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) return QFont(families.first());
  }
  std::fprintf(stderr, "komayuki-pictures: no font file found, using \"%s\"\n", 代わり);
  return QFont(代わり);
}

// Picks the drawing routine for an id. The ids without a case of their own go to 駒の絵, which
// answers with the bare wood when its table lacks the id.
QImage 描く(pic::Id id, const QFont& 和文, const QFont& 題字体) {
  switch (id) {
    case pic::KARA_MASU_0:
      return 木目();
    case pic::KARA_MASU_1:
    case pic::KARA_MASU_2:
    case pic::KARA_MASU_3:
    case pic::KARA_MASU_4:
      // The distance from KARA_MASU_0 is the stage number, 1 to 4, so these five ids must stay
      // consecutive and in order.
      return 消え桝(id - pic::KARA_MASU_0);
    case pic::KIE1:
      return 消え駒1();
    case pic::KIE2:
      return 消え駒2();
    case pic::RABERU:
      return 題字(題字体);
    case pic::WIN:
    case pic::LOSE:
    case pic::VIC:
    case pic::CHUI:
    case pic::OH:
    case pic::GATTU:
      return 人物の絵(id);
    default:
      return 駒の絵(id, 和文);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Qt needs the application object before fonts can be loaded or text drawn. It also takes its
  // own options, such as -platform, out of argc, so the count below sees only what is left.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: komayuki-pictures <assets folder>\n");
    return 2;
  }
  QDir dir(QString::fromLocal8Bit(argv[1]));
  // mkpath also succeeds when the folder is already there, so the program can be run again over
  // its earlier output.
  if (!dir.mkpath("pictures") || !dir.mkpath("setup")) {
    std::fprintf(stderr, "komayuki-pictures: cannot create %s/pictures or %s/setup\n", argv[1], argv[1]);
    return 1;
  }
  QFont 和文 = 書体を探す({"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
                           "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf"},
                          "IPAMincho");
  QFont 和文P = 書体を探す({"/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"}, "IPAPMincho");
  QFont 題字体 = 書体を探す({"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Bold.otf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"},
                            "serif");
  QFont 欧文 = 書体を探す({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "sans");

  // Each writer's result is and-ed in: one failure keeps this at 0 while the remaining files are
  // still attempted.
  int ok = 1;
  std::vector<QImage> 絵;
  // Pictures are added in id order, so 絵 can be indexed by pic::Id below and in 一覧表.
  for (int i = 0; i < pic::COUNT; i++) {
    pic::Id id = static_cast<pic::Id>(i);
    絵.push_back(描く(id, 和文, 題字体));
    ok &= bmp_書く(絵.back(), dir.filePath(QString("pictures/%1.bmp").arg(pic::file_stem(id))));
  }
  QImage 背景 = 背景の絵();
  QImage 印 = アイコン();
  ok &= bmp_書く(背景, dir.filePath("pictures/background.bmp"));
  ok &= ico_書く(印, dir.filePath("pictures/icon.ico"));
  ok &= png_書く(印, dir.filePath("pictures/icon.png"));
  // The desktop's larger icon: every pixel doubled, so it stays as crisp.
  ok &= png_書く(印.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation),
                 dir.filePath("pictures/icon64.png"));
  // 導入画面の絵 takes an array of exactly six and lays it out in two rows of three: rook, bishop and
  // gold above, silver, knight and lance below.
  const QImage 駒[6] = {絵[pic::SITA_SYA], 絵[pic::SITA_KAKU], 絵[pic::SITA_KIN],
                       絵[pic::SITA_GIN], 絵[pic::SITA_KEI], 絵[pic::SITA_KYOU]};
  ok &= bmp_書く(導入画面の絵(絵[pic::RABERU], 絵[pic::SITA_OU], 駒), dir.filePath("setup/wizard.bmp"));
  ok &= bmp_書く(見出しの絵(絵[pic::RABERU]), dir.filePath("setup/header.bmp"));
  // The arrow adds only pure green and black, both in the 16-colour palette, so ico_書く still
  // accepts the picture.
  ok &= ico_書く(導入アイコン(印), dir.filePath("setup/setup.ico"));
  QImage sheet = 一覧表(絵, {{"background", 背景}, {"icon", 印}}, 和文P, 欧文);
  ok &= sheet.save(dir.filePath("preview.png"), "PNG");
  if (!ok) {
    std::fprintf(stderr, "komayuki-pictures: could not write every file under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
