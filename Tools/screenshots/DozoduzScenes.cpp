// The Dozoduz tab: the species browser, an entry with its planning cards, the acquisition column with an
// Emerald save, the game chooser and the narrow layout.
#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Dozoduz/DozoduzRootView.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#endif

namespace ostrel::screenshots {
namespace {

// One scene's world: settings in a temporary folder, a document and the profile over those settings.
struct DozoduzWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("settings.ini"))};
  SaveDocument document;
  DozoduzProfile profile{defaults};
};

// The view on the canvas ground; the world lives as long as the picture's widget.
QWidget* scene(const std::function<void(DozoduzWorld&)>& prepare,
               const std::function<void(DozoduzRootModel&)>& adjust = {})
{
  auto* ground = new BronzePanel;
  auto* world = new DozoduzWorld;
  prepare(*world);
  auto* layout = new QVBoxLayout(ground);
  layout->setContentsMargins(0, 16, 0, 0);
  auto* view = new DozoduzRootView(world->document, DozoduzService::shared(), world->profile,
                                   GameDataService::shared(), world->defaults, nullptr);
  layout->addWidget(view);
  QObject::connect(ground, &QObject::destroyed, [world] { delete world; });
  view->model().settle();
  if (adjust) {
    adjust(view->model());
    view->model().settle();
  }
  view->refresh();
  return ground;
}

void preferFireRed(DozoduzWorld& world)
{
  world.profile.setPreferredGame(quarn::GameVersion::fireRed);
}

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
// `image` opened as `fileName`, the National order and the species of national number `species` selected.
QWidget* savedScene(const quarn::Bytes& image, const QString& fileName, std::int64_t species)
{
  return scene(
      [image, fileName](DozoduzWorld& world) {
        const QString path = world.dir.filePath(fileName);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
          file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
        file.close();
        world.document.open(path);
      },
      [species](DozoduzRootModel& model) {
        model.setSort(TolvSort::national);
        model.selectSpecies(species);
      });
}

// An Emerald save opened, the National order and species 280 selected; `adjust` moves the view on from there.
QWidget* emeraldScene(const std::function<void(DozoduzRootModel&)>& adjust = {})
{
  return scene(
      [](DozoduzWorld& world) {
        const quarn::Bytes image =
            quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).money(3000).build();
        const QString path = world.dir.filePath(QStringLiteral("Emerald.sav"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
          file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
        file.close();
        world.document.open(path);
      },
      [adjust](DozoduzRootModel& model) {
        model.setSort(TolvSort::national);
        model.selectSpecies(280);
        if (adjust)
          adjust(model);
      });
}
#endif

} // namespace

OSTREL_SCREENSHOT("dozoduz-chooser", QSize(1440, 900), [] { return scene([](DozoduzWorld&) {}); });

OSTREL_SCREENSHOT("dozoduz-species", QSize(1440, 900), [] {
  return scene(preferFireRed, [](DozoduzRootModel& model) {
    model.setSort(TolvSort::national);
    model.selectSpecies(6);
  });
});

OSTREL_SCREENSHOT("dozoduz-entry", QSize(1440, 900), [] {
  return scene(
      [](DozoduzWorld& world) {
        preferFireRed(world);
        world.defaults.setBool(SettingsKeys::showPlanningDetails, true);
      },
      [](DozoduzRootModel& model) {
        model.setSort(TolvSort::national);
        model.selectSpecies(133);
      });
});

OSTREL_SCREENSHOT("dozoduz-narrow", QSize(1200, 900), [] {
  return scene(preferFireRed, [](DozoduzRootModel& model) {
    model.setSort(TolvSort::national);
    model.selectSpecies(25);
  });
});

// The Competitive tab of other generations: a Platinum set with item, ability, nature and spread, and a Crystal
// set with its item.
OSTREL_SCREENSHOT("dozoduz-competitive-platinum", QSize(1440, 900), [] {
  return scene([](DozoduzWorld& world) { world.profile.setPreferredGame(quarn::GameVersion::platinum); },
               [](DozoduzRootModel& model) {
                 model.setSort(TolvSort::national);
                 model.selectSpecies(474);
                 model.setAcqTab(TolvAcqTab::competitive);
               });
});

OSTREL_SCREENSHOT("dozoduz-competitive-crystal", QSize(1440, 900), [] {
  return scene([](DozoduzWorld& world) { world.profile.setPreferredGame(quarn::GameVersion::crystal); },
               [](DozoduzRootModel& model) {
                 model.setSort(TolvSort::national);
                 model.selectSpecies(143);
                 model.setAcqTab(TolvAcqTab::competitive);
               });
});

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
OSTREL_SCREENSHOT("dozoduz-acquisition", QSize(1440, 900), [] { return emeraldScene(); });
// The Competitive tab of the same Emerald scene: the recommended sets the data holds for the species.
OSTREL_SCREENSHOT("dozoduz-competitive", QSize(1440, 900), [] {
  return emeraldScene([](DozoduzRootModel& model) { model.setAcqTab(TolvAcqTab::competitive); });
});
// Species whose places list time-of-day, season and area chips, with a save open: the verdict, the step
// chips and the tab strip stay inside the column.
OSTREL_SCREENSHOT("dozoduz-acquisition-black", QSize(1600, 1000), [] {
  return savedScene(quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::blackWhite).build(),
                    QStringLiteral("Black.sav"), 507);
});
OSTREL_SCREENSHOT("dozoduz-acquisition-black-basculin", QSize(1600, 1000), [] {
  return savedScene(quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::blackWhite).build(),
                    QStringLiteral("Black.sav"), 550);
});
OSTREL_SCREENSHOT("dozoduz-acquisition-heartgold", QSize(1600, 1000), [] {
  return savedScene(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver).build(),
                    QStringLiteral("HeartGold.sav"), 21);
});
OSTREL_SCREENSHOT("dozoduz-acquisition-platinum", QSize(1600, 1000), [] {
  return savedScene(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build(),
                    QStringLiteral("Platinum.sav"), 223);
});
OSTREL_SCREENSHOT("dozoduz-acquisition-platinum-finneon", QSize(1600, 1000), [] {
  return savedScene(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build(),
                    QStringLiteral("Platinum.sav"), 456);
});
#endif

} // namespace ostrel::screenshots
