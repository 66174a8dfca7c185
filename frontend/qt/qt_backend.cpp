/*
 * Carries out the core's backend_* calls on the one live QtBackend, reached through the global
 * qt_backend, which therefore has to exist before they are called. Drawing calls change only the
 * canvas image; a later update or repaint of the view brings it to the screen. Window sizes and
 * positions cross this interface in device pixels, while Qt works in logical ones, so they are
 * converted by the device pixel ratio.
 */
#include "frontend/qt/qt_backend.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "assets/embedded.h"
#include "frontend/backend.h"

QtBackend* qt_backend = nullptr;

QIcon window_icon() {
  const 埋込データ png = 埋込_アイコンPNG();
  if (png.data == nullptr) return QIcon();
  QPixmap pixmap;
  if (!pixmap.loadFromData(png.data, static_cast<uint>(png.size), "PNG")) return QIcon();
  return QIcon(pixmap);
}

QtBackend::QtBackend(const std::string& program_dir) {
  qt_backend = this;
  // backend_clock_ns counts from here.
  clock.start();
  sound.folders = sound_folders(program_dir);
  window = new GameWindow(*this);
  window->setWindowIcon(window_icon());
}

QtBackend::~QtBackend() {
  sound_close(sound);
  // The window's view holds a reference to this backend, so the window goes while the canvas and
  // pictures still exist.
  delete window;
  // A newer backend may have taken the global over; its pointer is left alone.
  if (qt_backend == this) qt_backend = nullptr;
}

QtProgram::QtProgram(const std::string& program_dir) : backend(program_dir) {
  // The core is declared after the backend and so is built after it. Until this line the window's
  // core is null, which its event handlers test for.
  backend.window->core = &core;
}

namespace {

// May still be null when there is no screen at all, so the callers test the result.
QScreen* screen() {
  QScreen* s = qt_backend->window->screen();
  return s != nullptr ? s : QGuiApplication::primaryScreen();
}

double dpr() {
  return qt_backend->window->devicePixelRatioF();
}

// Rounds to the nearest device pixel: 101 logical at a ratio of 1.25 is 126.25, giving 126.
int device(int logical) {
  return static_cast<int>(std::lround(logical * dpr()));
}

}  // namespace

extern "C" {

double backend_device_ratio() {
  QScreen* s = screen();
  return s != nullptr ? s->devicePixelRatio() : 1.0;
}

// The screen less panels and docks, in device pixels: 1536 x 824 logical at 1.25 gives 1920 x
// 1030. Without a screen both are 0.
void backend_work_area(int* width, int* height) {
  QScreen* s = screen();
  const QRect area = s != nullptr ? s->availableGeometry() : QRect();
  const double ratio = s != nullptr ? s->devicePixelRatio() : 1.0;
  *width = static_cast<int>(std::lround(area.width() * ratio));
  *height = static_cast<int>(std::lround(area.height() * ratio));
}

void backend_window_get(int* left, int* top, int* width, int* height) {
  const QRect outer = qt_backend->window->frameGeometry();
  *left = device(outer.left());
  *top = device(outer.top());
  *width = device(outer.width());
  *height = device(outer.height());
}

void backend_window_move(int left, int top) {
  GameWindow& w = *qt_backend->window;
  w.wanted.moveTo(left, top);
  // From now on backend_window_resize goes through place() too, which applies position and size
  // together.
  w.placed = 1;
  w.place();
}

void backend_window_resize(int width, int height) {
  GameWindow& w = *qt_backend->window;
  w.wanted.setSize(QSize(width, height));
  if (w.placed) {
    w.place();
  } else {
    // Not yet placed: the window system picks the place, the size is ours.
    const QMargins f = w.frame();
    // The size given includes the frame, but resize takes the inside only: 1000 device pixels at
    // 1.25 are 800 logical, less borders of 1 on each side 798.
    w.resize(std::max(static_cast<int>(std::lround(width / dpr())) - f.left() - f.right(), 1),
             std::max(static_cast<int>(std::lround(height / dpr())) - f.top() - f.bottom(), 1));
  }
}

void backend_show(double factor, int crisp) {
  qt_backend->factor = factor;
  qt_backend->crisp = crisp;
  qt_backend->window->view->update();
}

// A desktop window is one window: never panes.
void backend_bars(int* above, int* beside) {
  *above = 0;
  *beside = 0;
}

void backend_show_panes(int, int, const double*) {}

void backend_cursor(const int* rects, int count, int r, int g, int b) {
  QtBackend& q = *qt_backend;
  // The count is limited before the copy, as the array holds kCursorStrips rectangles of four
  // ints. A count of 0 or less removes the cursor.
  q.cursor_count = count < 0 ? 0 : count > kCursorStrips ? kCursorStrips : count;
  std::copy(rects, rects + q.cursor_count * 4, q.cursor);
  q.cursor_colour = QColor(r, g, b);
  q.window->view->update();
}

void backend_font_faces(const char* const* faces, int count) {
  QStringList list;
  for (int i = 0; i < count; ++i)
    list << QString::fromUtf8(faces[i]);
  qt_backend->canvas.font = canvas_font(list);
}

void backend_canvas_size(int width, int height, int r, int g, int b) {
  canvas_size(qt_backend->canvas, width, height, Rgb{r, g, b});
}

void backend_fill(int r, int g, int b) {
  canvas_fill(qt_backend->canvas, Rgb{r, g, b});
}

void backend_picture(int id, int width, int height, const unsigned char* rgb) {
  // kBackgroundPicture itself is a valid id: the array has one element more.
  if (id < 0 || id > kBackgroundPicture) return;
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // The source rows are packed without padding, three bytes a pixel: at width 10, pixel (3, 2)
      // starts at byte (2 * 10 + 3) * 3 = 69. The cast makes the product size_t, so a large
      // picture does not overflow int.
      const unsigned char* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
      row[x] = qRgb(p[0], p[1], p[2]);
    }
  }
  qt_backend->pictures[id] = image;
}

// An id whose picture was never given holds a null image, which canvas_picture skips.
void backend_paint(int id, int x, int y) {
  if (id < 0 || id > kBackgroundPicture) return;
  canvas_picture(qt_backend->canvas, qt_backend->pictures[id], x, y);
}

void backend_box(int left, int top, int right, int bottom, int r, int g, int b) {
  canvas_box(qt_backend->canvas, left, top, right, bottom, Rgb{r, g, b});
}

void backend_text(int x, int y, const char* text, int pixels, int bold, int r, int g, int b) {
  canvas_text(qt_backend->canvas, x, y, text, pixels, bold, Rgb{r, g, b});
}

long long backend_clock_ns() {
  return qt_backend->clock.nsecsElapsed();
}

// Cut down to whole microseconds: 16,666,667 ns sleeps for 16,666 µs. The time must not be
// negative, since the unsigned cast would turn it into a huge one.
void backend_sleep_ns(long long ns) {
  QThread::usleep(static_cast<unsigned long>(ns / 1000));
}

int backend_wait_frame() {
  return 0;  // X11 tells no display frame: the core paces
}

void backend_present() {
  GameWindow& w = *qt_backend->window;
  // repaint draws before it returns, so each frame of an animation is painted even though the
  // event loop does not run in between; update in backend_invalidate only queues a paint.
  if (w.isVisible()) w.view->repaint();
}

void backend_invalidate() {
  qt_backend->window->view->update();
}

void backend_menu_item(int item, const char* caption, int parent, int has_submenu) {
  qt_backend->window->add_item(item, QString::fromUtf8(caption), parent, has_submenu);
}

void backend_check(int item) {
  qt_backend->window->set_check(item);
}

void backend_message_box(const char* prompt, const char* title) {
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title), QString::fromUtf8(prompt),
                  QMessageBox::Ok, qt_backend->window);
  // Otherwise Qt guesses the format, and a prompt that looks like markup would be shown as rich
  // text.
  box.setTextFormat(Qt::PlainText);
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());
  // Not even the program's icon in the box's title bar.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  box.setWindowIcon(QIcon(blank));
  // Blocks the caller until the box is closed, but runs an event loop of its own, so the window
  // behind is still painted.
  box.exec();
}

// The first call also starts opening the device if nothing has yet, and returns 0 as long as that
// lasts.
int backend_sound_start(const char* name) {
  return sound_play(qt_backend->sound, name);
}

void backend_open_menu_bar() {
  qt_backend->window->open_menu_bar();
}

unsigned backend_input_ms() {
  return qt_backend->window->input_ms;
}

// Hides the window and asks the event loop to stop; the call itself returns, so the caller's
// remaining code still runs.
void backend_end() {
  qt_backend->window->end_program();
}

void backend_log(const char* line) {
  std::fputs(line, stderr);
  std::fputc('\n', stderr);
}

}  // extern "C"
