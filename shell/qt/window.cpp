#include "shell/qt/window.h"

#include <xcb/xcb.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "game/form1.h"
#include "shell/qt/menubar.h"
#include "shell/twips.h"

CanvasView::CanvasView(Canvas& canvas, GameWindow& owner) : canvas_(canvas), owner_(owner) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void CanvasView::paintEvent(QPaintEvent* event) {
  // Whole pixels only: at a device pixel ratio of 2 each canvas pixel
  // becomes a crisp 2 x 2 block.
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect area = event->rect();
  p.drawImage(area, canvas_.image, area);
  const QColor fill(canvas_.fill.r, canvas_.fill.g, canvas_.fill.b);
  if (width() > canvas_.image.width()) {
    p.fillRect(QRect(canvas_.image.width(), 0, width() - canvas_.image.width(), height()), fill);
  }
  if (height() > canvas_.image.height()) {
    p.fillRect(QRect(0, canvas_.image.height(), width(), height() - canvas_.image.height()), fill);
  }
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
  const int button = form_button(event->button());
  if (button == 0) return;
  const QPointF at = event->position();
  owner_.deliver_mouse(button, form_shift(event->modifiers()),
                       static_cast<float>(at.x() * kTwipsPerPixel),
                       static_cast<float>(at.y() * kTwipsPerPixel));
}

void CanvasView::resizeEvent(QResizeEvent*) {
  canvas_cover(canvas_, width(), height());
}

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t found = reply->atom;
  std::free(reply);
  return found;
}

// Qt drops a close request for a window that a modal box blocks, so the
// close box would do nothing while a message box is open. This takes the
// window manager's WM_DELETE_WINDOW for the game's window first and ends
// the program, box or not. A window destroyed from outside (xdotool
// windowclose, a window manager's kill) is not a request at all: Qt keeps
// running with no window, so its DestroyNotify ends the program as well.
class CloseRequest : public QAbstractNativeEventFilter {
 public:
  CloseRequest(GameWindow& window, xcb_connection_t* connection)
      : window_(window),
        protocols_(atom(connection, "WM_PROTOCOLS")),
        delete_(atom(connection, "WM_DELETE_WINDOW")) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || window_.windowHandle() == nullptr) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto ours = static_cast<xcb_window_t>(window_.winId());
    switch (event->response_type & 0x7f) {
      case XCB_CLIENT_MESSAGE: {
        const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (delete_ == XCB_ATOM_NONE || request->format != 32 || request->type != protocols_ ||
            request->data.data32[0] != delete_ || request->window != ours) {
          return false;
        }
        window_.end_program();
        return true;
      }
      case XCB_DESTROY_NOTIFY: {
        // Qt destroys a window of its own only after it has taken a new
        // one or is tearing the widget down, so ours is never Qt's doing.
        const auto* gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (gone->window != ours) return false;
        window_.end_program();
        return false;  // Qt forgets the window as usual
      }
      default:
        return false;
    }
  }

 private:
  GameWindow& window_;
  xcb_atom_t protocols_;
  xcb_atom_t delete_;
};

}  // namespace

int form_button(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 左ボタン;
    case Qt::RightButton:
      return 右ボタン;
    case Qt::MiddleButton:
      return 中ボタン;
    default:
      return 0;
  }
}

int form_shift(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

GameWindow::GameWindow(Canvas& canvas) {
  setWindowTitle(QStringLiteral("KOMAYUKI"));
  menuBar()->setNativeMenuBar(false);
  build_menu(*menuBar(), actions);
  for (int item = 1; item <= メニュー項目数; ++item) {
    QAction* action = actions[item];
    if (action == nullptr || action->menu() != nullptr) continue;
    QObject::connect(action, &QAction::triggered, this, [this, item]() { deliver_menu(item); });
  }
  view = new CanvasView(canvas, *this);
  setCentralWidget(view);
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() == "xcb" && x11 != nullptr && x11->connection() != nullptr) {
    close_request = std::make_unique<CloseRequest>(*this, x11->connection());
    QCoreApplication::instance()->installNativeEventFilter(close_request.get());
  }
}

// The filter removes itself from the application when it is destroyed.
GameWindow::~GameWindow() = default;

void GameWindow::deliver_mouse(int button, int shift, float x, float y) {
  if (ended) return;
  // What the handler drew after its last refresh shows once it returns.
  if (input_deliver(input, mouse_input(button, shift, x, y)) && !ended) view->update();
}

void GameWindow::deliver_menu(int item) {
  // A checkable action unchecks itself when clicked; the mark stays.
  if (item >= 1 && item <= メニュー項目数 && checked[item]) actions[item]->setChecked(true);
  if (ended) return;
  if (input_deliver(input, menu_input(item)) && !ended) view->update();
}

void GameWindow::set_check(int item) {
  if (item < 1 || item > メニュー項目数 || actions[item] == nullptr) return;
  checked[item] = 1;
  actions[item]->setCheckable(true);
  actions[item]->setChecked(true);
}

void GameWindow::end_program() {
  if (ended) return;
  ended = 1;
  input.stopped = 1;
  hide();
  QCoreApplication::exit(0);
}

void GameWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  end_program();
}

QMargins GameWindow::frame() const {
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

void GameWindow::place() {
  if (!placed) return;
  const QMargins f = frame();
  applied_frame = f;
  const int width = std::max(to_px(wanted.width) - f.left() - f.right(), 1);
  const int height = std::max(to_px(wanted.height) - f.top() - f.bottom(), 1);
  setFixedSize(width, height);
  setGeometry(to_px(wanted.left) + f.left(), to_px(wanted.top) + f.top(), width, height);
}

bool GameWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Show:
      // The window manager's frame arrives some time after mapping; look
      // again a few times until it is known.
      for (int ms : {50, 200, 500, 1500}) {
        QTimer::singleShot(ms, this, [this]() {
          if (placed && !ended && frame() != applied_frame) place();
        });
      }
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
      if (placed && !ended && isVisible() && frame() != applied_frame) place();
      break;
    default:
      break;
  }
  return handled;
}
