// KOMAYUKI on the Linux desktop.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <thread>

#include "assets/embedded.h"
#include "frontend/qt/qt_backend.h"
#include "game/form1.h"

int main(int argc, char** argv) {
  // The screen's own ratio, 1.25 and 1.5 included: the core decides how
  // the canvas is shown on it.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  // Two parts of start-up that need no display run beside Qt's own set-up
  // and its connection to the display: unpacking the pictures, and
  // fontconfig reading its configuration and font list, the largest part.
  std::thread early([] {
    埋込_アイコンPNG();
    FcInit();
  });
  QApplication app(argc, argv);
  early.join();
  QtProgram program(QCoreApplication::applicationDirPath().toStdString());
  Form1 form(program.core);
  program.core.start(form);
  program.backend.open_sound = 1;
  program.backend.window->show();
  return app.exec();
}
