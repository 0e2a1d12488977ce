// The encyclopedia's reading sheets: the mechanics guides, the effort-value training spots and the
// competitive card with complete Generation III sets.
#include <memory>

#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzEVTrainingView.h"
#include "OstrelTolv/Dozoduz/DozoduzGuidesView.h"
#include "OstrelTolv/Dozoduz/TolvCompetitiveCard.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/FakeGameDataStore.h"
#include "Support/Gen3ImageBuilder.h"
#endif

namespace ostrel::screenshots {

OSTREL_SCREENSHOT("guides", QSize(920, 640), [] {
  return tolvReferenceSheet(
      nullptr, new DozoduzGuidesView(DozoduzService::shared().mechanics(), std::nullopt), 920, 640, [] {});
});

OSTREL_SCREENSHOT("guides-search", QSize(920, 640), [] {
  auto* view = new DozoduzGuidesView(DozoduzService::shared().mechanics(), QStringLiteral("ev-training"));
  view->frame()->searchField()->setText(QStringLiteral("ev"));
  return tolvReferenceSheet(nullptr, view, 920, 640, [] {});
});

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
namespace {

// An Emerald save with three badges, kept beside the sheet.
struct EmeraldWorld {
  QTemporaryDir dir;
  SaveDocument document;
};

} // namespace

OSTREL_SCREENSHOT("ev-training", QSize(720, 560), [] {
  auto* world = new EmeraldWorld;
  const quarn::Bytes image = quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).money(3000).build();
  const QString path = world->dir.filePath(QStringLiteral("Emerald.sav"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  world->document.open(path);
  DozoduzService& service = DozoduzService::shared();
  const auto version = quarn::GameVersion::emerald;
  auto* sheet = tolvReferenceSheet(
      nullptr,
      new DozoduzEVTrainingView(version, service.saveState(world->document, version), service.store()), 720,
      560, [] {});
  QObject::connect(sheet, &QObject::destroyed, [world] { delete world; });
  return sheet;
});

namespace {

// The card over two hand-made sets (the shipped data holds none yet), with the real moves and names.
QWidget* competitiveCard()
{
  GameDataService& real = GameDataService::shared();
  auto store = std::make_shared<quarn::test::FakeGameDataStore>();
  std::int64_t species = 0;
  for (const quarn::SpeciesInfo& info : real.allSpecies(quarn::GameVariant::emerald))
    if (info.name == "Ralts") {
      species = info.internalID;
      store->addSpecies(info);
    }
  std::int64_t spoon = 0;
  for (std::int64_t item = 1; item < 400 && !spoon; ++item)
    if (real.itemName(item) == QLatin1String("Twisted Spoon") ||
        real.itemName(item) == QLatin1String("TwistedSpoon"))
      spoon = item;
  for (const std::int64_t move : {94, 85, 104, 347, 248, 182, 0})
    if (const auto info = real.move(move))
      store->moves[move] = *info;
  if (real.store()) {
    if (const auto info = store->species(species))
      for (const std::int64_t ability : info->abilityIDs)
        if (const auto name = real.store()->abilityName(ability))
          store->abilityNames[ability] = *name;
    store->itemNames[spoon] = real.itemName(spoon).toStdString();
  }
  quarn::CompetitiveSet calm;
  calm.name = "Calm Mind Sweeper";
  calm.format = "UU";
  calm.moves = {94, 85, 347, 104};
  calm.item = spoon;
  calm.nature = 15;
  calm.evs.specialAttack = 252;
  calm.evs.speed = 252;
  calm.evs.hp = 4;
  quarn::CompetitiveSet story;
  story.name = "Story Partner";
  story.format = "in-game";
  story.moves = {94, 248, 0, 0};
  story.nature = 10;
  store->competitiveSetLists[{species, quarn::GameVariant::emerald}] = {story, calm};
  auto* data = new GameDataService(store);
  quarn::DozoduzEntry entry;
  entry.version = quarn::GameVersion::emerald;
  entry.internalID = species;
  entry.speciesKey = species;
  entry.name = "Ralts";
  auto* ground = new BronzePanel;
  auto* column = new QVBoxLayout(ground);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(new TolvCompetitiveCard({entry, true, 2, std::nullopt, {}, std::nullopt}, *data));
  column->addStretch(1);
  QObject::connect(ground, &QObject::destroyed, [data] { delete data; });
  return ground;
}

} // namespace

OSTREL_SCREENSHOT("dozoduz-competitive-card", QSize(420, 760), [] { return competitiveCard(); });
#endif

} // namespace ostrel::screenshots
