// The menu bar built from the shell's menu table.
#pragma once

#include <QAction>
#include <QMenuBar>

#include "shell/menu.h"

// Adds every item of メニュー表 to the bar in its order. actions[id] is the
// item's action (for a submenu, its menu's action). Top-level items
// without a submenu are actions on the bar itself, so a click on the bar
// runs them.
void build_menu(QMenuBar& bar, QAction* actions[メニュー項目数 + 1]);
