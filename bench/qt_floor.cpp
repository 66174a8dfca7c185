// What Qt Widgets alone costs to start on this machine, for the start-up
// benchmark to set beside the game: a main window with a menu bar of two
// Japanese captions over one painted widget, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class Plain : public QWidget {
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 160, 96)); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.menuBar()->setNativeMenuBar(false);
  window.menuBar()->addMenu(QString::fromUtf8("最初から"));
  window.menuBar()->addMenu(QString::fromUtf8("その他"));
  window.setCentralWidget(new Plain);
  window.resize(640, 480);
  window.show();
  return app.exec();
}
