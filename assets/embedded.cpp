#include "assets/embedded.h"

#include <cstring>

#include "assets/embedded_table.h"
#include "assets/inflate.h"

namespace {

// The files, inflated once when the first is asked for (kept for the whole
// run); null when the stream is damaged, and then every file is missing.
const unsigned char* inflated() {
  static const unsigned char* const bytes = [] {
    unsigned char* into = new unsigned char[埋込_展開長 > 0 ? 埋込_展開長 : 1];
    if (inflate_zlib(埋込_圧縮, 埋込_圧縮長, into, 埋込_展開長) == static_cast<long>(埋込_展開長)) {
      return static_cast<const unsigned char*>(into);
    }
    delete[] into;
    return static_cast<const unsigned char*>(nullptr);
  }();
  return bytes;
}

埋込データ 探す(const char* name) {
  const unsigned char* bytes = inflated();
  if (bytes == nullptr) return {nullptr, 0};
  for (int i = 0; i < 埋込表_件数; i++) {
    if (std::strcmp(埋込表[i].name, name) == 0) return {bytes + 埋込表[i].at, 埋込表[i].size};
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
