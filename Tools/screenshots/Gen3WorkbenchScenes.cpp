// The Generation III workbench with a populated save: Emerald wide with the party board, a box of mixed
// tiles, the storage search's results, and FireRed in the compact layout with the floating inspector.
#include <QAbstractButton>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Gen3/CreationSheet.h"
#include "OstrelTolv/Gen3/SpecialEventsSection.h"
#include "OstrelTolv/Gen3/StorageGridView.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/Gen3ImageBuilder.h"
#endif

namespace ostrel::screenshots {
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
namespace {

struct WorkbenchWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("settings.ini"))};
  UpdateManager updates{defaults};
};

WorkbenchWorld& workbenchWorld()
{
  static WorkbenchWorld instance;
  return instance;
}

struct Member {
  std::uint16_t species;
  std::int64_t level;
  std::string nickname;
  bool shiny = false;
  std::uint16_t item = 0;
};

quarn::Pk3 record(const Member& m, bool party)
{
  GameDataService& data = GameDataService::shared();
  const auto info = data.species(m.species);
  const quarn::BaseStats base = info ? info->baseStats : quarn::BaseStats{50, 50, 50, 50, 50, 50};
  const std::string speciesName = info ? info->name : std::string("POKEMON");
  const quarn::Gen3Name name =
      m.nickname.empty()
          ? quarn::Gen3Name::defaultSpeciesName(QString::fromStdString(speciesName).toUpper().toStdString())
          : quarn::Gen3Name::custom(m.nickname);
  const quarn::Pk3::Template t(m.species, m.level, m.species % 25, quarn::IVSpread{31, 25, 28, 30, 20, 27},
                               quarn::EVSpread{}, {33, 98}, {35, 30}, {0, 0}, 0, 70, m.item, name, "MAY",
                               12345, 54321, m.shiny, std::nullopt, info ? info->genderRatio : 127, 4, 5, 16,
                               3, 0, quarn::Pk3::englishLanguage);
  return quarn::Pk3::create(t, base, data.growthRate(m.species), party);
}

quarn::Bytes gen3Save(quarn::GameVariant variant)
{
  quarn::test::Gen3ImageBuilder builder(variant);
  const std::vector<Member> party{
      {6, 52, "BLAZE", false, 13}, {25, 38, ""}, {130, 44, "", true}, {94, 47, "SPECTER"}};
  builder.money(148200).partyCount(static_cast<std::uint8_t>(party.size()));
  for (std::size_t i = 0; i < party.size(); ++i)
    builder.partyRecord(static_cast<int>(i), record(party[i], true).raw());
  const std::vector<Member> boxed{{1, 12, ""},   {4, 15, ""},         {7, 14, ""},   {149, 55, "", true},
                                  {143, 40, ""}, {65, 41, "KADABRA"}, {248, 60, ""}, {197, 33, ""},
                                  {133, 20, ""}, {81, 22, ""},        {113, 30, ""}, {150, 70, "", true}};
  const std::vector<int> boxSlots{0, 1, 2, 4, 7, 8, 9, 13, 15, 20, 22, 27};
  for (std::size_t i = 0; i < boxed.size(); ++i)
    builder.boxRecord(0, boxSlots[i], record(boxed[i], false).asBoxed().raw());
  builder.boxRecord(1, 3, record({133, 25, "EVEE"}, false).asBoxed().raw());
  constexpr std::size_t boxNamesOffset = 0x8344;
  builder.pcBuffer(boxNamesOffset, quarn::Gen3Charset::encode("FAVOURITES", 9));
  return builder.build();
}

QString writeSave(quarn::GameVariant variant, const QString& fileName)
{
  const quarn::Bytes image = gen3Save(variant);
  const QString path = workbenchWorld().dir.filePath(fileName);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  return path;
}

OstrelTolvApp* openApp(quarn::GameVariant variant, const QString& fileName)
{
  auto* app =
      new OstrelTolvApp({QStringLiteral("OstrelTolv")}, workbenchWorld().defaults, workbenchWorld().updates);
  app->openFile(writeSave(variant, fileName));
  return app;
}

} // namespace

OSTREL_SAMPLE_SAVE("Emerald.sav", [] { return gen3Save(quarn::GameVariant::emerald); });
OSTREL_SAMPLE_SAVE("FireRed.sav", [] { return gen3Save(quarn::GameVariant::fireRedLeafGreen); });

OSTREL_SCREENSHOT("workbench-emerald", QSize(1440, 900), [] {
  return &openApp(quarn::GameVariant::emerald, QStringLiteral("Emerald.sav"))->window();
});

OSTREL_SCREENSHOT("workbench-emerald-box", QSize(1440, 900), [] {
  OstrelTolvApp* app = openApp(quarn::GameVariant::emerald, QStringLiteral("EmeraldBox.sav"));
  app->browser().navigate(SlotLocation::box(0, 4));
  return &app->window();
});

OSTREL_SCREENSHOT("storage-search-results", QSize(1440, 900), [] {
  OstrelTolvApp* app = openApp(quarn::GameVariant::emerald, QStringLiteral("EmeraldSearch.sav"));
  app->browser().setSelection(StorageSelection::box(0));
  if (auto* grid = app->window().findChild<StorageGridView*>()) {
    grid->toggleSearch();
    app->browser().setSearchText(QStringLiteral("e"));
  }
  return &app->window();
});

// The creation sheet over an Emerald save, aimed at a taken box slot (seeding moves it to a free one).
OSTREL_SCREENSHOT("gen3-create", QSize(1000, 752), [] {
  OstrelTolvApp* app = openApp(quarn::GameVariant::emerald, QStringLiteral("EmeraldCreate.sav"));
  app->browser().presentCreation(SaveDocument::CreateDestination::toBox(0, 0),
                                 &std::get<quarn::GBASave>(app->document().loaded()));
  // The workbench opened its own sheet inside the window; the picture takes a free-standing one.
  if (auto* opened = app->window().findChild<CreationSheet*>())
    opened->reject();
  return new CreationSheet(app->document(), app->browser(), workbenchWorld().defaults, nullptr);
});

namespace {

// The creation sheet on one tab, with a draft worth looking at.
CreationSheet* creationOn(CreationTab tab)
{
  OstrelTolvApp* app = openApp(quarn::GameVariant::emerald, QStringLiteral("EmeraldCreateTab.sav"));
  auto* sheet = new CreationSheet(app->document(), app->browser(), workbenchWorld().defaults, nullptr);
  AccessibilityPrefs::shared().setReduceMotion(true);
  sheet->show();
  PokemonDraft& draft = sheet->model().draft();
  draft.changeSpecies(25, GameDataService::shared());
  draft.setLevel(30);
  draft.setNickname(QStringLiteral("SPARKY"));
  draft.setNature(3);
  draft.setHeldItem(13);
  StatVector ivs;
  ivs.values = {31, 31, 20, 31, 25, 31};
  draft.setIVs(ivs);
  StatVector evs;
  evs.values = {4, 252, 0, 0, 0, 252};
  draft.setEVs(evs);
  sheet->setTab(tab);
  AccessibilityPrefs::shared().setReduceMotion(false);
  return sheet;
}

QString writeEventsSave()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  builder.money(148200).partyCount(1).partyRecord(0, record({25, 38, ""}, true).raw());
  builder.flag(0x864);                       // entered the Hall of Fame
  builder.bagSlot(1, 0, 371, 1).flag(0x8D5); // Aurora Ticket, route open
  builder.bagSlot(1, 1, 370, 1);             // Mystic Ticket without its route
  const quarn::Bytes image = builder.build();
  const QString path = workbenchWorld().dir.filePath(QStringLiteral("EmeraldEvents.sav"));
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  return path;
}

} // namespace

// Mew on FireRed under Strict: the legality card's summary is a long sentence, held to two lines.
OSTREL_SCREENSHOT("gen3-create-firered-mew", QSize(1000, 752), [] {
  OstrelTolvApp* app = openApp(quarn::GameVariant::fireRedLeafGreen, QStringLiteral("FireRedCreate.sav"));
  auto* sheet = new CreationSheet(app->document(), app->browser(), workbenchWorld().defaults, nullptr);
  sheet->show();
  PokemonDraft& draft = sheet->model().draft();
  draft.setStrict(true);
  draft.changeSpecies(151, GameDataService::shared());
  sheet->hide();
  return sheet;
});

OSTREL_SCREENSHOT("gen3-create-stats", QSize(1000, 752), [] { return creationOn(CreationTab::stats); });
OSTREL_SCREENSHOT("gen3-create-moves", QSize(1000, 752), [] { return creationOn(CreationTab::moves); });
OSTREL_SCREENSHOT("gen3-create-origin", QSize(1000, 752), [] { return creationOn(CreationTab::origin); });

OSTREL_SCREENSHOT("special-events", QSize(560, 620), [] {
  auto* app =
      new OstrelTolvApp({QStringLiteral("OstrelTolv")}, workbenchWorld().defaults, workbenchWorld().updates);
  app->openFile(writeEventsSave());
  return specialEventsSheet(&app->document(), {}, nullptr);
});

// The question an Enable button asks, over the Special Events sheet.
OSTREL_SCREENSHOT("special-events-confirm", QSize(520, 240), []() -> QWidget* {
  auto* app =
      new OstrelTolvApp({QStringLiteral("OstrelTolv")}, workbenchWorld().defaults, workbenchWorld().updates);
  app->openFile(writeEventsSave());
  ModalSheet* sheet = specialEventsSheet(&app->document(), {}, nullptr);
  for (EventRow* row : sheet->findChild<SpecialEventsSection*>()->rows())
    if (row->actionButton() && row->actionButton()->isVisibleTo(row)) {
      row->actionButton()->click();
      if (QMessageBox* box = row->confirmation())
        return box;
    }
  return sheet;
});

OSTREL_SCREENSHOT("workbench-firered", QSize(1200, 900), [] {
  return &openApp(quarn::GameVariant::fireRedLeafGreen, QStringLiteral("FireRed.sav"))->window();
});
#endif

} // namespace ostrel::screenshots
