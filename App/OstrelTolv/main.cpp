#include <cstdlib>

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>

#include "OstrelTolv/Services/Diagnostics.h"

int main(int argc, char** argv)
{
  // Decided before any window or model exists: the report needs neither.
  if (ostrel::Diagnostics::isRequested(std::getenv(ostrel::Diagnostics::environmentVariable))) {
    QCoreApplication app(argc, argv);
    ostrel::Diagnostics::run();
    return 0;
  }

  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Ostrel Tolv"));
  window.resize(1200, 800);
  window.show();
  return app.exec();
}
