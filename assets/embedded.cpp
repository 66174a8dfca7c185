#include "assets/embedded.h"

#include <cstring>

#include "assets/embedded_table.h"

namespace {

埋込データ 探す(const char* name) {
  for (int i = 0; i < 埋込表_件数; i++) {
    if (std::strcmp(埋込表[i].name, name) == 0) return {埋込表[i].data, 埋込表[i].size};
  }
  return {nullptr, 0};
}

}  // namespace

埋込データ 埋込_絵(const char* 名前) {
  if (名前 == nullptr || 名前[0] == '\0') return {nullptr, 0};
  return 探す(名前);
}

埋込データ 埋込_背景() {
  return 探す("background");
}
埋込データ 埋込_アイコンPNG() {
  return 探す("icon.png");
}
埋込データ 埋込_アイコンICO() {
  return 探す("icon.ico");
}
