// The desktop canvas as the other backends are measured against it.
//
//   komayuki-canvas dump OUT.png MASK.png [MENU_ITEM...]
//     Starts the game offscreen, runs the menu items (ids of shell/menu.h)
//     and writes the whole canvas, and a mask that is
//     black over the text areas (where font renderers may differ) and white
//     elsewhere.
//   komayuki-canvas compare REFERENCE.png MASK.png CANDIDATE.png [DIFF.png]
//     Compares two client areas pixel for pixel outside the mask, over the
//     area both cover. Exit status 0 when they agree, 1 when not, 2 on bad
//     arguments or unreadable files.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/qt/qt_backend.h"
#include "game/form1.h"
#include "frontend/twips.h"

namespace {

// Hands everything to the desktop program and notes where text went.
class TextAreas : public Platform {
 public:
  explicit TextAreas(QtProgram& program) : real_(program.core), font_(program.backend.canvas.font) {}
  std::vector<QRect> areas;

  WindowRect window_rect() override { return real_.window_rect(); }
  void set_window_top(float t) override { real_.set_window_top(t); }
  void set_window_left(float t) override { real_.set_window_left(t); }
  void set_window_width(float t) override { real_.set_window_width(t); }
  void set_window_height(float t) override { real_.set_window_height(t); }
  void set_canvas_colour(Rgb c) override { real_.set_canvas_colour(c); }
  void paint_picture(pic::Id p, float x, float y) override { real_.paint_picture(p, x, y); }
  void draw_box(float x1, float y1, float x2, float y2, Rgb c) override {
    real_.draw_box(x1, y1, x2, y2, c);
  }
  void set_font_bold(int bold) override { real_.set_font_bold(bold); }
  void print_text(float x, float y, const std::string& text, float points, Rgb c) override {
    QFont font = font_;
    const int size = points_to_px(points);
    font.setPixelSize(size);
    const int advance = QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
    // Room for another renderer's glyph widths, hinting and bold.
    areas.push_back(QRect(to_px(x) - 3, to_px(y) - 3, advance + advance / 4 + 8, size * 2 + 6));
    real_.print_text(x, y, text, points, c);
  }
  void refresh() override { real_.refresh(); }
  void message_box(const std::string& p, const std::string& t) override {
    std::fprintf(stderr, "box: %s / %s\n", t.c_str(), p.c_str());
  }
  void set_check(int item) override { real_.set_check(item); }
  void end_program() override {}
  void play_sound(const std::string&) override {}

 private:
  Frontend& real_;
  const QFont& font_;
};

int dump(int argc, char** argv) {
  QtProgram program(".");
  program.core.set_frame_ns(0);
  TextAreas recorder(program);
  Form1 form(recorder);
  program.core.start(form);
  program.backend.window->show();
  QApplication::processEvents();
  for (int i = 4; i < argc; ++i)
    form.メニュー_Click(std::atoi(argv[i]));
  // All of the canvas, which is as large as the outer window: whatever
  // client area another backend's frame leaves, this covers it.
  const QImage canvas = program.backend.canvas.image;
  const QSize client = canvas.size();
  QImage mask(client, QImage::Format_RGB32);
  mask.fill(Qt::white);
  QPainter p(&mask);
  for (const QRect& area : recorder.areas)
    p.fillRect(area, Qt::black);
  p.end();
  if (!canvas.save(argv[2]) || !mask.save(argv[3])) {
    std::fprintf(stderr, "komayuki-canvas: cannot write %s or %s\n", argv[2], argv[3]);
    return 2;
  }
  std::printf("%dx%d canvas, %zu text areas\n", client.width(), client.height(),
              recorder.areas.size());
  return 0;
}

int compare(int argc, char** argv) {
  const QImage reference(argv[2]), mask(argv[3]), candidate(argv[4]);
  if (reference.isNull() || mask.isNull() || candidate.isNull()) {
    std::fprintf(stderr, "komayuki-canvas: cannot read the images\n");
    return 2;
  }
  const int width = std::min({reference.width(), mask.width(), candidate.width()});
  const int height = std::min({reference.height(), mask.height(), candidate.height()});
  QImage diff = candidate.convertToFormat(QImage::Format_RGB32);
  long long compared = 0, differ = 0;
  int first_x = -1, first_y = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (qRed(mask.pixel(x, y)) < 128) continue;
      ++compared;
      if ((reference.pixel(x, y) & 0xffffff) == (candidate.pixel(x, y) & 0xffffff)) continue;
      if (differ++ == 0) first_x = x, first_y = y;
      diff.setPixel(x, y, qRgb(255, 0, 255));
    }
  }
  if (argc > 5) diff.save(argv[5]);
  std::printf("%dx%d compared: %lld pixels outside the text areas, %lld differ\n", width, height,
              compared, differ);
  if (differ > 0) {
    std::printf("first difference at (%d, %d): reference #%06x, candidate #%06x\n", first_x,
                first_y, reference.pixel(first_x, first_y) & 0xffffff,
                candidate.pixel(first_x, first_y) & 0xffffff);
  }
  return differ == 0 && compared > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "compare" && (argc == 5 || argc == 6)) {
    QCoreApplication app(argc, argv);
    return compare(argc, argv);
  }
  if (mode == "dump" && argc >= 4) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return dump(argc, argv);
  }
  std::fprintf(stderr,
               "usage: komayuki-canvas dump OUT.png MASK.png [MENU_ITEM...]\n"
               "       komayuki-canvas compare REFERENCE.png MASK.png CANDIDATE.png [DIFF.png]\n");
  return 2;
}
