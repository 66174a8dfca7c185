/*
 * Carries out the game's drawing, window and sound calls with Qt. Drawing calls change only the
 * canvas image; the window's view, which refers to the same canvas, copies it to the screen on
 * refresh or at a later paint event. Once the window has ended, refresh, message_box and
 * play_sound return without doing anything.
 */
#include "shell/qt/qt_platform.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QThread>

#include "assets/embedded.h"
#include "shell/twips.h"

namespace {

// Missing or undecodable data gives a null image, which canvas_picture skips. Converting to RGB32
// here spares a conversion at each painting.
QImage decode(埋込データ file, const char* format) {
  if (file.data == nullptr || file.size == 0) return QImage();
  QImage image = QImage::fromData(file.data, static_cast<int>(file.size), format);
  if (image.isNull()) return image;
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void load_pictures(QImage pictures[pic::COUNT]) {
  for (int id = 0; id < pic::COUNT; ++id) {
    pictures[id] = decode(埋込_絵(static_cast<pic::Id>(id)), "BMP");
  }
}

QIcon window_icon() {
  const 埋込データ png = 埋込_アイコンPNG();
  if (png.data == nullptr) return QIcon();
  QPixmap pixmap;
  if (!pixmap.loadFromData(png.data, static_cast<uint>(png.size), "PNG")) return QIcon();
  return QIcon(pixmap);
}

QtPlatform::QtPlatform(const std::string& program_dir) {
  sound.folders = sound_folders(program_dir);
  load_pictures(pictures);
  // The canvas comes before the background, because canvas_init fills the whole image, and before
  // the window, whose view keeps a reference to it.
  canvas_init(canvas, kOuterWidthPx, kOuterHeightPx);
  // The window's own picture, beneath everything the game draws.
  canvas_picture(canvas, decode(埋込_背景(), "BMP"), 0, 0);
  window = new GameWindow(canvas);
  window->setWindowIcon(window_icon());
  window->resize(kOuterWidthPx, kOuterHeightPx);
  // Fills all four values of the wanted rectangle, so that a first call setting only one of them
  // leaves the others sensible. One pixel is 15 twips, so a left edge at 100 becomes 1500.
  const QRect at = window->geometry();
  window->wanted = {static_cast<float>(at.top() * kTwipsPerPixel),
                    static_cast<float>(at.left() * kTwipsPerPixel),
                    static_cast<float>(at.width() * kTwipsPerPixel),
                    static_cast<float>(at.height() * kTwipsPerPixel)};
}

QtPlatform::~QtPlatform() {
  sound_close(sound);
  // Deleted here, while the canvas that the view refers to still exists; members are destroyed
  // only after this body.
  delete window;
}

WindowRect QtPlatform::window_rect() {
  const QRect outer = window->frameGeometry();
  return {static_cast<float>(outer.top() * kTwipsPerPixel),
          static_cast<float>(outer.left() * kTwipsPerPixel),
          static_cast<float>(outer.width() * kTwipsPerPixel),
          static_cast<float>(outer.height() * kTwipsPerPixel)};
}

// Like the three setters below, changes one value and places the whole window again. Setting
// placed matters: place() does nothing while it is 0.
void QtPlatform::set_window_top(float twips) {
  window->wanted.top = twips;
  window->placed = 1;
  window->place();
}

void QtPlatform::set_window_left(float twips) {
  window->wanted.left = twips;
  window->placed = 1;
  window->place();
}

void QtPlatform::set_window_width(float twips) {
  window->wanted.width = twips;
  window->placed = 1;
  window->place();
}

void QtPlatform::set_window_height(float twips) {
  window->wanted.height = twips;
  window->placed = 1;
  window->place();
}

void QtPlatform::set_canvas_colour(Rgb colour) {
  canvas_fill(canvas, colour);
}

void QtPlatform::paint_picture(pic::Id picture, float x, float y) {
  if (picture < 0 || picture >= pic::COUNT) return;
  canvas_picture(canvas, pictures[picture], x, y);
}

void QtPlatform::draw_box(float x1, float y1, float x2, float y2, Rgb colour) {
  canvas_box(canvas, x1, y1, x2, y2, colour);
}

void QtPlatform::set_font_bold(int bold) {
  canvas.font.setBold(bold != 0);
}

void QtPlatform::print_text(float x, float y, const std::string& text, float points, Rgb colour) {
  canvas_text(canvas, x, y, text, points, colour);
}

void QtPlatform::refresh() {
  if (window->ended) return;
  // One display frame since the previous refresh, so that every frame of
  // an animation is seen. No events are handled here: input waits.
  if (last_refresh.isValid()) {
    // With 10 ms gone since the last refresh, 6,666,667 ns are left and the thread sleeps 6,666
    // microseconds. A slower frame leaves nothing to wait for.
    const long long left = frame_ns - last_refresh.nsecsElapsed();
    if (left > 0) QThread::usleep(static_cast<unsigned long>(left / 1000));
  }
  // repaint() draws at once; update() would wait for the event loop, which does not run while a
  // handler is busy.
  if (window->isVisible()) window->view->repaint();
  last_refresh.start();
}

void QtPlatform::message_box(const std::string& prompt, const std::string& title) {
  if (window->ended) return;
  // Brings the screen up to date first, so the box appears over what the game has drawn so far.
  if (window->isVisible()) window->view->repaint();
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                  QString::fromStdString(prompt), QMessageBox::Ok, window);
  box.setTextFormat(Qt::PlainText);
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());
  // Not even the program's icon in the box's title bar.
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  box.setWindowIcon(QIcon(blank));
  box.exec();
  // The pace starts afresh after the box: the next refresh shows its frame without waiting.
  last_refresh.invalidate();
}

void QtPlatform::set_check(int item) {
  window->set_check(item);
}

void QtPlatform::end_program() {
  window->end_program();
}

void QtPlatform::play_sound(const std::string& name) {
  if (window->ended) return;
  sound_play(sound, name);
}
