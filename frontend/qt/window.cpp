#include "frontend/qt/window.h"

#include <xcb/xcb.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frontend/core.h"
#include "frontend/keys.h"
#include "frontend/qt/qt_backend.h"
#include "game/form1.h"

CanvasView::CanvasView(QtBackend& backend) : backend_(backend) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void CanvasView::paintEvent(QPaintEvent*) {
  // The canvas at the core's factor in device pixels, and the cursor over
  // it as the core last told. Qt's painter is in logical pixels.
  QPainter p(this);
  const double dpr = devicePixelRatioF();
  const double scale = backend_.factor / dpr;
  const QImage& image = backend_.canvas.image;
  p.setRenderHint(QPainter::SmoothPixmapTransform, !backend_.crisp);
  p.drawImage(QRectF(0, 0, image.width() * scale, image.height() * scale), image);
  for (int i = 0; i < backend_.cursor_count; ++i) {
    const int* r = backend_.cursor + i * 4;
    p.fillRect(QRectF(r[0] / dpr, r[1] / dpr, (r[2] - r[0]) / dpr, (r[3] - r[1]) / dpr),
               backend_.cursor_colour);
  }
  // The program's sound device opens, on a thread of its own, once the
  // first frame is on the screen: loading SDL and the sound libraries
  // beside the first paint only slowed it.
  if (backend_.open_sound && backend_.sound.device == nullptr) {
    QTimer::singleShot(0, this, [this]() { sound_open(backend_.sound); });
  }
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
  const int button = form_button(event->button());
  if (button == 0 || owner_core() == nullptr) return;
  const QPointF at = event->position() * devicePixelRatioF();
  owner_core()->press(button, key_modifiers(event->modifiers()), at.x(), at.y());
}

void CanvasView::resizeEvent(QResizeEvent*) {
  if (owner_core() == nullptr) return;
  const double dpr = devicePixelRatioF();
  owner_core()->client_size(static_cast<int>(std::ceil(width() * dpr - 1e-6)),
                            static_cast<int>(std::ceil(height() * dpr - 1e-6)));
}

Frontend* CanvasView::owner_core() const {
  return backend_.window != nullptr ? backend_.window->core : nullptr;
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
        window_.request_close();
        return true;
      }
      case XCB_DESTROY_NOTIFY: {
        // Qt destroys a window of its own only after it has taken a new
        // one or is tearing the widget down, so ours is never Qt's doing.
        const auto* gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        if (gone->window != ours) return false;
        window_.request_close();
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

// The frame a window manager will put round a window not yet mapped, of
// the fixed size given, in device pixels, asked for as EWMH provides (_NET_REQUEST_FRAME_EXTENTS):
// 1 once the manager has answered, 0 when there is none that offers it or
// it does not answer within 100 ms. Known before mapping, the window has
// its right size from its first frame instead of being shrunk once framed.
int asked_frame_extents(xcb_connection_t* c, xcb_window_t window, QSize fixed, uint32_t extents[4]) {
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (geometry == nullptr) return 0;
  const xcb_window_t root = geometry->root;
  std::free(geometry);
  const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t answer = atom(c, "_NET_FRAME_EXTENTS");
  xcb_get_property_reply_t* supported = xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
  if (supported == nullptr) return 0;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(supported));
  const int count = supported->format == 32 ? xcb_get_property_value_length(supported) / 4 : 0;
  const int offered = request != XCB_ATOM_NONE && std::find(atoms, atoms + count, request) != atoms + count;
  std::free(supported);
  if (!offered) return 0;
  // Qt tells the window's fixed size only when it maps the window; a
  // manager that frames a window of fixed size otherwise (without a resize
  // handle) has to know it now. WM_NORMAL_HINTS (ICCCM 4.1.2.3): flags,
  // four unused fields, then the least and the greatest size.
  uint32_t hints[18] = {};
  hints[0] = (1u << 4) | (1u << 5);  // PMinSize | PMaxSize
  hints[5] = hints[7] = static_cast<uint32_t>(fixed.width());
  hints[6] = hints[8] = static_cast<uint32_t>(fixed.height());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                      18, hints);
  // An earlier answer is not this one's.
  xcb_delete_property(c, window, answer);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = request;
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  for (int ms = 0; ms < 100; ++ms) {
    xcb_get_property_reply_t* value = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, answer, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const int found = value != nullptr && value->format == 32 && xcb_get_property_value_length(value) == 16;
    if (found) std::memcpy(extents, xcb_get_property_value(value), 16);
    std::free(value);
    if (found) return 1;
    QThread::msleep(1);
  }
  return 0;
}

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

int key_modifiers(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? kModShift : 0) |
         (modifiers & Qt::ControlModifier ? kModCtrl : 0) |
         (modifiers & Qt::AltModifier ? kModAlt : 0) | (modifiers & Qt::MetaModifier ? kModMeta : 0);
}

GameWindow::GameWindow(QtBackend& backend) {
  setWindowTitle(QStringLiteral("KOMAYUKI"));
  setFocusPolicy(Qt::StrongFocus);
  menuBar()->setNativeMenuBar(false);
  view = new CanvasView(backend);
  setCentralWidget(view);
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() == "xcb" && x11 != nullptr && x11->connection() != nullptr) {
    close_request = std::make_unique<CloseRequest>(*this, x11->connection());
    QCoreApplication::instance()->installNativeEventFilter(close_request.get());
  }
  qApp->installEventFilter(this);
}

// The filter removes itself from the application when it is destroyed.
GameWindow::~GameWindow() = default;

void GameWindow::add_item(int item, const QString& caption, int parent, int has_submenu) {
  if (item < 1 || item > メニュー項目数) return;
  QMenu* owner = parent >= 1 && parent <= メニュー項目数 ? menus[parent] : nullptr;
  if (parent != 0 && owner == nullptr) return;
  if (has_submenu) {
    menus[item] = owner != nullptr ? owner->addMenu(caption) : menuBar()->addMenu(caption);
    actions[item] = menus[item]->menuAction();
    return;
  }
  // Items on the bar itself are actions of the bar, so a click runs them.
  actions[item] = owner != nullptr ? owner->addAction(caption) : menuBar()->addAction(caption);
  QObject::connect(actions[item], &QAction::triggered, this, [this, item]() {
    // A checkable action unchecks itself when clicked; the mark stays.
    if (checked[item]) actions[item]->setChecked(true);
    if (core != nullptr) core->menu(item);
  });
}

void GameWindow::set_check(int item) {
  if (item < 1 || item > メニュー項目数 || actions[item] == nullptr) return;
  checked[item] = 1;
  actions[item]->setCheckable(true);
  actions[item]->setChecked(true);
}

void GameWindow::request_close() {
  if (core != nullptr) {
    core->close();
  } else {
    end_program();
  }
}

void GameWindow::end_program() {
  hide();
  QCoreApplication::exit(0);
}

void GameWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  request_close();
}

int core_key(int key) {
  switch (key) {
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Down:
      return kKeyDown;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyEnter;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_Backspace:
      return kKeyBackspace;
    case Qt::Key_Alt:
      return kKeyAlt;
    case Qt::Key_F10:
      return kKeyF10;
    case Qt::Key_Tab:
      return kKeyTab;
    default:
      return kKeyNone;
  }
}

bool GameWindow::eventFilter(QObject* target, QEvent* event) {
  const QEvent::Type type = event->type();
  const int key_event = type == QEvent::KeyPress || type == QEvent::KeyRelease;
  // The X server's time of the latest key or button, wherever it went; the
  // events Qt makes up itself (hover, enter) carry none.
  if (key_event || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
    const auto stamp = static_cast<QInputEvent*>(event)->timestamp();
    if (stamp != 0) input_ms = static_cast<unsigned>(stamp);
  }
  if (!key_event || core == nullptr) return false;
  // A key comes first to the focus widget, then to its parents: the core
  // hears it once, and only while this window has the keyboard. A popup
  // menu or a box keeps its keys. A menu closed from the keyboard may keep
  // the focus though hidden, and swallow Escape: the keys are this
  // window's again.
  QWidget* first = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : this;
  if (target != first || QApplication::activePopupWidget() != nullptr ||
      QApplication::activeModalWidget() != nullptr) {
    return false;
  }
  if (first->window() != this) {
    if (first->isVisible()) return false;
    setFocus(Qt::OtherFocusReason);
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (menuBar()->activeAction() != nullptr) {
    if (type == QEvent::KeyPress) menu_bar_key(key->key());
    return true;
  }
  const int k = core_key(key->key());
  if (k == kKeyNone) return false;
  if (type == QEvent::KeyRelease) return !key->isAutoRepeat() && core->key_up(k);
  return core->key(k, key_modifiers(key->modifiers() & ~Qt::KeypadModifier), key->isAutoRepeat(),
                   static_cast<unsigned>(key->timestamp()));
}

void GameWindow::menu_bar_key(int key) {
  QAction* lit = menuBar()->activeAction();
  const QList<QAction*> bar = menuBar()->actions();
  const qsizetype at = bar.indexOf(lit);
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Down:
      if (lit->menu() != nullptr) {
        menuBar()->setActiveAction(lit);  // opens its menu
      } else if (key != Qt::Key_Down) {
        menuBar()->setActiveAction(nullptr);
        lit->trigger();
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      menuBar()->setActiveAction(bar[(at + (key == Qt::Key_Right ? 1 : bar.size() - 1)) % bar.size()]);
      break;
    case Qt::Key_Escape:
    case Qt::Key_Alt:
    case Qt::Key_F10:
      menuBar()->setActiveAction(nullptr);
      break;
    default:
      break;
  }
}

void GameWindow::open_menu_bar() {
  if (!isVisible() || actions[TAIKYOKU] == nullptr) return;
  menuBar()->setActiveAction(actions[TAIKYOKU]);
}

void GameWindow::follow_screen() {
  if (windowHandle() == nullptr) return;
  QObject::connect(windowHandle(), &QWindow::screenChanged, this, &GameWindow::screen_moved,
                   Qt::UniqueConnection);
  watch(windowHandle()->screen());
}

void GameWindow::watch(QScreen* now) {
  if (watched != nullptr) QObject::disconnect(watched, nullptr, this, nullptr);
  watched = now;
  if (now == nullptr) return;
  QObject::connect(now, &QScreen::logicalDotsPerInchChanged, this, &GameWindow::screen_changed);
  QObject::connect(now, &QScreen::availableGeometryChanged, this, &GameWindow::screen_changed);
}

void GameWindow::screen_moved(QScreen* now) {
  watch(now);
  // The player took the window there: it stays where it now is.
  const double dpr = devicePixelRatioF();
  wanted.moveTo(static_cast<int>(std::lround(frameGeometry().left() * dpr)),
                static_cast<int>(std::lround(frameGeometry().top() * dpr)));
  screen_changed();
}

void GameWindow::screen_changed() {
  if (core != nullptr && isVisible()) core->screen_changed();
}

QMargins GameWindow::frame() const {
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  const QMargins known(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
  // Until the manager has framed the window, Qt knows no frame.
  return known.isNull() ? expected_frame : known;
}

void GameWindow::ask_frame() {
  if (frame_asked || isVisible()) return;
  frame_asked = 1;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != "xcb" || x11 == nullptr || x11->connection() == nullptr) return;
  uint32_t e[4];  // left, right, top, bottom
  const double dpr = devicePixelRatioF();
  const QSize fixed(static_cast<int>(std::lround(width() * dpr)), static_cast<int>(std::lround(height() * dpr)));
  if (!asked_frame_extents(x11->connection(), static_cast<xcb_window_t>(winId()), fixed, e)) return;
  const auto logical = [dpr](uint32_t device) { return static_cast<int>(std::lround(device / dpr)); };
  expected_frame = QMargins(logical(e[0]), logical(e[2]), logical(e[1]), logical(e[3]));
}

void GameWindow::place() {
  if (!placed) return;
  // Qt places windows in logical pixels, the core in device pixels.
  const double dpr = devicePixelRatioF();
  for (int pass = 0; pass < 2; ++pass) {
    const QMargins f = frame();
    applied_frame = f;
    const int width = std::max(static_cast<int>(std::lround(wanted.width() / dpr)) - f.left() - f.right(), 1);
    const int height =
        std::max(static_cast<int>(std::lround(wanted.height() / dpr)) - f.top() - f.bottom(), 1);
    setFixedSize(width, height);
    setGeometry(static_cast<int>(std::lround(wanted.left() / dpr)) + f.left(),
                static_cast<int>(std::lround(wanted.top() / dpr)) + f.top(), width, height);
    // Not yet shown: the manager's frame for the window at this fixed
    // size, then the same again allowing for it.
    if (frame_asked || isVisible()) break;
    ask_frame();
  }
}

bool GameWindow::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  switch (event->type()) {
    case QEvent::Show:
      follow_screen();
      // The window manager's frame arrives some time after mapping; look
      // again a few times until it is known.
      for (int ms : {50, 200, 500, 1500}) {
        QTimer::singleShot(ms, this, [this]() {
          if (placed && isVisible() && frame() != applied_frame) place();
        });
      }
      [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
      if (placed && isVisible() && frame() != applied_frame) place();
      break;
    default:
      break;
  }
  return handled;
}
