// The Records tab for a save of each generation and with no save, and a sheet of every Generation III panel
// filled with sample values.
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Records/RecordsRootView.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "QuarnKit/Records/GameStatCatalog.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "Records/RecordsTestSupport.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#endif

namespace ostrel::screenshots {
namespace {

struct RecordsWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("records-settings.ini"))};
  UpdateManager updates{defaults};
};

RecordsWorld& recordsWorld()
{
  static RecordsWorld instance;
  return instance;
}

// The main window on the Records tab, with the file open when one is given.
QWidget* recordsTab(const QString& saveFile = {})
{
  auto* app = new OstrelTolvApp({QStringLiteral("OstrelTolv")}, recordsWorld().defaults, recordsWorld().updates);
  if (!saveFile.isEmpty())
    app->openFile(saveFile);
  app->rootView().setTab(AppTab::records);
  return &app->window();
}

} // namespace

OSTREL_SCREENSHOT("records-nosave", QSize(1440, 900), [] { return recordsTab(); });

#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
namespace {

QString written(const QString& name, const quarn::Bytes& image)
{
  const QString path = recordsWorld().dir.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  return path;
}

quarn::Bytes gen3Image(quarn::GameVariant variant, std::string_view name)
{
  // A small key with no coins under it, and cleared link records, as a new game leaves them; the statistics
  // read as the key, 2 each.
  quarn::test::Gen3ImageBuilder builder(variant);
  builder.securityKey(2);
  quarn::test::records::block1U16(builder, variant == quarn::GameVariant::fireRedLeafGreen ? 0x294 : 0x494,
                                  static_cast<std::uint16_t>(builder.key()));
  for (std::size_t i = 0; i < 5; ++i)
    quarn::test::records::linkRecord(builder, i, "", 0, 0, 0, 0);
  builder.trainerName(quarn::Gen3Charset::encode(name, 8)).trainerIDs(31337, 4).money(48210);
  return builder.build();
}

// Sample records with every panel filled, for the panel sheets.
quarn::TrainerRecords sampleRecords(quarn::GameVersion version)
{
  using R = quarn::TrainerRecords;
  std::vector<R::Star> stars{
      {1, "Hall of Fame", true, true, "Enter the Hall of Fame."},
      {2, "National Pokédex", false, true, "Own every species the National Pokédex lists."},
      {3, "Record Holder", false, false, "Set records in the link minigames."},
      {4, "Battle Tower", true, true, "Win fifty battles in a row."}};
  std::vector<R::StatValue> stats;
  std::int64_t v = 3;
  for (const auto& info : quarn::GameStatCatalog::entries(version)) {
    stats.push_back({info, info.novelty ? (v % 2 ? v * 7 : 0) : v * 113});
    ++v;
  }
  std::vector<R::Achievement> achievements{
      {"badges", "Gym Badges", "badges", 8, {1, 4, 8}},
      {"pokedex", "Pokédex", "owned", 176, {50, 150, 386}},
      {"shiny", "Shiny Hunter", "shinies", 0, {1, 5, 20}},
      {"steps", "Long Walker", "steps", 123456, {10000, 100000, 1000000}},
      {"battles", "Battler", "battles", 2400, {100, 1000, 5000}}};
  std::vector<R::FrontierSymbol> symbols;
  if (version == quarn::GameVersion::emerald)
    symbols = {
        {"Battle Tower", "Ability Symbol", true, true},       {"Battle Dome", "Tactics Symbol", true, false},
        {"Battle Palace", "Spirits Symbol", false, false},    {"Battle Arena", "Guts Symbol", true, false},
        {"Battle Factory", "Knowledge Symbol", false, false}, {"Battle Pike", "Luck Symbol", false, false},
        {"Battle Pyramid", "Brave Symbol", false, false}};
  return R(version, stars, stats, achievements, symbols);
}

records::Gen3SaveReadings sampleReadings(bool emerald)
{
  records::Gen3SaveReadings r;
  r.collectedRibbonCount = 1500;
  r.minigames.gameCornerCoins = emerald ? 2750 : 0;
  if (!emerald)
    r.minigames.trainerTower = {{0, 46380, 8}, {1, 215998, 3}, {2, 0, 0}, {3, 215999, 0}};
  r.minigames.berryCrush.pressingSpeeds = {0, 35, 0, 41};
  r.minigames.berryCrush.berryPowder = 1240;
  r.minigames.pokemonJump.bestScore = 3120;
  r.minigames.linkBattles = {{0, "WALLY", 1, 12, 3, 1}, {1, "", 2, 1200, 0, 0}};
  if (emerald) {
    r.minigames.frontierStreaks = quarn::FrontierStreakSummary{56, 21, 15};
    r.contestWinners = {{0, 25, 2, 3, "SPARKY", "MAY"}, {1, 1, 0, 3, "", "WALLY"}, {2, 999, 7, 3, "", ""}};
  }
  r.hallOfFame = {{2, {{25, 62, "SPARKY", 0, 0}, {1, 58, "", 0, 0}, {113, 55, "", 0, 0}}},
                  {1, {{25, 48, "SPARKY", 0, 0}}}};
  return r;
}

QWidget* panelSheet(quarn::GameVariant variant, quarn::GameVersion version, std::string_view name)
{
  const quarn::GBASave save(gen3Image(variant, name));
  auto* host = new BronzePanel;
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addWidget(new records::Gen3RecordsPage(save, version, sampleRecords(version),
                                                 sampleReadings(version == quarn::GameVersion::emerald)));
  return host;
}

} // namespace

OSTREL_SCREENSHOT("records-emerald", QSize(1440, 900), [] {
  return recordsTab(written(QStringLiteral("Emerald.sav"), gen3Image(quarn::GameVariant::emerald, "MAY")));
});
OSTREL_SCREENSHOT("records-firered", QSize(1440, 900), [] {
  return recordsTab(
      written(QStringLiteral("FireRed.sav"), gen3Image(quarn::GameVariant::fireRedLeafGreen, "RED")));
});
OSTREL_SCREENSHOT("records-crystal", QSize(1440, 900), [] {
  std::set<int> owned;
  for (int n = 1; n <= 120; ++n)
    owned.insert(n);
  std::set<int> seen = owned;
  for (int n = 121; n <= 180; ++n)
    seen.insert(n);
  const auto image = quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::crystal)
                         .trainerName("KRIS")
                         .trainerID(4812)
                         .money(123456)
                         .badges(0xFF, 0x05)
                         .playTime(41, 7, 33, 0)
                         .genderByte(1)
                         .dexOwned(owned)
                         .dexSeen(seen)
                         .build();
  return recordsTab(written(QStringLiteral("Crystal.sav"), image));
});
OSTREL_SCREENSHOT("records-platinum", QSize(1440, 900), [] {
  using Kind = quarn::Gen4SaveFile::BlockKind;
  quarn::test::Gen4HallOfFameAreaBuilder area;
  for (std::size_t slot = 0; slot < 4; ++slot) {
    std::vector<quarn::test::Gen4HallOfFameAreaBuilder::Member> team;
    for (std::uint16_t species : {448, 392, 445, 407, 468, 398}) {
      quarn::test::Gen4HallOfFameAreaBuilder::Member m;
      m.species = species;
      m.level = static_cast<std::uint8_t>(50 + slot * 4);
      team.push_back(m);
    }
    area.setSlot(slot, team);
  }
  area.setCount(4).setNextSlot(4).setSaveCounter(1);
  const auto blank = quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum)
                         .setU8(Kind::general, 0x82, 0x1F)
                         .setU32(Kind::general, 0x7C, 250000)
                         .setU16(Kind::general, 0x8A, 87)
                         .setU8(Kind::general, 0x8C, 12)
                         .setHallOfFame(quarn::test::Gen4ImageBuilder::Copy::primary, area.build())
                         .build();
  quarn::Gen4Save save(blank);
  save.setTrainerName("DAWN");
  return recordsTab(written(QStringLiteral("Platinum.sav"), save.serialized()));
});
OSTREL_SCREENSHOT("records-panels-emerald", QSize(1440, 1800),
                  [] { return panelSheet(quarn::GameVariant::emerald, quarn::GameVersion::emerald, "MAY"); });
OSTREL_SCREENSHOT("records-panels-firered", QSize(1440, 1600), [] {
  return panelSheet(quarn::GameVariant::fireRedLeafGreen, quarn::GameVersion::fireRed, "RED");
});
#endif

} // namespace ostrel::screenshots
