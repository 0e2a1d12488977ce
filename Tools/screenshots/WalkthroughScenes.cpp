// The walkthrough tab: the game chooser without a save, and the resolved walkthrough over builder-made saves.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "OstrelTolv/Walkthrough/WalkReadingPane.h"
#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Gen4SaveLayout.h"
#include "QuarnKit/Gen4/Pk4Template.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#endif

namespace ostrel::screenshots {
namespace {

// Settings of the pictures live in a temporary folder, never in the user's.
struct WalkWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("walk-settings.ini"))};
  UpdateManager updates{defaults};
};

WalkWorld& walkWorld()
{
  static WalkWorld instance;
  return instance;
}

// The main window on the walkthrough tab, with `image` opened when given.
QWidget* walkthroughWindow(const QByteArray& image = {}, const QString& fileName = {})
{
  DozoduzProfile::shared().setPreferredGame(std::nullopt);
  auto* app = new OstrelTolvApp({QStringLiteral("OstrelTolv")}, walkWorld().defaults, walkWorld().updates);
  if (!image.isEmpty()) {
    const QString path = walkWorld().dir.filePath(fileName);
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

// Emerald in mid-game: five badges with their flags and leaders, the errands up to Norman's gym done.
QByteArray emeraldMidGameImage()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::emerald);
  builder.trainerIDs(31337, 4242).money(48210);
  for (std::size_t flag :
       {0x860, 0x861, 0x82, 0x89, 0x8f, 0xbc, 0xbd, 0x6d, 0x95, 0x5a, 0x6b, 0x6a, 0x8b, 0x10a, 0xdd, 0x7a})
    builder.flag(flag);
  for (std::size_t badge = 0; badge < 5; ++badge)
    builder.flag(0x867 + badge).flag(0x500 + 265 + badge);
  builder.flag(0x500 + 656).flag(0x500 + 602);
  // HM01 to HM06 in the TM case.
  for (int hm = 0; hm < 6; ++hm)
    builder.bagSlot(3, hm, static_cast<std::uint16_t>(339 + hm), 1);
  return bytes(builder.build());
}

// FireRed after the Hall of Fame, in the Sevii postgame: all badges, the league beaten, the Ruby delivered.
QByteArray fireRedSeviiImage()
{
  quarn::test::Gen3ImageBuilder builder(quarn::GameVariant::fireRedLeafGreen);
  builder.trainerIDs(1996, 2024).money(214500);
  for (std::size_t flag = 0x820; flag <= 0x829; ++flag)
    builder.flag(flag);
  for (std::size_t flag = 0x4b0; flag <= 0x4bc; ++flag)
    builder.flag(flag);
  for (std::size_t flag :
       {0x82c, 0x845, 0x846, 0x2dd, 0x2a3, 0x258, 0x234, 0x237, 0x23c, 0x23d, 0x246, 0x250})
    builder.flag(flag);
  return bytes(builder.build());
}

// HeartGold just arrived in Kanto: the eight Johto badges with the Thunder and Marsh badges, the League
// beaten and the National Pokédex, the story's key items and HM01 to HM07, and the Pokémon met on the way.
QByteArray heartGoldKantoImage()
{
  using Block = quarn::Gen4SaveFile::BlockKind;
  const auto& at = quarn::Gen4SaveLayout::heartGoldSoulSilverOffsets;
  quarn::test::Gen4ImageBuilder builder(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver);
  builder.setU32(Block::general, at.trainerID, 2010)
      .setU32(Block::general, at.money, 123450)
      .setU8(Block::general, at.badges, 0xFF)
      .setU8(Block::general, *at.kantoBadges, 0b0010'0100)
      .setU8(Block::general, at.progress, 0x03)
      .setU16(Block::general, at.hours, 52);
  // The key items pocket follows the 165 slots of the items pocket, the TM case the 50 key item slots.
  const std::size_t keyItems = at.bag + 4 * 165;
  const std::size_t machines = keyItems + 4 * 50;
  std::size_t slot = 0;
  for (std::uint16_t item : {450, 445, 446, 477, 483, 474, 456}) {
    builder.setU16(Block::general, keyItems + 4 * slot, item)
        .setU16(Block::general, keyItems + 4 * slot + 2, 1);
    ++slot;
  }
  for (std::uint16_t hm = 0; hm < 7; ++hm)
    builder.setU16(Block::general, machines + 4 * hm, static_cast<std::uint16_t>(420 + hm))
        .setU16(Block::general, machines + 4 * hm + 2, 1);
  // Seen and caught flags, one bit per species.
  std::map<std::size_t, std::uint8_t> dex;
  for (int species : {155, 156, 157, 16, 19, 41, 74, 175, 185, 130, 250, 133, 147}) {
    const auto bit = static_cast<std::size_t>(species - 1);
    dex[bit / 8] = static_cast<std::uint8_t>(dex[bit / 8] | 1u << (bit % 8));
  }
  for (const auto& [byte, bits] : dex)
    builder.setU8(Block::general, at.seen + byte, bits).setU8(Block::general, at.caught + byte, bits);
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

OSTREL_SCREENSHOT("walkthrough-emerald-midgame", QSize(1440, 900), [] {
  return walkthroughWindow(emeraldMidGameImage(), QStringLiteral("EmeraldMidGame.sav"));
});
OSTREL_SCREENSHOT("walkthrough-firered-sevii", QSize(1440, 900),
                  [] { return walkthroughWindow(fireRedSeviiImage(), QStringLiteral("FireRedSevii.sav")); });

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
  // The desk has its place once the window is shown and its layouts have settled.
  window->show();
  for (int i = 0; i < 3; ++i)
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
// The detail of a gym step built in code: the leader's team against a party, the route's items, trainers
// and wild species, the badge and the requirements judged against a Generation III save.
QWidget* stepDetailScene()
{
  WalkthroughStepDetail detail;
  detail.step.id = 1;
  detail.step.locationID = 17;
  detail.step.routeLine = "Petalburg City → Route 104 → Petalburg Woods → Rustboro City";
  detail.locationName = "Route 104";
  quarn::GymTeam roxanne;
  roxanne.leader = "Roxanne";
  roxanne.members = {{74, 12, {}}, {74, 12, {}}, {299, 15, {}}};
  detail.battleTeams = {roxanne};
  detail.partyLevels = {14, 11, 9};
  detail.locatedItems = {{13, "ball", 1, ""}, {26, "hidden", 1, "behind the flower bed"}, {4, "gift", 2, ""}};
  for (std::int64_t id = 1; id <= 4; ++id) {
    quarn::TrainerInfo trainer;
    trainer.id = id;
    trainer.trainerClass = id % 2 == 0 ? "Youngster" : "Lass";
    trainer.name = id % 2 == 0 ? "Billy" : "Haley";
    trainer.members = {{263, 5 + id, {}}, {265, 4 + id, {}}};
    detail.routeTrainers.push_back(trainer);
  }
  detail.rewards = {{"badge", 1, "Stone Badge"}, {"tm", 39, ""}};
  detail.requirements = {{quarn::RequirementKind::badge, 1, std::nullopt, 0},
                         {quarn::RequirementKind::hm, 3, std::nullopt, 0},
                         {quarn::RequirementKind::money, 3000, std::nullopt, 0}};
  const auto wild = [](std::int64_t key, const char* method, std::int64_t chance, std::int64_t lo,
                       std::int64_t hi) {
    quarn::LocationEncounterSpecies e;
    e.speciesKey = key;
    e.method = method;
    e.slotChance = chance;
    e.levelMin = lo;
    e.levelMax = hi;
    return e;
  };
  detail.encounters = {wild(261, "walk", 40, 4, 5),      wild(276, "walk", 20, 4, 5),
                       wild(183, "walk", 10, 4, 5),      wild(72, "surf", 60, 5, 30),
                       wild(278, "surf", 40, 10, 30),    wild(129, "old_rod", 70, 5, 10),
                       wild(118, "good_rod", 40, 10, 30)};
  quarn::SaveState state;
  state.version = quarn::GameVersion::emerald;
  state.supplied = quarn::SaveFacts::all();
  state.badges = 0;
  state.money = 12840;
  state.bagItems = {262};
  state.defeatedTrainers = {1, 2};
  state.caughtSpecies = {276};

  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("walkStepDetailScene"));
  frame->setStyleSheet(QStringLiteral("#walkStepDetailScene { background: #15110d; }"));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->addWidget(new WalkStepDetailView(detail, state, quarn::GameVersion::emerald));
  layout->addStretch(1);
  // The reading pane scrolls the detail where the window is shorter than it.
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setWidget(frame);
  return scroll;
}

OSTREL_SCREENSHOT("walkthrough-step-detail", QSize(1440, 900), [] { return stepDetailScene(); });

OSTREL_SCREENSHOT("walkthrough-red", QSize(1440, 900), [] {
  const quarn::Bytes image =
      quarn::test::Gen1ImageBuilder().trainerID(2718).badges(0b0000'0111).playTime(14, 7, 0, false).build();
  return walkthroughWindow(bytes(image), QStringLiteral("Red.sav"));
});

// Red in the middle of the journey: five badges and a Pokédex of the species met up to Fuchsia, among them
// the Celadon Eevee and one Snorlax.
QByteArray redMidGameImage()
{
  std::set<int> caught;
  for (int n :
       {1,  2,  10, 11, 13, 14, 16, 17, 19, 20, 21, 23, 25, 27, 29, 30,  32,  33,  35,  39,  41,  43, 46,
        50, 52, 56, 63, 66, 69, 72, 74, 79, 81, 84, 92, 95, 96, 98, 100, 104, 109, 118, 129, 133, 143})
    caught.insert(n);
  return bytes(quarn::test::Gen1ImageBuilder()
                   .trainerID(2718)
                   .badges(0b0001'1111)
                   .dexOwned(caught)
                   .dexSeen(caught)
                   .playTime(31, 42, 0, false)
                   .build());
}

OSTREL_SCREENSHOT("walkthrough-red-midgame", QSize(1440, 900),
                  [] { return walkthroughWindow(redMidGameImage(), QStringLiteral("RedMidGame.sav")); });

OSTREL_SCREENSHOT("walkthrough-gold", QSize(1440, 900), [] {
  const quarn::Bytes image = quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::goldSilver)
                                 .trainerID(1999)
                                 .badges(0xFF, 0x0F)
                                 .playTime(48, 30, 0, 0)
                                 .build();
  return walkthroughWindow(bytes(image), QStringLiteral("Gold.sav"));
});

// Black after the fifth badge: the Pokédex holds the starter line and common species up to Driftveil.
QByteArray blackMidGameImage()
{
  using Builder = quarn::test::Gen5ImageBuilder;
  Builder builder(Builder::Layout::blackWhite);
  constexpr std::size_t moneyBlock = 52;
  constexpr std::size_t pokedexBlock = 55;
  builder.setU32(moneyBlock, 0x00, 38400).setU8(moneyBlock, 0x04, 0b0001'1111);
  std::array<std::uint8_t, 0x54> caught{};
  for (int n : {495, 496, 504, 505, 506, 507, 509, 511, 513, 515, 519, 520, 522, 524,
                527, 529, 531, 532, 535, 540, 543, 546, 548, 551, 554, 556, 557, 559})
    caught[static_cast<std::size_t>(n - 1) / 8] |= static_cast<std::uint8_t>(1u << ((n - 1) % 8));
  builder.write(pokedexBlock, 0x08, caught);
  return bytes(builder.build());
}

OSTREL_SCREENSHOT("walkthrough-black", QSize(1440, 900),
                  [] { return walkthroughWindow(blackMidGameImage(), QStringLiteral("Black.sav")); });

// Crystal in the middle of Kanto: all eight Johto badges with the Thunder and Marsh badges.
OSTREL_SCREENSHOT("walkthrough-crystal", QSize(1440, 900), [] {
  const quarn::Bytes image = quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::crystal)
                                 .trainerID(2001)
                                 .badges(0xFF, 0b0010'0100)
                                 .dexOwned({155, 156, 157, 175, 185, 130, 243})
                                 .playTime(41, 12, 0, 0)
                                 .build();
  return walkthroughWindow(bytes(image), QStringLiteral("Crystal.sav"));
});

OSTREL_SCREENSHOT("walkthrough-heartgold", QSize(1440, 900),
                  [] { return walkthroughWindow(heartGoldKantoImage(), QStringLiteral("HeartGold.sav")); });
OSTREL_SCREENSHOT("walkthrough-gyms-heartgold", QSize(1440, 900), [] {
  return boardWindow(WalkLens::gyms, heartGoldKantoImage(), QStringLiteral("HeartGoldGyms.sav"));
});

// White 2 in the middle of the journey: five badges, a party of three and a Pokédex of the species met up to
// Driftveil.
QByteArray white2MidGameImage()
{
  using quarn::Gen5Save;
  quarn::test::Gen5ImageBuilder builder(Gen5Save::Layout::black2White2);
  const std::size_t dex = Gen5Save::pokedexBlock(Gen5Save::Layout::black2White2);
  quarn::Bytes bits((Gen5Save::nationalDexCount + 7) / 8, 0);
  for (int n : {501, 502, 504, 506, 509, 519, 520, 522, 524, 529, 532, 543, 551, 570, 587, 179, 280, 66})
    bits[static_cast<std::size_t>(n - 1) / 8] |= static_cast<std::uint8_t>(1u << ((n - 1) % 8));
  builder.setU8(Gen5Save::moneyBlock, 0x04, 0x1F).write(dex, 0x08, bits).write(dex, 0x5C, bits);
  Gen5Save save(builder.build());
  save.setTrainerName("ROSA");
  save.setMoney(38420);
  save.setPlayTime(27, 14, 0);
  constexpr quarn::BaseStats base{70, 75, 65, 80, 65, 70};
  const struct {
    std::int64_t species;
    std::int64_t level;
    std::vector<std::int64_t> moves;
  } party[] = {{502, 33, {55, 33, 210}}, {520, 31, {16, 98}}, {587, 30, {84, 98}}};
  for (const auto& member : party) {
    quarn::Pk4Template t;
    t.species = member.species;
    t.level = member.level;
    t.moves = member.moves;
    t.pp = {25, 35, 20};
    t.otName = "ROSA";
    t.tid = 24601;
    t.genderRatio = 127;
    t.metLevel = 5;
    t.originGame = 22;
    save.addToParty(quarn::Pk5::create(t, base, 0, true));
  }
  return bytes(save.serialized());
}

// The walkthrough of a Black 2/White 2 save read as White 2.
OSTREL_SCREENSHOT("walkthrough-white2", QSize(1440, 900), [] {
  QWidget* window = walkthroughWindow(white2MidGameImage(), QStringLiteral("White2.sav"));
  DozoduzProfile::shared().setPreferredGame(quarn::GameVersion::white2);
  if (auto* tab = window->findChild<WalkthroughRootView*>())
    tab->model().refresh();
  QCoreApplication::processEvents();
  return window;
});

// Platinum after the Veilstone Gym: the Coal, Forest, Relic and Cobble badges, the Bicycle and the key items
// of the journey so far, HM01, HM05 and HM06 in the TM case; HM02 from the warehouse is still to fetch.
QByteArray platinumMidGameImage()
{
  using Builder = quarn::test::Gen4ImageBuilder;
  Builder builder(Builder::Layout::platinum);
  builder.setU8(Builder::BlockKind::general, 0x82, 0b0001'0111);
  quarn::Gen4Save save(builder.build());
  save.setTrainerName("Lucas");
  save.setMoney(18420);
  using Pocket = quarn::Gen4Save::BagPocket;
  for (const std::int64_t item :
       {450, 443, 438, 428, 442}) // Bicycle, Vs. Seeker, Works Key, Explorer Kit, Town Map
    save.setBagItem(Pocket::keyItems, item, 1);
  for (const std::int64_t hm : {420, 424, 425}) // HM01, HM05, HM06
    save.setBagItem(Pocket::tmHMs, hm, 1);
  return bytes(save.serialized());
}

OSTREL_SCREENSHOT("walkthrough-platinum", QSize(1440, 900),
                  [] { return walkthroughWindow(platinumMidGameImage(), QStringLiteral("Platinum.sav")); });
#endif

} // namespace ostrel::screenshots
