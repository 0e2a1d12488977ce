#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "OstrelTolv/Services/Diagnostics.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/LibraryResources.h"
#include "Support/FakeGameDataStore.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::GameDataService;
namespace Diagnostics = ostrel::Diagnostics;

const QString header = QStringLiteral("── Ostrel Tolv diagnostics ─────────────────────────────────\n");
const Diagnostics::Locations locations{QStringLiteral("/opt/ostrel/bin"),
                                       QStringLiteral("/opt/ostrel/bin/OstrelTolv"),
                                       QStringLiteral("/opt/ostrel/share/OstrelTolv")};

TEST(Diagnostics, OnlyTheExactValueOneSelectsTheReport)
{
  EXPECT_TRUE(Diagnostics::isRequested("1"));
  for (const char* value : {"", "0", "1 ", " 1", "01", "1\n", "true", "yes", "2"})
    EXPECT_FALSE(Diagnostics::isRequested(value)) << '"' << value << '"';
  EXPECT_FALSE(Diagnostics::isRequested(nullptr));
}

TEST(Diagnostics, LocationLinesNameAMissingResourceFolderNil)
{
  EXPECT_EQ(Diagnostics::locationsPart(locations),
            header + QStringLiteral("Bundle.main.bundleURL = /opt/ostrel/bin\n"
                                    "Bundle.main.bundlePath = /opt/ostrel/bin/OstrelTolv\n"
                                    "resourceURL = /opt/ostrel/share/OstrelTolv\n"));
  Diagnostics::Locations without = locations;
  without.resourceFolder.clear();
  EXPECT_TRUE(Diagnostics::locationsPart(without).endsWith(QStringLiteral("\nresourceURL = nil\n")));
  EXPECT_EQ(header.count(QChar(0x2500)), 2 + 33);
}

// The four reference rows as a healthy database has them.
constexpr const char* referenceRows =
    "INSERT INTO move (id, name, type, power, pp, accuracy, description, effect, priority,"
    " secondary_chance, target, flags) VALUES (98, 'Quick Attack', 0, 40, 30, 100, '', 103, 1, 0, 0, 1);"
    "INSERT INTO berry (item_id, firmness, size, min_yield, max_yield, spicy, dry, sweet, bitter, sour,"
    " smoothness) VALUES (133, 1, 20, 2, 3, 10, 0, 0, 0, 0, 25);"
    "INSERT INTO contest_move (move_id, category, appeal, jam) VALUES (1, 4, 4, 0);"
    "INSERT INTO nature_flavor (nature_id, spicy, dry, sweet, bitter, sour) VALUES (3, 1, 0, 0, 0, -1);";

// A database holding species 1 and the four reference rows.
struct ReferenceDbTest : ::testing::Test {
  quarn::test::TestGameDb db;

  ReferenceDbTest()
  {
    db.exec(
        "INSERT INTO species (internal_id, national_dex, name, type1, type2, ability1, ability2, egg_group1,"
        " egg_group2, gender_ratio, growth_rate) VALUES (1, 1, 'Bulbasaur', 12, 3, 65, 0, 1, 7, 31, 3);");
    db.exec(referenceRows);
  }

  void restoreReferenceRows()
  {
    db.exec("DELETE FROM move; DELETE FROM berry; DELETE FROM contest_move; DELETE FROM nature_flavor;");
    db.exec(referenceRows);
  }

  QStringList report()
  {
    GameDataService data(std::shared_ptr<const quarn::GameDataStore>(db.store()));
    return Diagnostics::report(locations, data);
  }
};

TEST_F(ReferenceDbTest, HealthyDatabaseGivesSixLinesBothOK)
{
  const QStringList writes = report();
  ASSERT_EQ(writes.size(), 3);
  EXPECT_EQ(writes[0], Diagnostics::locationsPart(locations));
  EXPECT_EQ(writes[1], QStringLiteral("game data: OK  (schema v28, species #1 = Bulbasaur)\n"));
  EXPECT_EQ(writes[2], QStringLiteral("reference data: OK  (move mechanics + contest/berry/nature)\n"));
  EXPECT_EQ(writes.join(QString()).count(QLatin1Char('\n')), 6);
}

TEST_F(ReferenceDbTest, AnyChangedReferenceRowFailsTheReferenceLineOnly)
{
  const char* changes[] = {
      "UPDATE move SET priority = 0 WHERE id = 98",
      "DELETE FROM move WHERE id = 98",
      "UPDATE berry SET spicy = 9 WHERE item_id = 133",
      "DELETE FROM berry",
      "UPDATE contest_move SET category = 3 WHERE move_id = 1",
      "DELETE FROM contest_move",
      "UPDATE nature_flavor SET spicy = 0 WHERE nature_id = 3", // no liked flavour at all
      "UPDATE nature_flavor SET spicy = 0, dry = 1 WHERE nature_id = 3",
      "DELETE FROM nature_flavor",
  };
  for (const char* change : changes) {
    restoreReferenceRows();
    ASSERT_TRUE(report().join(QString()).contains(QStringLiteral("reference data: OK")));
    db.exec(change);
    const QStringList writes = report();
    ASSERT_EQ(writes.size(), 3) << change;
    EXPECT_EQ(writes[1], QStringLiteral("game data: OK  (schema v28, species #1 = Bulbasaur)\n")) << change;
    EXPECT_EQ(writes[2], QStringLiteral("reference data: FAILED  (move mechanics + contest/berry/nature)\n"))
        << change;
  }
}

TEST_F(ReferenceDbTest, MissingSpeciesOneIsNamedByNumber)
{
  db.exec("DELETE FROM species");
  const QStringList writes = report();
  ASSERT_EQ(writes.size(), 3);
  EXPECT_EQ(writes[1], QStringLiteral("game data: OK  (schema v28, species #1 = #1)\n"));
  EXPECT_EQ(writes[2], QStringLiteral("reference data: OK  (move mechanics + contest/berry/nature)\n"));
}

TEST(DiagnosticsFailures, MissingDatabaseGivesTheStoreTextAndNoReferenceLine)
{
  quarn::test::TempDir empty;
  quarn::LibraryResources::setExplicitFolder(empty.path());
  GameDataService data;
  quarn::LibraryResources::setExplicitFolder(std::nullopt);

  const QStringList writes = Diagnostics::report(locations, data);
  ASSERT_EQ(writes.size(), 2);
  EXPECT_EQ(writes[0], Diagnostics::locationsPart(locations));
  EXPECT_EQ(writes[1],
            QStringLiteral("game data: FAILED — gamedata.sqlite was not found in the app bundle\n"));
}

TEST(DiagnosticsFailures, WrongSchemaAndUnknownErrorsAreReported)
{
  quarn::test::TestGameDb old(quarn::test::TestGameDb::Options{27, true});
  const auto path = old.path();
  GameDataService wrongSchema(
      GameDataService::StoreOpener([&] { return std::make_shared<const quarn::SQLiteGameDataStore>(path); }));
  EXPECT_EQ(
      Diagnostics::gameDataParts(wrongSchema),
      QStringList{QStringLiteral("game data: FAILED — gamedata.sqlite schema version 27 != expected 28\n")});

  GameDataService unknown(GameDataService::StoreOpener([]() -> std::shared_ptr<const quarn::GameDataStore> {
    throw 42; // not an error with a description
  }));
  EXPECT_EQ(Diagnostics::gameDataParts(unknown),
            QStringList{QStringLiteral("game data: FAILED — unknown error\n")});
}

// A store that is not the SQLite one cannot answer the reference queries.
TEST(DiagnosticsFailures, StoreWithoutReferenceQueriesFailsTheReferenceLine)
{
  auto fake = std::make_shared<quarn::test::FakeGameDataStore>();
  quarn::SpeciesInfo bulbasaur;
  bulbasaur.internalID = 1;
  bulbasaur.nationalDex = 1;
  bulbasaur.name = "Bulbasaur";
  fake->addSpecies(bulbasaur);
  GameDataService data(fake);
  const QStringList parts = Diagnostics::gameDataParts(data);
  ASSERT_EQ(parts.size(), 2);
  EXPECT_EQ(parts[1], QStringLiteral("reference data: FAILED  (move mechanics + contest/berry/nature)\n"));
}

} // namespace
