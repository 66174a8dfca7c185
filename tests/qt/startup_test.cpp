// The canvas and the window right after start-up, and how the canvas is
// shown on screens of other pixel ratios.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/qt/game_fixture.h"
#include "view/geometry.h"

namespace {

// The region of the canvas at (x, y) twips equals the picture pixel for pixel.
void expect_picture_at(const Game& g, pic::Id id, float x, float y) {
  const QImage& picture = g.backend.pictures[id];
  ASSERT_FALSE(picture.isNull()) << pic::name(id);
  const QImage shown =
      g.backend.canvas.image.copy(to_px(x), to_px(y), picture.width(), picture.height());
  EXPECT_EQ(shown, picture) << pic::name(id) << " at " << x << "," << y;
}

TEST(StartUp, PicturesHaveTheirSizes) {
  Game g;
  struct Size {
    pic::Id id;
    int w, h;
  };
  for (const Size& s :
       {Size{pic::KARA_MASU_0, 38, 46}, Size{pic::KARA_MASU_4, 39, 47}, Size{pic::SITA_OU, 38, 46},
        Size{pic::KIE1, 33, 41}, Size{pic::WIN, 67, 110}, Size{pic::RABERU, 115, 31}}) {
    EXPECT_EQ(g.backend.pictures[s.id].size(), QSize(s.w, s.h)) << pic::name(s.id);
  }
}

TEST(StartUp, CanvasShowsBoardFigureAndBanner) {
  Game g;
  g.form.Form_Load();
  // Cell (1, 1): its outline's four corners, and the edge it shares with (2, 1).
  const QRgb green = qRgb(0, 128, 0);
  for (auto [x, y] : {std::pair{460, 430}, {1020, 430}, {460, 1110}, {1020, 1110}, {1020, 770}}) {
    EXPECT_EQ(g.at(x, y), green) << x << "," << y;
  }
  // The board's far corner after cell (9, 9).
  EXPECT_EQ(g.at(5500, 6550), green);
  // Inside cell (1, 1): the wooden cell picture, one pixel in from the outline.
  EXPECT_EQ(g.backend.canvas.image.pixel(to_px(460) + 1, to_px(430) + 1),
            g.backend.pictures[pic::KARA_MASU_0].pixel(1, 1));
  expect_picture_at(g, pic::WIN, 画面X(絵X), 画面Y(絵Y));
  EXPECT_EQ(to_px(画面X(絵X)), to_px(6620));
  EXPECT_EQ(to_px(画面Y(絵Y)), to_px(1790));
  expect_picture_at(g, pic::RABERU, 6200, 300);
}

QFont g_font;  // the game's canvas font, taken from a running game

// Pixels of a canvas on which one text was printed alone, over green.
QImage alone(const std::string& text, float x, float y, Rgb colour) {
  Canvas c;
  canvas_size(c, 200, 100, Rgb{0, 128, 0});
  c.font = g_font;
  canvas_text(c, to_px(x), to_px(y), text, points_to_px(16), 1, colour);
  return c.image;
}

// The label above column 1 reads " 9": a black shadow at (572, 56) twips,
// the white face at (516, 22) over it.
TEST(StartUp, LabelFaceIsWhiteOverItsBlackShadow) {
  Game g;
  g.form.Form_Load();
  g_font = g.backend.canvas.font;
  const QImage face = alone(" 9", 516, 22, Rgb{255, 255, 255});
  const QImage shadow = alone(" 9", 572, 56, Rgb{0, 0, 0});
  const QImage& shown = g.backend.canvas.image;
  int white = 0, black = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      const bool face_ink = face.pixel(x, y) != qRgb(0, 128, 0);
      if (face.pixel(x, y) == qRgb(255, 255, 255)) {
        ASSERT_EQ(shown.pixel(x, y), qRgb(255, 255, 255)) << "face at " << x << "," << y;
        ++white;
      } else if (!face_ink && shadow.pixel(x, y) == qRgb(0, 0, 0)) {
        ASSERT_EQ(shown.pixel(x, y), qRgb(0, 0, 0)) << "shadow at " << x << "," << y;
        ++black;
      }
    }
  }
  EXPECT_GT(white, 10);
  EXPECT_GT(black, 10);
}

TEST(StartUp, WindowIsPlacedAndCaptioned) {
  Game g;
  g.form.Form_Load();
  g.window.show();
  const WindowRect r = g.platform.window_rect();
  EXPECT_NEAR(r.top, -60, 7.5);
  EXPECT_NEAR(r.left, -60, 7.5);
  EXPECT_NEAR(r.width, 8500, 7.5);
  EXPECT_NEAR(r.height, 8000, 7.5);
  EXPECT_EQ(g.window.windowTitle(), "KOMAYUKI");
  EXPECT_FALSE(g.window.windowIcon().isNull());
  // The canvas covers the whole client area below the menu bar.
  EXPECT_GE(g.backend.canvas.image.width(), g.window.view->width());
  EXPECT_GE(g.backend.canvas.image.height(), g.window.view->height());
  EXPECT_EQ(g.window.view->y(), g.window.menuBar()->height());
  // A second start-up finds the window in place and leaves it alone.
  const QRect before = g.window.frameGeometry();
  g.form.Form_Load();
  EXPECT_EQ(g.window.frameGeometry(), before);
}

// Whether a window manager runs on this X server: it names itself on the
// root window.
bool window_manager_runs() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != "xcb" || x11 == nullptr) return false;
  xcb_connection_t* c = x11->connection();
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
  if (a == nullptr) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, a->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool runs = p != nullptr && xcb_get_property_value_length(p) == 4;
  std::free(p);
  std::free(a);
  return runs;
}

// The size of a widget when it is shown, and every size it takes after.
struct SizesAfterShow : QObject {
  std::vector<QSize> sizes;
  bool eventFilter(QObject* target, QEvent* event) override {
    const auto* widget = static_cast<QWidget*>(target);
    if (event->type() == QEvent::Show && sizes.empty()) sizes.push_back(widget->size());
    if (event->type() == QEvent::Resize && !sizes.empty() && sizes.back() != widget->size()) {
      sizes.push_back(widget->size());
    }
    return false;
  }
};

// Under a window manager, the window allows for the manager's frame before
// it is mapped: it is shown at its size and never shrinks once framed, and
// its outer size is the one the game asked for.
TEST(StartUpFramed, WindowIsShownAtItsSize) {
  if (!window_manager_runs()) GTEST_SKIP() << "needs an X server with a window manager";
  Game g;
  SizesAfterShow seen;
  g.window.installEventFilter(&seen);
  g.form.Form_Load();
  g.window.show();
  const double dpr = g.window.devicePixelRatioF();
  const QSize wanted(static_cast<int>(std::lround(g.window.wanted.width() / dpr)),
                     static_cast<int>(std::lround(g.window.wanted.height() / dpr)));
  QTRY_VERIFY_WITH_TIMEOUT(!g.window.frame().isNull() && g.window.frameGeometry().size() == wanted, 5000);
  QCoreApplication::processEvents();
  ASSERT_FALSE(seen.sizes.empty());
  EXPECT_EQ(seen.sizes.size(), 1u) << "shown at " << seen.sizes.front().width() << "x"
                                   << seen.sizes.front().height() << ", then "
                                   << seen.sizes.back().width() << "x" << seen.sizes.back().height();
  EXPECT_EQ(g.window.frameGeometry().size(), wanted);
}

}  // namespace
