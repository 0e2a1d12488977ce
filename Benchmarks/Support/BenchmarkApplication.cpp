#include "Support/BenchmarkApplication.h"

#include <QApplication>

#include "OstrelTolv/Design/Theme.h"

namespace ostrel::bench {

QApplication& application()
{
  static QApplication* app = [] {
    static int argc = 1;
    static char name[] = "OstrelTolvBenchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* made = new QApplication(argc, argv);
    Theme::apply(*made);
    return made;
  }();
  return *app;
}

} // namespace ostrel::bench
