// KOMAYUKI on the Linux desktop.
#include <QApplication>

#include "game/form1.h"
#include "shell/qt/qt_platform.h"

int main(int argc, char** argv) {
  // A screen at 1.5 or 1.75 times shows the canvas doubled, one at 1.25 as it is.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  QtPlatform platform(QCoreApplication::applicationDirPath().toStdString());
  Form1 form(platform);
  platform.window->input.form = &form;
  form.Form_Load();
  platform.window->show();
  return app.exec();
}
