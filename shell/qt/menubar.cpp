/*
 * Turns the flat menu table into nested Qt menus, recursing from parent 0 and filing each item's
 * action under its id.
 */
#include "shell/qt/menubar.h"

#include <QMenu>

namespace {

// Adds the items of one parent, in their order, and those below them.
void add_items(QMenuBar& bar, QMenu* menu, int parent, QAction* actions[]) {
  // Scans the whole table for each place, so siblings follow 順 wherever their rows stand; a place
  // without an item adds nothing.
  for (int place = 1; place <= メニュー項目数; ++place) {
    for (const メニュー項目& item : メニュー表) {
      if (item.親 != parent || item.順 != place) continue;
      const QString caption = QString::fromUtf8(item.表題);
      if (item.下位あり) {
        QMenu* sub = menu != nullptr ? menu->addMenu(caption) : bar.addMenu(caption);
        actions[item.項目] = sub->menuAction();
        add_items(bar, sub, item.項目, actions);
      } else {
        actions[item.項目] = menu != nullptr ? menu->addAction(caption) : bar.addAction(caption);
      }
    }
  }
}

}  // namespace

void build_menu(QMenuBar& bar, QAction* actions[メニュー項目数 + 1]) {
  add_items(bar, nullptr, 0, actions);
}
