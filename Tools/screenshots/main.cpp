#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "OstrelTolv/Design/Theme.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {

std::vector<Scene>& scenes()
{
  static std::vector<Scene> all;
  return all;
}

} // namespace ostrel::screenshots

// Usage: OstrelScreenshots <output folder> [scene names...]; without names every scene is rendered.
int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  ostrel::Theme::apply(app);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: OstrelScreenshots <output folder> [scene...]\n");
    return 2;
  }
  const QDir out(args.front());
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
    return 1;
  }
  const QStringList wanted = args.mid(1);
  int failures = 0;
  for (const auto& scene : ostrel::screenshots::scenes()) {
    if (!wanted.isEmpty() && !wanted.contains(scene.name))
      continue;
    std::unique_ptr<QWidget> widget(scene.make());
    widget->resize(scene.size);
    widget->show();
    // Let deferred work (layouts, queued loads) settle before the picture is taken.
    for (int i = 0; i < 3; ++i) {
      QTimer::singleShot(0, [] {});
      QApplication::processEvents();
    }
    const QString file = out.filePath(scene.name + QStringLiteral(".png"));
    if (widget->grab().save(file)) {
      std::printf("%s\n", qPrintable(file));
    } else {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
