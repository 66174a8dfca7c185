/*
 * Turns a platform's log and a form's state into text, and compares boards, so that a test can
 * check a whole reaction, or that nothing changed, with one comparison.
 */
#include "tests/game/game_fixture.h"

#include <sstream>

#include "view/kinds.h"

namespace {

int 人物の絵(pic::Id id) {
  return id == pic::WIN || id == pic::LOSE || id == pic::VIC || id == pic::CHUI || id == pic::OH ||
         id == pic::GATTU;
}

// A figure picture painted anywhere but at the figure's own corner does not count.
int 人物の位置(const Call& c) {
  return c.op == "paint" && 人物の絵(c.picture) && c.x1 == 人物X && c.y1 == 人物Y;
}

}  // namespace

std::vector<std::string> 反応(const RecordingPlatform& p) {
  std::vector<std::string> out;
  // Keeps the log's order and drops other calls, so a test that expects no further drawing must
  // check the log itself.
  for (const Call& c : p.log) {
    if (c.op == "sound") out.push_back("sound " + c.text);
    if (c.op == "msgbox") out.push_back("box " + c.title + " / " + c.text);
    if (人物の位置(c)) out.push_back(std::string("figure ") + pic::name(c.picture));
  }
  return out;
}

std::string 最後の人物(const RecordingPlatform& p) {
  std::string last;
  for (const Call& c : p.log) {
    if (人物の位置(c)) last = pic::name(c.picture);
  }
  return last;
}

std::string 状態(const Form1& f) {
  std::ostringstream s;
  const 移動情報型& m = f.移動情報;
  s << "ゲーム中=" << f.ゲーム中 << " 現在ラウンド=" << f.現在ラウンド << " 選択状態=" << f.選択状態
    << " 移動情報=(" << m.移動元X << "," << m.移動元Y << ")->(" << m.移動先X << "," << m.移動先Y
    << ") 駒=" << m.移動駒種類 << " 許可=";
  for (int n = 1; n <= 10; ++n)
    s << f.ラウンド許可[n];
  s << " 終点=(" << f.盤.終点X << "," << f.盤.終点Y << ")\n";
  for (int r = 1; r <= 9; ++r) {
    // Printed row by row although the arrays are indexed column first; a star marks a cell whose
    // 有効桝 is not 0.
    for (int c = 1; c <= 9; ++c)
      s << " " << f.盤.盤面[c][r] << (f.盤.有効桝[c][r] ? "*" : "");
    s << "\n";
  }
  return s.str();
}

盤データ 初期配置(int ラウンド) {
  盤データ 盤;
  画面設定(盤, ラウンド);
  return 盤;
}

bool 同じ盤面(const 盤データ& a, const 盤データ& b) {
  // Index 0 is left out: only cells 1 to 9 each way and the end point decide.
  for (int c = 1; c <= 9; ++c) {
    for (int r = 1; r <= 9; ++r) {
      if (a.盤面[c][r] != b.盤面[c][r] || a.有効桝[c][r] != b.有効桝[c][r]) return false;
    }
  }
  return a.終点X == b.終点X && a.終点Y == b.終点Y;
}
