// The walkthrough tab: the game chooser without a save, and the resolved walkthrough over builder-made saves.
#include <algorithm>
#include <optional>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzProfile.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "OstrelTolv/Walkthrough/WalkReadingPane.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#endif

namespace ostrel::screenshots {
namespace {

// Settings of the pictures live in a temporary folder, never in the user's.
struct WalkWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("walk-settings.ini"))};
  UpdateManager updates{defaults};
};

WalkWorld& world()
{
  static WalkWorld instance;
  return instance;
}

// The main window on the walkthrough tab, with `image` opened when given.
QWidget* walkthroughWindow(const QByteArray& image = {}, const QString& fileName = {})
{
  DozoduzProfile::shared().setPreferredGame(std::nullopt);
  auto* app = new OstrelTolvApp({QStringLiteral("OstrelTolv")}, world().defaults, world().updates);
  if (!image.isEmpty()) {
    const QString path = world().dir.filePath(fileName);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
      file.write(image);
    file.close();
    app->openFile(path);
  }
  app->rootView().setTab(AppTab::walkthrough);
  QCoreApplication::processEvents();
  return &app->window();
}

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
QByteArray bytes(const quarn::Bytes& image)
{
  return {reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size())};
}

QByteArray fireRedImage()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::fireRedLeafGreen);
  builder.trainerIDs(1996, 2024).money(3000);
  return bytes(builder.build());
}

QByteArray emeraldImage()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  // The first three badges.
  builder.trainerIDs(31337, 4242).money(12840).flag(0x867).flag(0x868).flag(0x869);
  return bytes(builder.build());
}
#endif

// The walkthrough window on one of its board lenses; `game` picks the version when no save is open.
QWidget* boardWindow(WalkLens lens, const QByteArray& image, const QString& fileName,
                     std::optional<quarn::GameVersion> game = std::nullopt)
{
  QWidget* window = walkthroughWindow(image, fileName);
  if (game)
    DozoduzProfile::shared().setPreferredGame(*game);
  if (auto* tab = window->findChild<WalkthroughRootView*>()) {
    tab->model().refresh();
    tab->model().toggleLens(lens);
    tab->model().refresh();
  }
  QCoreApplication::processEvents();
  return window;
}

} // namespace

OSTREL_SCREENSHOT("walkthrough-gyms-crystal", QSize(1440, 900),
                  [] { return boardWindow(WalkLens::gyms, {}, {}, quarn::GameVersion::crystal); });
OSTREL_SCREENSHOT("walkthrough-gyms-platinum", QSize(1440, 900),
                  [] { return boardWindow(WalkLens::gyms, {}, {}, quarn::GameVersion::platinum); });

OSTREL_SCREENSHOT("walkthrough-chooser", QSize(1440, 900), [] { return walkthroughWindow(); });

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
OSTREL_SCREENSHOT("walkthrough-emerald", QSize(1440, 900),
                  [] { return walkthroughWindow(emeraldImage(), QStringLiteral("Emerald.sav")); });

// The Emerald walkthrough's first gym chapter (or, without one, its first chapter) with its last step
// selected.
OSTREL_SCREENSHOT("walkthrough-step", QSize(1440, 900), [] {
  QWidget* window = walkthroughWindow(emeraldImage(), QStringLiteral("EmeraldStep.sav"));
  if (auto* tab = window->findChild<WalkthroughRootView*>()) {
    WalkthroughModel& model = tab->model();
    if (const auto& spine = model.spine(); spine && !spine->chapters.empty()) {
      const auto gym = std::find_if(spine->chapters.begin(), spine->chapters.end(),
                                    [](const quarn::WalkthroughChapter& c) { return c.kind == "gym"; });
      const auto& chapter = gym == spine->chapters.end() ? spine->chapters.front() : *gym;
      model.selectChapter(chapter.id);
      if (const auto& steps = spine->steps(chapter.id); !steps.empty())
        model.selectStep(steps.back().id);
      model.refresh();
    }
  }
  return window;
});

OSTREL_SCREENSHOT("walkthrough-gyms", QSize(1440, 900), [] {
  return boardWindow(WalkLens::gyms, emeraldImage(), QStringLiteral("EmeraldGyms.sav"));
});
OSTREL_SCREENSHOT("walkthrough-legendaries", QSize(1440, 900), [] {
  return boardWindow(WalkLens::legendaries, emeraldImage(), QStringLiteral("EmeraldLegends.sav"));
});
OSTREL_SCREENSHOT("walkthrough-gyms-firered", QSize(1440, 900), [] {
  return boardWindow(WalkLens::gyms, fireRedImage(), QStringLiteral("FireRedGyms.sav"));
});
OSTREL_SCREENSHOT("walkthrough-legendaries-firered", QSize(1440, 900), [] {
  return boardWindow(WalkLens::legendaries, fireRedImage(), QStringLiteral("FireRedLegends.sav"));
});

// The Trainer's Desk (coach card and routes left behind), scrolled into view.
static QWidget* deskWindow(const QByteArray& image, const QString& fileName)
{
  QWidget* window = walkthroughWindow(image, fileName);
  window->resize(1440, 900);
  QCoreApplication::processEvents();
  if (auto* tab = window->findChild<WalkthroughRootView*>())
    if (QWidget* desk = tab->findChild<QWidget*>(QStringLiteral("walkDesk")))
      tab->readingPane()->ensureWidgetVisible(desk, 0, 0);
  QCoreApplication::processEvents();
  return window;
}

OSTREL_SCREENSHOT("walkthrough-coach-emerald", QSize(1440, 900),
                  [] { return deskWindow(emeraldImage(), QStringLiteral("EmeraldCoach.sav")); });
OSTREL_SCREENSHOT("walkthrough-coach-firered", QSize(1440, 900),
                  [] { return deskWindow(fireRedImage(), QStringLiteral("FireRedCoach.sav")); });

OSTREL_SCREENSHOT("walkthrough-red", QSize(1440, 900), [] {
  const quarn::Bytes image =
      quarn::test::Gen1ImageBuilder().trainerID(2718).badges(0b0000'0111).playTime(14, 7, 0, false).build();
  return walkthroughWindow(bytes(image), QStringLiteral("Red.sav"));
});

OSTREL_SCREENSHOT("walkthrough-gold", QSize(1440, 900), [] {
  const quarn::Bytes image = quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::goldSilver)
                                 .trainerID(1999)
                                 .badges(0xFF, 0x0F)
                                 .playTime(48, 30, 0, 0)
                                 .build();
  return walkthroughWindow(bytes(image), QStringLiteral("Gold.sav"));
});
#endif

} // namespace ostrel::screenshots
