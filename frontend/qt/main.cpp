// KOMAYUKI on the Linux desktop.
#include <QApplication>
#include <QTimer>

#include "frontend/qt/qt_backend.h"
#include "game/form1.h"

int main(int argc, char** argv) {
  // The screen's own ratio, 1.25 and 1.5 included: the core decides how
  // the canvas is shown on it.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication app(argc, argv);
  QtProgram program(QCoreApplication::applicationDirPath().toStdString());
  Form1 form(program.core);
  program.core.start(form);
  program.backend.window->show();
  // The sound device opens once the window is up, on a thread of its own.
  QTimer::singleShot(0, [&program]() { sound_open(program.backend.sound); });
  return app.exec();
}
