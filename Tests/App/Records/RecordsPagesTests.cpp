// The Records tab: the page of each generation's save, the Generation III rebuild and its states.
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Document/Gen45DocumentFixture.h"
#include "App/Records/RecordsViewSupport.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Records/GenerationRecordsViews.h"
#include "OstrelTolv/Records/RecordComponents.h"
#include "OstrelTolv/Records/RecordsRootView.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

using namespace ostrel::records;
using quarn::GameVersion;
using recfix::texts;
using Rows = std::vector<std::pair<QString, QString>>;

namespace {

std::set<int> firstSpecies(int count)
{
  std::set<int> out;
  for (int n = 1; n <= count; ++n)
    out.insert(n);
  return out;
}

QStringList milestoneStates(const QWidget* page)
{
  return recfix::namesStartingWith(page, QStringLiteral("milestone."));
}

std::vector<bool> pips(const QWidget* page, const char* group)
{
  const auto* row = page->findChild<PipRow*>(QString::fromUtf8(group));
  return row ? row->lit() : std::vector<bool>{};
}

std::vector<bool> bits(std::uint8_t byte)
{
  std::vector<bool> out;
  for (int i = 0; i < 8; ++i)
    out.push_back(((byte >> i) & 1) != 0);
  return out;
}

class RecordsRootTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    g3fix::installGameData();
    installEncyclopedia(true);
  }

  static void installEncyclopedia(bool available)
  {
    if (available) {
      ostrel::DozoduzService::installShared(
          std::make_unique<ostrel::DozoduzService>(g45::makeEncyclopedia()));
      return;
    }
    ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(
        []() -> std::shared_ptr<const quarn::DozoduzStore> { throw std::runtime_error("no encyclopedia"); },
        []() -> std::shared_ptr<const quarn::GameDataStore> { return nullptr; }));
  }

  void open(const quarn::Bytes& image, const std::string& name)
  {
    docfix::writeFile(world.save(name), image);
    document.open(docfix::qpath(world.save(name)));
    ASSERT_FALSE(document.errorMessage().has_value()) << document.errorMessage()->toStdString();
  }

  static quarn::Bytes gen3Image(quarn::GameVariant variant, const std::string& name = "AB")
  {
    quarn::test::Gen3ImageBuilder builder(variant);
    builder.trainerIDs(4242, 1).trainerName(quarn::Gen3Charset::encode(name, 8));
    return builder.build();
  }

  // The page after the pending rebuild has run.
  QWidget* settled(ostrel::RecordsRootView& view)
  {
    docfix::drainEvents();
    return view.content();
  }

  docfix::DocumentWorld world;
  quarn::test::TempDir dir;
  ostrel::UserDefaults defaults{docfix::qpath(dir.path() / "settings.ini")};
  ostrel::DozoduzProfile profile{defaults};
  ostrel::SaveDocument document;
};

} // namespace

TEST_F(RecordsRootTest, NoSaveOpenInvitesToOpenOne)
{
  ostrel::RecordsRootView view(document, profile);
  ASSERT_NE(view.content(), nullptr);
  EXPECT_EQ(view.content()->objectName(), QStringLiteral("records.noSave"));
  EXPECT_EQ(texts(view.content(), QStringLiteral("title")), QStringList{"No Save Open"});
  EXPECT_FALSE(view.records().has_value());
}

TEST_F(RecordsRootTest, EachGenerationGetsItsOwnPage)
{
  struct Case {
    const char* name;
    quarn::Bytes image;
    const char* file;
    const char* className;
  };
  const std::vector<Case> cases{
      {"gen1", g45::gen1Image(1), "Red.sav", "ostrel::records::Gen1RecordsView"},
      {"gen2", g45::gen2Image(1), "Gold.sav", "ostrel::records::Gen2RecordsView"},
      {"gen4", g45::gen4Image(1), "Diamond.sav", "ostrel::records::Gen4RecordsView"},
      {"gen5", g45::gen5Image(1), "Black.sav", "ostrel::records::Gen5RecordsView"}};
  ostrel::RecordsRootView view(document, profile);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.image, c.file);
    // Shown at once: no rebuild is waited for, and no trainer records are built.
    ASSERT_NE(view.content(), nullptr);
    EXPECT_STREQ(view.content()->metaObject()->className(), c.className);
    EXPECT_FALSE(view.records().has_value());
  }
}

TEST_F(RecordsRootTest, Gen3PageFollowsEditsAndDropsStaleRebuilds)
{
  open(gen3Image(quarn::GameVariant::emerald, ""), "Emerald.sav");
  ostrel::RecordsRootView view(document, profile);
  EXPECT_EQ(view.content()->objectName(), QStringLiteral("records.pending"));
  QWidget* page = settled(view);
  ASSERT_TRUE(view.records().has_value());
  EXPECT_EQ(view.appliedReloads(), 1);
  EXPECT_STREQ(page->metaObject()->className(), "ostrel::records::Gen3RecordsPage");
  EXPECT_EQ(texts(page, QStringLiteral("records.header.trainer")), QStringList{"Trainer 4242"});
  EXPECT_EQ(texts(page, QStringLiteral("records.header.version")), QStringList{"· Pokémon Emerald"});
  // Emerald shows the museum even when empty, and its frontier symbols.
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("records.contestMuseum")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("records.frontier")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("records.minigames")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("records.ribbonsCollected")), nullptr);
  // The owned games learn the version.
  EXPECT_EQ(profile.ownedGames(), std::vector<GameVersion>{GameVersion::emerald});

  // An edit rebuilds; two edits before the loop turns rebuild once, for the newest revision.
  ASSERT_TRUE(document.setTrainerName(QStringLiteral("MAY")));
  settled(view);
  EXPECT_EQ(view.appliedReloads(), 2);
  EXPECT_EQ(texts(view.content(), QStringLiteral("records.header.trainer")), QStringList{"MAY"});
  ASSERT_TRUE(document.setMoney(10));
  ASSERT_TRUE(document.setMoney(20));
  settled(view);
  EXPECT_EQ(view.appliedReloads(), 3);
  EXPECT_EQ(view.contextKey().generation, document.saveGeneration());
}

TEST_F(RecordsRootTest, PreferredGameSwitchRebuildsForTheOtherVersion)
{
  open(gen3Image(quarn::GameVariant::rubySapphire), "Ruby.sav");
  profile.setPreferredGame(GameVersion::ruby);
  ostrel::RecordsRootView view(document, profile);
  QWidget* page = settled(view);
  ASSERT_TRUE(view.records().has_value());
  EXPECT_EQ(view.records()->version, GameVersion::ruby);
  EXPECT_EQ(texts(page, QStringLiteral("records.header.version")), QStringList{"· Pokémon Ruby"});
  // Neither Ruby nor Sapphire has the museum or the frontier.
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("records.contestMuseum")), nullptr);
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("records.frontier")), nullptr);

  profile.setPreferredGame(GameVersion::sapphire);
  page = settled(view);
  EXPECT_EQ(view.appliedReloads(), 2);
  EXPECT_EQ(view.records()->version, GameVersion::sapphire);
  EXPECT_EQ(texts(page, QStringLiteral("records.header.version")), QStringList{"· Pokémon Sapphire"});
}

TEST_F(RecordsRootTest, FireRedHasNoMuseum)
{
  open(gen3Image(quarn::GameVariant::fireRedLeafGreen), "FireRed.sav");
  ostrel::RecordsRootView view(document, profile);
  QWidget* page = settled(view);
  ASSERT_TRUE(view.records().has_value());
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("records.contestMuseum")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("records.minigames")), nullptr);
}

TEST_F(RecordsRootTest, WithoutASaveStateGen3RecordsAreAnEmptyArea)
{
  installEncyclopedia(false);
  open(gen3Image(quarn::GameVariant::emerald), "Emerald.sav");
  ostrel::RecordsRootView view(document, profile);
  QWidget* page = settled(view);
  EXPECT_EQ(page->objectName(), QStringLiteral("records.empty"));
  EXPECT_TRUE(page->findChildren<QLabel*>().isEmpty());
  EXPECT_FALSE(view.records().has_value());
}

// --- Per-generation pages ---------------------------------------------------------------------------------

TEST(Gen1RecordsPage, TrainerCardDexAndMilestones)
{
  const quarn::Gen1Save save(quarn::test::Gen1ImageBuilder()
                                 .trainerName("")
                                 .trainerID(7)
                                 .badges(0x07)
                                 .playTime(255, 59, 59, true)
                                 .dexOwned(firstSpecies(150))
                                 .dexSeen(firstSpecies(151))
                                 .build());
  Gen1RecordsView page(save, GameVersion::blue);
  EXPECT_TRUE(page.objectName().isEmpty());
  EXPECT_EQ(recfix::statRows(&page), (Rows{{"Name", "—"},
                                           {"ID", "00007"},
                                           {"Badges", "3 / 8"},
                                           {"Money", "₽0"},
                                           {"Play time", "255:59:59 (maxed)"}}));
  EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("badgePips")), nullptr);
  EXPECT_EQ(texts(&page, QStringLiteral("records.header.trainer")), QStringList{"Trainer 7"});
  EXPECT_EQ(texts(&page, QStringLiteral("records.header.version")), QStringList{"· Pokémon Blue"});
  EXPECT_EQ(page.findChild<RecordProgressBar*>(QStringLiteral("dex.owned"))->countText(),
            QStringLiteral("150 / 151"));
  EXPECT_EQ(page.findChild<RecordProgressBar*>(QStringLiteral("dex.seen"))->fraction(), 1.0);
  EXPECT_EQ(milestoneStates(&page), (QStringList{"milestone.open", "milestone.open", "milestone.done"}));

  EXPECT_EQ(Gen1RecordsView::playTimeText({3, 5, 9, false}), QStringLiteral("3:05:09"));
  EXPECT_EQ(Gen1RecordsView::playTimeText({10, 0, 0, true}), QStringLiteral("10:00:00 (maxed)"));
}

TEST(Gen2RecordsPage, GenderOnCrystalOnlyAndBothBadgeSetsAlways)
{
  using Family = quarn::Gen2SaveFile::Family;
  struct Case {
    Family family;
    std::uint8_t johto, kanto;
    bool genderRow;
  };
  for (const Case& c :
       {Case{Family::goldSilver, 0xFF, 0x05, false}, Case{Family::crystal, 0x00, 0x00, true}}) {
    SCOPED_TRACE(c.genderRow ? "crystal" : "gold");
    quarn::test::Gen2ImageBuilder builder(c.family);
    builder.trainerName("GOLD").trainerID(12).badges(c.johto, c.kanto).dexOwned(firstSpecies(50));
    if (c.family == Family::crystal)
      builder.genderByte(1);
    const quarn::Gen2Save save(builder.build());
    Gen2RecordsView page(save, c.genderRow ? GameVersion::crystal : GameVersion::gold);
    EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("gender")) != nullptr, c.genderRow);
    if (c.genderRow) {
      EXPECT_EQ(texts(page.findChild<QWidget*>(QStringLiteral("gender")), QStringLiteral("value")),
                QStringList{"Female"});
    }
    EXPECT_EQ(pips(&page, "pips0"), bits(c.johto));
    EXPECT_EQ(pips(&page, "pips1"), bits(c.kanto));
    EXPECT_EQ(texts(&page, QStringLiteral("caption")), QStringList{"Johto + Kanto"});
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("records.achievements")), nullptr);
    EXPECT_EQ(page.findChild<RecordProgressBar*>(QStringLiteral("dex.owned"))->countText(),
              QStringLiteral("50 / 251"));
    EXPECT_EQ(milestoneStates(&page), (QStringList{"milestone.open", "milestone.open", "milestone.open"}));
  }
}

TEST(Gen4RecordsPage, HeartGoldBadgesAndMilestones)
{
  using quarn::Gen4SaveFile;
  using Kind = Gen4SaveFile::BlockKind;
  // Johto badges at 0x7E, Kanto badges at 0x83 of the general block.
  const quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(Gen4SaveFile::Layout::heartGoldSoulSilver)
                                 .setU8(Kind::general, 0x7E, 0xFF)
                                 .setU8(Kind::general, 0x83, 0x07)
                                 .build());
  Gen4RecordsView page(save, GameVersion::heartGold, nullptr);
  EXPECT_EQ(page.objectName(), QStringLiteral("records.gen4"));
  EXPECT_EQ(recfix::statRows(&page)[3], std::make_pair(QStringLiteral("Badges"), QStringLiteral("11 / 16")));
  EXPECT_EQ(pips(&page, "pips0"), bits(0xFF));
  EXPECT_EQ(pips(&page, "pips1"), bits(0x07));
  EXPECT_EQ(texts(&page, QStringLiteral("caption")), QStringList{"Johto + Kanto"});
  EXPECT_EQ(page.findChild<RecordProgressBar*>(QStringLiteral("dex.seen"))->countText(),
            QStringLiteral("0 / 493"));
  const QStringList titles = texts(&page, QStringLiteral("title"));
  EXPECT_EQ(titles.value(0), QStringLiteral("Johto & Kanto Gyms cleared"));
  EXPECT_EQ(milestoneStates(&page).size(), 5);
  EXPECT_EQ(milestoneStates(&page).value(0), QStringLiteral("milestone.open"));
  EXPECT_EQ(texts(&page, QStringLiteral("detail")).value(0), QStringLiteral("All 16 Badges"));
  const auto* ribbons = page.findChild<QWidget*>(QStringLiteral("records.gen4.ribbons"));
  ASSERT_NE(ribbons, nullptr);
  EXPECT_NE(ribbons->findChild<QLabel*>(QStringLiteral("empty")), nullptr);
}

TEST(Gen4RecordsPage, PlatinumShowsOneGroupAndOnlyTheNewestHallOfFameTeam)
{
  using quarn::Gen4SaveFile;
  using Kind = Gen4SaveFile::BlockKind;
  quarn::test::Gen4HallOfFameAreaBuilder area;
  for (std::size_t slot = 0; slot < 30; ++slot) {
    quarn::test::Gen4HallOfFameAreaBuilder::Member m;
    m.species = 448;
    m.level = static_cast<std::uint8_t>(slot + 1);
    area.setSlot(slot, {m, m});
  }
  area.setCount(30).setNextSlot(0).setSaveCounter(1);
  const quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(Gen4SaveFile::Layout::platinum)
                                 .setU8(Kind::general, 0x82, 0x1F)
                                 .setHallOfFame(quarn::test::Gen4ImageBuilder::Copy::primary, area.build())
                                 .build());
  Gen4RecordsView page(save, GameVersion::platinum, nullptr);
  EXPECT_EQ(recfix::statRows(&page)[3], std::make_pair(QStringLiteral("Badges"), QStringLiteral("5 / 8")));
  EXPECT_EQ(pips(&page, "pips0"), bits(0x1F));
  EXPECT_EQ(page.findChild<PipRow*>(QStringLiteral("pips1")), nullptr);
  EXPECT_TRUE(texts(&page, QStringLiteral("caption")).isEmpty());
  EXPECT_EQ(texts(&page, QStringLiteral("title")).value(0), QStringLiteral("Sinnoh Gyms cleared"));
  const auto* fame = page.findChild<QWidget*>(QStringLiteral("records.gen4.hallOfFame"));
  ASSERT_NE(fame, nullptr);
  EXPECT_EQ(texts(fame, QStringLiteral("latest")), QStringList{"Latest entry · 30 recorded"});
  // The newest team only, named "#448" without an encyclopedia.
  EXPECT_EQ(texts(fame, QStringLiteral("name")), (QStringList{"#448", "#448"}));
}

TEST(Gen5RecordsPage, OneBadgeGroupAndTheNationalDexRowsTogether)
{
  constexpr std::size_t moneyBlock = 52;
  using Layout = quarn::Gen5SaveFile::Layout;
  const quarn::Gen5Save without(
      quarn::test::Gen5ImageBuilder(Layout::black2White2).setU8(moneyBlock, 4, 0x13).build());
  Gen5RecordsView page(without, GameVersion::black2, nullptr);
  EXPECT_EQ(page.objectName(), QStringLiteral("records.gen5"));
  EXPECT_EQ(recfix::statRows(&page)[3], std::make_pair(QStringLiteral("Badges"), QStringLiteral("3 / 8")));
  EXPECT_EQ(pips(&page, "pips0"), bits(0x13));
  EXPECT_EQ(page.findChild<PipRow*>(QStringLiteral("pips1")), nullptr);
  EXPECT_EQ(page.findChild<RecordProgressBar*>(QStringLiteral("dex.owned"))->countText(),
            QStringLiteral("0 / 649"));
  EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("records.gen5.ribbons")), nullptr);
  EXPECT_EQ(page.findChild<QWidget*>(QStringLiteral("records.gen4.hallOfFame")), nullptr);
  ASSERT_FALSE(without.hasNationalDex());
  EXPECT_EQ(milestoneStates(&page), (QStringList{"milestone.open", "milestone.open", "milestone.open",
                                                 "milestone.open", "milestone.open"}));

  const std::size_t dex = quarn::Gen5Save::pokedexBlock(Layout::black2White2);
  const quarn::Gen5Save with(quarn::test::Gen5ImageBuilder(Layout::black2White2)
                                 .setU8(moneyBlock, 4, 0xFF)
                                 .setU8(dex, 0x04, 0x01)
                                 .setU8(dex, 0x5C, 0x01)
                                 .setU8(dex, 0x104 + 1, 0x02)
                                 .setU8(dex, 0x158 + 81, 0x01)
                                 .build());
  ASSERT_TRUE(with.hasNationalDex());
  Gen5RecordsView national(with, GameVersion::black2, nullptr);
  EXPECT_EQ(milestoneStates(&national), (QStringList{"milestone.done", "milestone.done", "milestone.done",
                                                     "milestone.open", "milestone.open"}));
}

TEST(RibbonBearers, PartyFirstEqualNamesKeptAndNumberFallback)
{
  const std::vector<RibbonCandidate> candidates{
      {"SPARKY", 25, 2}, {"", 448, 1}, {"NONE", 25, 0}, {"SPARKY", 25, 3}, {"", 25, 4}};
  EXPECT_EQ(ribbonBearers(candidates, nullptr, GameVersion::diamond),
            (std::vector<RibbonBearer>{{"SPARKY", 2}, {"#448", 1}, {"SPARKY", 3}, {"#25", 4}}));
  // With an encyclopedia entry the species' name is used.
  EXPECT_EQ(ribbonBearers({{"", 25, 4}}, g45::makeEncyclopedia(), GameVersion::diamond),
            (std::vector<RibbonBearer>{{"Pikachu", 4}}));
  EXPECT_TRUE(ribbonBearers({}, nullptr, GameVersion::diamond).empty());

  // Party before boxes on a real save: a boxed Pokémon comes after the party.
  const quarn::Gen4Save save(g45::gen4Image(1, {{2, 5, g45::nicknamed()}}));
  const auto walk = ribbonCandidates(save);
  ASSERT_EQ(walk.size(), 2u);
  EXPECT_EQ(walk[1].nickname, "SPARKY");
}
