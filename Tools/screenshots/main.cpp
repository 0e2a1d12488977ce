#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "LayoutCheck.h"
#include "OstrelTolv/Design/Theme.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {

std::vector<Scene>& scenes()
{
  static std::vector<Scene> all;
  return all;
}

std::vector<SampleSave>& sampleSaves()
{
  static std::vector<SampleSave> all;
  return all;
}

} // namespace ostrel::screenshots

namespace {

// A main window is set up for a screen of the scene's size, so that its minimum (menu bar included) fits it as
// it does on such a screen.
void fitScreen(QWidget* widget, QSize size)
{
  if (auto* window = qobject_cast<ostrel::MainWindow*>(widget))
    window->configure(QRect(QPoint(0, 0), size));
  widget->resize(size);
}

void settle()
{
  // Let deferred work (layouts, queued loads) settle before the widget is looked at.
  for (int i = 0; i < 3; ++i) {
    QTimer::singleShot(0, [] {});
    QApplication::processEvents();
  }
}

// Builds every scene (or the named ones) at the minimum window size, at 1600 × 1000 and at 2560 × 1440 and
// prints each layout fault; fails when there is one. A sheet (a scene that is a dialog) is opened over a
// window of the size, as the application opens it, and must fit that window with every button in view.
// "--shard=K/N" (0 <= K < N) checks every N-th scene from the K-th, so N processes share the scenes;
// "--minimum-size" checks the minimum window size only.
int checkLayouts(QStringList wanted)
{
  const bool minimumOnly = wanted.removeAll(QStringLiteral("--minimum-size")) > 0;
  int shard = 0;
  int shards = 1;
  for (auto it = wanted.begin(); it != wanted.end(); ++it) {
    if (!it->startsWith(QStringLiteral("--shard=")))
      continue;
    const QStringList parts = it->mid(8).split(QLatin1Char('/'));
    bool shardRead = false;
    bool shardsRead = false;
    if (parts.size() == 2) {
      shard = parts[0].toInt(&shardRead);
      shards = parts[1].toInt(&shardsRead);
    }
    if (!shardRead || !shardsRead || shards < 1 || shard < 0 || shard >= shards) {
      std::fprintf(stderr, "--shard takes K/N with 0 <= K < N\n");
      return 2;
    }
    wanted.erase(it);
    break;
  }
  int faults = 0;
  int index = -1;
  for (const auto& scene : ostrel::screenshots::scenes()) {
    if (!wanted.isEmpty() && !wanted.contains(scene.name))
      continue;
    if (++index % shards != shard)
      continue;
    const std::vector<QSize> sizes = minimumOnly ? std::vector<QSize>{QSize(1100, 720)}
                                                 : std::vector<QSize>{QSize(1100, 720), QSize(1600, 1000),
                                                                      QSize(2560, 1440)};
    for (const QSize size : sizes) {
      std::unique_ptr<QWidget> window; // outlives the sheet it parents
      std::unique_ptr<QWidget> widget(scene.make());
      QStringList found;
      if (auto* sheet = qobject_cast<QDialog*>(widget.get())) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        window->show();
        sheet->setParent(window.get(), sheet->windowFlags());
        sheet->open();
        settle();
        found = ostrel::screenshots::sheetFaults(sheet, size);
      } else {
        fitScreen(widget.get(), size);
        widget->show();
        settle();
      }
      found += ostrel::screenshots::layoutFaults(widget.get());
      for (const QString& fault : found) {
        std::printf("%s @%dx%d: %s\n", qPrintable(scene.name), size.width(), size.height(), qPrintable(fault));
        ++faults;
      }
    }
  }
  std::printf("%d layout fault(s)\n", faults);
  return faults == 0 ? 0 : 1;
}

// Writes every sample save image into `folder`, one file each, and prints their paths.
int writeSaves(const QString& folder)
{
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(folder));
    return 1;
  }
  int failures = 0;
  for (const auto& sample : ostrel::screenshots::sampleSaves()) {
    const quarn::Bytes image = sample.make();
    const QString path = QDir(folder).filePath(sample.fileName);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size())) ==
            static_cast<qint64>(image.size())) {
      std::printf("%s\n", qPrintable(path));
    } else {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

} // namespace

// Usage: OstrelScreenshots <output folder> [scene names...]; without names every scene is rendered.
// OstrelScreenshots --check-layout [--shard=K/N] [--minimum-size] [scene names...] checks the layouts instead of
// writing pictures;
// OstrelScreenshots --write-saves <folder> writes the scenes' save images there, to be opened in the app.
int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  ostrel::Theme::apply(app);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty()) {
    std::fprintf(stderr, "usage: OstrelScreenshots <output folder> [scene...]\n"
                         "       OstrelScreenshots --check-layout [--shard=K/N] [--minimum-size] [scene...]\n"
                         "       OstrelScreenshots --write-saves <folder>\n");
    return 2;
  }
  if (args.front() == QStringLiteral("--check-layout"))
    return checkLayouts(args.mid(1));
  if (args.front() == QStringLiteral("--write-saves"))
    return args.size() == 2 ? writeSaves(args[1]) : 2;
  // "--size=WxH" after the folder renders every scene at that window size instead of its own.
  std::optional<QSize> forced;
  QStringList rest = args.mid(1);
  for (auto it = rest.begin(); it != rest.end();) {
    if (it->startsWith(QStringLiteral("--size="))) {
      const QStringList parts = it->mid(7).split(QLatin1Char('x'));
      if (parts.size() == 2)
        forced = QSize(parts[0].toInt(), parts[1].toInt());
      it = rest.erase(it);
    } else {
      ++it;
    }
  }
  const QDir out(args.front());
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
    return 1;
  }
  const QStringList wanted = rest;
  int failures = 0;
  for (const auto& scene : ostrel::screenshots::scenes()) {
    if (!wanted.isEmpty() && !wanted.contains(scene.name))
      continue;
    std::unique_ptr<QWidget> widget(scene.make());
    fitScreen(widget.get(), forced.value_or(scene.size));
    widget->show();
    settle();
    const QString suffix =
        forced ? QStringLiteral("@%1x%2").arg(forced->width()).arg(forced->height()) : QString();
    const QString file = out.filePath(scene.name + suffix + QStringLiteral(".png"));
    if (widget->grab().save(file)) {
      std::printf("%s\n", qPrintable(file));
    } else {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
