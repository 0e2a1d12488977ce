#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "App/Document/DocumentTestSupport.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/LibraryResources.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#include "Support/TempDir.h"
#include "Support/TestGameDb.h"

namespace {

using ostrel::DozoduzService;
using ostrel::SaveDocument;
using ostrel::SignalEvaluator;
using ostrel::TolvDetail;
using ostrel::TolvSelection;
using quarn::Bytes;
using quarn::GameVariant;
using quarn::GameVersion;
using quarn::test::FakeDozoduzStore;

const QString missingText = QStringLiteral("gamedata.sqlite was not found in the app bundle");
const QString mismatchText = QStringLiteral("gamedata.sqlite schema version 27 != expected 28");

// Documents opened from images built in code, in a temporary world.
struct DocumentFixture : ::testing::Test {
  docfix::DocumentWorld world;
  std::vector<std::unique_ptr<SaveDocument>> documents;

  SaveDocument& open(const std::string& name, const Bytes& image)
  {
    docfix::writeFile(world.save(name), image);
    documents.push_back(std::make_unique<SaveDocument>());
    SaveDocument& document = *documents.back();
    document.open(docfix::qpath(world.save(name)));
    EXPECT_FALSE(document.errorMessage()) << name << ": " << document.errorMessage()->toStdString();
    return document;
  }
  SaveDocument& gen3(GameVariant variant, const std::string& name = "gen3.sav")
  {
    return open(name, quarn::test::Gen3ImageBuilder(variant).build());
  }
  SaveDocument& empty()
  {
    documents.push_back(std::make_unique<SaveDocument>());
    return *documents.back();
  }

  // An edit that changes nothing but still commits: the revision moves.
  static void touch(SaveDocument& document)
  {
    const qint64 before = document.saveGeneration();
    ASSERT_TRUE(ostrel::SaveDocumentTestAccess::commit(document, [](ostrel::LoadedSave&) { return true; }));
    ASSERT_NE(document.saveGeneration(), before);
  }
};

// A service over a counting fake encyclopedia store.
struct DozoduzServiceFake : DocumentFixture {
  std::shared_ptr<FakeDozoduzStore> fake = std::make_shared<FakeDozoduzStore>();
  DozoduzService service{fake};

  // Each Generation III state asks the store for the version's story flags once.
  int gen3Builds() const { return fake->calls("storyFlagCatalog"); }
};

struct DozoduzServiceSaveState : DozoduzServiceFake {};
struct DozoduzServiceQuestions : DozoduzServiceFake {};

// The stores' opening errors reach loadError unchanged and leave every operation answering.
struct DozoduzServiceOpening : DocumentFixture {
  ~DozoduzServiceOpening() override { quarn::LibraryResources::setExplicitFolder(std::nullopt); }

  void expectUnavailable(DozoduzService& service, const QString& text)
  {
    EXPECT_FALSE(service.store());
    EXPECT_FALSE(service.planner());
    EXPECT_FALSE(service.scoreEngine());
    EXPECT_EQ(service.loadError(), text);

    SaveDocument& emerald = gen3(GameVariant::emerald);
    EXPECT_FALSE(service.saveState(emerald, GameVersion::emerald));
    EXPECT_FALSE(
        service.saveState(emerald, GameVersion::emerald, SignalEvaluator::Candidates{{1}, {}, {}, {2}}));
    EXPECT_FALSE(service.hasTrainers(GameVersion::emerald));
    EXPECT_FALSE(service.hasEVTraining(GameVersion::emerald));
    // The builder still decides what the Dozoduz shows.
    int builds = 0;
    const auto detail = service.detail(emerald, GameVersion::emerald, TolvSelection{25, "base"}, [&] {
      ++builds;
      return std::optional<TolvDetail>(TolvDetail{});
    });
    EXPECT_TRUE(detail);
    EXPECT_EQ(builds, 1);
  }
};

TEST_F(DozoduzServiceOpening, MissingDatabaseKeepsItsTextAndEveryOperationAnswers)
{
  quarn::test::TempDir nowhere;
  quarn::LibraryResources::setExplicitFolder(nowhere.path());
  DozoduzService service; // both stores on the shared connection
  expectUnavailable(service, missingText);
}

TEST_F(DozoduzServiceOpening, WrongSchemaOnTheSharedConnectionKeepsItsText)
{
  quarn::test::TestGameDb db(quarn::test::TestGameDb::Options{27, true});
  quarn::LibraryResources::setExplicitFolder(db.path().parent_path());
  DozoduzService service;
  expectUnavailable(service, mismatchText);
}

TEST_F(DozoduzServiceOpening, WrongSchemaThroughOpenersKeepsItsText)
{
  quarn::test::TestGameDb db(quarn::test::TestGameDb::Options{27, true});
  const auto path = db.path();
  DozoduzService service([&] { return std::make_shared<const quarn::DozoduzSQLiteStore>(path); },
                         [&] { return std::make_shared<const quarn::SQLiteGameDataStore>(path); });
  expectUnavailable(service, mismatchText);
}

TEST_F(DozoduzServiceOpening, AFailingGameDataStoreReleasesTheEncyclopediaStore)
{
  std::weak_ptr<FakeDozoduzStore> opened;
  DozoduzService service(
      [&] {
        auto store = std::make_shared<FakeDozoduzStore>();
        opened = store;
        return store;
      },
      []() -> std::shared_ptr<const quarn::GameDataStore> {
        throw quarn::DozoduzSQLiteStore::StoreError::resourceMissing();
      });
  EXPECT_TRUE(opened.expired());
  expectUnavailable(service, missingText);
}

TEST_F(DozoduzServiceOpening, AFailingEncyclopediaStoreIsNotFollowedByTheGameDataStore)
{
  int gameDataOpens = 0;
  DozoduzService service(
      []() -> std::shared_ptr<const quarn::DozoduzStore> {
        throw quarn::DozoduzSQLiteStore::StoreError::schemaVersionMismatch(27, 28);
      },
      [&]() -> std::shared_ptr<const quarn::GameDataStore> {
        ++gameDataOpens;
        return nullptr;
      });
  EXPECT_EQ(gameDataOpens, 0);
  expectUnavailable(service, mismatchText);
}

// Over a schema-built database both stores open and a Generation III state is read through the real store.
TEST_F(DozoduzServiceOpening, SchemaBuiltDatabaseOpensStorePlannerAndScoreEngine)
{
  quarn::test::TestGameDb db;
  const auto path = db.path();
  DozoduzService service([&] { return std::make_shared<const quarn::DozoduzSQLiteStore>(path); },
                         [&] { return std::make_shared<const quarn::SQLiteGameDataStore>(path); });
  ASSERT_TRUE(service.store());
  EXPECT_TRUE(service.planner());
  ASSERT_TRUE(service.scoreEngine());
  EXPECT_TRUE(service.scoreEngine()->moveStore());
  EXPECT_FALSE(service.loadError());
  EXPECT_EQ(&service.planner()->store(), service.store().get());
  EXPECT_EQ(&service.scoreEngine()->store(), service.store().get());

  SaveDocument& emerald = gen3(GameVariant::emerald);
  const auto state = service.saveState(emerald, GameVersion::emerald);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->version, GameVersion::emerald);
  EXPECT_FALSE(service.hasTrainers(GameVersion::emerald));
  EXPECT_FALSE(service.hasEVTraining(GameVersion::emerald));
}

// Which versions a save belongs to: a Generation III save by its variant, the others by generation.
TEST_F(DozoduzServiceSaveState, SaveBelongsToTheVersionsOfItsVariantOrGeneration)
{
  struct Case {
    const char* save;
    std::function<SaveDocument&()> document;
    std::vector<GameVersion> belongs;
  };
  const std::vector<Case> cases = {
      {"Emerald",
       [&]() -> SaveDocument& { return gen3(GameVariant::emerald, "e.sav"); },
       {GameVersion::emerald}},
      {"Ruby/Sapphire",
       [&]() -> SaveDocument& { return gen3(GameVariant::rubySapphire, "rs.sav"); },
       {GameVersion::ruby, GameVersion::sapphire}},
      {"FireRed/LeafGreen",
       [&]() -> SaveDocument& { return gen3(GameVariant::fireRedLeafGreen, "fr.sav"); },
       {GameVersion::fireRed, GameVersion::leafGreen}},
      {"Gen I",
       [&]() -> SaveDocument& { return open("red.sav", quarn::test::Gen1ImageBuilder().build()); },
       {GameVersion::red, GameVersion::blue, GameVersion::yellow}},
      {"Gold/Silver",
       [&]() -> SaveDocument& {
         return open("gs.sav",
                     quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::goldSilver).build());
       },
       {GameVersion::gold, GameVersion::silver, GameVersion::crystal}},
      {"Platinum",
       [&]() -> SaveDocument& {
         return open("pt.sav", quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
       },
       {GameVersion::diamond, GameVersion::pearl, GameVersion::platinum, GameVersion::heartGold,
        GameVersion::soulSilver}},
      {"Black/White",
       [&]() -> SaveDocument& {
         return open("bw.sav",
                     quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::blackWhite).build());
       },
       {GameVersion::black, GameVersion::white, GameVersion::black2, GameVersion::white2}},
      {"no save", [&]() -> SaveDocument& { return empty(); }, {}},
  };
  for (const auto& c : cases) {
    SaveDocument& document = c.document();
    for (const GameVersion version : quarn::allGameVersions) {
      const bool expected = std::find(c.belongs.begin(), c.belongs.end(), version) != c.belongs.end();
      const auto state = service.saveState(document, version);
      EXPECT_EQ(state.has_value(), expected) << c.save << " asked for " << quarn::rawValue(version);
      if (state) {
        EXPECT_EQ(state->version, version) << c.save;
      }
      EXPECT_EQ(service.saveState(document, version, {}).has_value(), expected) << c.save;
    }
  }
}

// The one-entry cache: hits return the kept state without asking the store; any change of file, revision
// or version rebuilds.
TEST_F(DozoduzServiceSaveState, SaveStateCacheHitsAndMisses)
{
  SaveDocument& emerald = gen3(GameVariant::emerald, "emerald.sav");
  SaveDocument& fireRed = gen3(GameVariant::fireRedLeafGreen, "firered.sav");
  SaveDocument& otherEmerald = gen3(GameVariant::emerald, "emerald2.sav");
  ASSERT_EQ(emerald.saveGeneration(), otherEmerald.saveGeneration());

  struct Step {
    const char* what;
    SaveDocument* document;
    GameVersion version;
    bool state;
    int builds; // Generation III states built so far
  };
  const std::vector<Step> steps = {
      {"Emerald save with ruby: nothing", &emerald, GameVersion::ruby, false, 0},
      {"Emerald save with emerald: built", &emerald, GameVersion::emerald, true, 1},
      {"asked again: from the cache", &emerald, GameVersion::emerald, true, 1},
      {"a save that does not belong leaves the cache", &emerald, GameVersion::sapphire, false, 1},
      {"still cached", &emerald, GameVersion::emerald, true, 1},
      {"another file at the same revision: rebuilt", &otherEmerald, GameVersion::emerald, true, 2},
      {"back to the first file: rebuilt", &emerald, GameVersion::emerald, true, 3},
      {"FireRed save with fireRed", &fireRed, GameVersion::fireRed, true, 4},
      {"alternating to leafGreen rebuilds", &fireRed, GameVersion::leafGreen, true, 5},
      {"and back to fireRed rebuilds", &fireRed, GameVersion::fireRed, true, 6},
      {"then fireRed is cached", &fireRed, GameVersion::fireRed, true, 6},
  };
  for (const auto& step : steps) {
    const auto state = service.saveState(*step.document, step.version);
    EXPECT_EQ(state.has_value(), step.state) << step.what;
    if (state) {
      EXPECT_EQ(state->version, step.version) << step.what;
    }
    EXPECT_EQ(gen3Builds(), step.builds) << step.what;
  }

  // After an edit the same file and version are rebuilt.
  touch(fireRed);
  EXPECT_TRUE(service.saveState(fireRed, GameVersion::fireRed));
  EXPECT_EQ(gen3Builds(), 7);
  EXPECT_TRUE(service.saveState(fireRed, GameVersion::fireRed));
  EXPECT_EQ(gen3Builds(), 7);
}

// A Generation I state maps internal indices through the store; it is cached like any other.
TEST_F(DozoduzServiceSaveState, Gen1StateUsesTheStoresNationalDexAndIsCached)
{
  fake->gen1NationalDexes[0x54] = 25;
  quarn::test::Gen1Mon pikachu;
  SaveDocument& red = open("red.sav", quarn::test::Gen1ImageBuilder().party({pikachu}).build());

  const auto state = service.saveState(red, GameVersion::red);
  ASSERT_TRUE(state);
  EXPECT_EQ(state->ownedSpecies, (std::set<std::int64_t>{25}));
  const int asked = fake->calls("gen1NationalDex");
  EXPECT_GE(asked, 1);
  EXPECT_EQ(service.saveState(red, GameVersion::red), state);
  EXPECT_EQ(fake->calls("gen1NationalDex"), asked);
  EXPECT_TRUE(service.saveState(red, GameVersion::yellow));
  EXPECT_EQ(fake->calls("gen1NationalDex"), 2 * asked);
  EXPECT_FALSE(service.saveState(red, GameVersion::gold));
  EXPECT_EQ(fake->calls("gen1NationalDex"), 2 * asked);
}

// A Gold/Silver save asked for Crystal gets a state: the family is not compared.
TEST_F(DozoduzServiceSaveState, GoldSilverSaveAskedForCrystalGetsAState)
{
  SaveDocument& gold =
      open("gold.sav", quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::goldSilver).build());
  const auto crystal = service.saveState(gold, GameVersion::crystal);
  ASSERT_TRUE(crystal);
  EXPECT_EQ(crystal->version, GameVersion::crystal);
  const auto silver = service.saveState(gold, GameVersion::silver);
  ASSERT_TRUE(silver);
  EXPECT_EQ(silver->version, GameVersion::silver);
}

// The walkthrough's candidates are read into a Generation III state and belong to the key.
TEST_F(DozoduzServiceSaveState, CandidateStateReadsTheCandidatesAndRebuildsWhenTheyChange)
{
  SaveDocument& emerald = open(
      "emerald.sav", quarn::test::Gen3ImageBuilder(GameVariant::emerald).flag(0x500 + 7).flag(0x123).build());
  const SignalEvaluator::Candidates candidates{{0x123}, {0x4050}, {1}, {7}};

  const auto state = service.saveState(emerald, GameVersion::emerald, candidates);
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->knownStoryFlags.contains(0x123));
  EXPECT_TRUE(state->storyFlags.contains(0x123));
  EXPECT_TRUE(state->storyVars.contains(0x4050));
  EXPECT_TRUE(state->gameStats.contains(1));
  EXPECT_EQ(state->defeatedTrainers, (std::set<std::int64_t>{7}));
  EXPECT_EQ(gen3Builds(), 1);

  EXPECT_EQ(service.saveState(emerald, GameVersion::emerald, candidates), state);
  EXPECT_EQ(gen3Builds(), 1);

  // One more trainer: rebuilt, and that state is then the cached one.
  SignalEvaluator::Candidates more = candidates;
  more.trainers.push_back(8);
  EXPECT_TRUE(service.saveState(emerald, GameVersion::emerald, more));
  EXPECT_EQ(gen3Builds(), 2);
  EXPECT_TRUE(service.saveState(emerald, GameVersion::emerald, more));
  EXPECT_EQ(gen3Builds(), 2);
  // The same IDs in another order are other candidates.
  SignalEvaluator::Candidates reordered = more;
  std::swap(reordered.trainers[0], reordered.trainers[1]);
  EXPECT_TRUE(service.saveState(emerald, GameVersion::emerald, reordered));
  EXPECT_EQ(gen3Builds(), 3);
  // An edit rebuilds with the same candidates.
  touch(emerald);
  EXPECT_TRUE(service.saveState(emerald, GameVersion::emerald, reordered));
  EXPECT_EQ(gen3Builds(), 4);

  // The plain state reads no candidates and has a cache of its own.
  const auto plain = service.saveState(emerald, GameVersion::emerald);
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->defeatedTrainers.empty());
  EXPECT_TRUE(plain->storyVars.empty());
  EXPECT_TRUE(plain->gameStats.empty());
  EXPECT_EQ(gen3Builds(), 5);
  EXPECT_TRUE(service.saveState(emerald, GameVersion::emerald, reordered));
  EXPECT_EQ(gen3Builds(), 5);
}

TEST(DozoduzServiceCandidates, EqualityAndHashFollowTheFourListsInOrder)
{
  const SignalEvaluator::Candidates a{{1}, {2}, {3}, {4}};
  const std::hash<SignalEvaluator::Candidates> hash;
  EXPECT_EQ(a, (SignalEvaluator::Candidates{{1}, {2}, {3}, {4}}));
  EXPECT_EQ(hash(a), hash(SignalEvaluator::Candidates{{1}, {2}, {3}, {4}}));
  // The same ID under another kind is another candidate set.
  EXPECT_NE(a, (SignalEvaluator::Candidates{{2}, {1}, {3}, {4}}));
  EXPECT_NE(hash(a), hash(SignalEvaluator::Candidates{{}, {1, 2}, {3}, {4}}));
}

// Details: memoised per file, revision, version, species and form; a missing detail is asked again; the
// cache is emptied when a 65th would be stored.
struct DozoduzServiceDetail : DozoduzServiceFake {
  int builds = 0;

  std::optional<TolvDetail> ask(SaveDocument& document, GameVersion version, std::int64_t species,
                                const std::string& form = "base")
  {
    return service.detail(document, version, TolvSelection{species, form}, [&, species] {
      ++builds;
      TolvDetail detail;
      detail.entry.speciesKey = species;
      return std::optional<TolvDetail>(detail);
    });
  }
  // Whether asking builds anew.
  bool rebuilds(SaveDocument& document, GameVersion version, std::int64_t species,
                const std::string& form = "base")
  {
    const int before = builds;
    const auto detail = ask(document, version, species, form);
    EXPECT_TRUE(detail);
    if (detail) {
      EXPECT_EQ(detail->entry.speciesKey, species);
    }
    return builds != before;
  }
};

TEST_F(DozoduzServiceDetail, KeyedByFileRevisionVersionSpeciesAndForm)
{
  SaveDocument& emerald = gen3(GameVariant::emerald, "a.sav");
  SaveDocument& other = gen3(GameVariant::emerald, "b.sav");
  SaveDocument& none = empty();

  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 25));
  EXPECT_FALSE(rebuilds(emerald, GameVersion::emerald, 25));
  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 25, "alola"));
  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 26));
  EXPECT_TRUE(rebuilds(emerald, GameVersion::ruby, 25));
  EXPECT_TRUE(rebuilds(other, GameVersion::emerald, 25));
  EXPECT_TRUE(rebuilds(none, GameVersion::emerald, 25));
  EXPECT_FALSE(rebuilds(none, GameVersion::emerald, 25));
  touch(emerald);
  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 25));
  EXPECT_FALSE(rebuilds(emerald, GameVersion::emerald, 25));
  EXPECT_EQ(fake->totalCalls(), 0);
}

TEST_F(DozoduzServiceDetail, ABuildGivingNothingIsNotKeptAndIsAskedAgain)
{
  SaveDocument& emerald = gen3(GameVariant::emerald);
  int calls = 0;
  const auto nothing = [&] {
    ++calls;
    return std::optional<TolvDetail>();
  };
  EXPECT_FALSE(service.detail(emerald, GameVersion::emerald, TolvSelection{25, "base"}, nothing));
  EXPECT_FALSE(service.detail(emerald, GameVersion::emerald, TolvSelection{25, "base"}, nothing));
  EXPECT_EQ(calls, 2);
  // A later build that gives one is kept.
  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 25));
  EXPECT_FALSE(rebuilds(emerald, GameVersion::emerald, 25));
}

TEST_F(DozoduzServiceDetail, The65thDistinctDetailEmptiesTheCache)
{
  SaveDocument& emerald = gen3(GameVariant::emerald);
  for (std::int64_t species = 1; species <= 64; ++species)
    ASSERT_TRUE(rebuilds(emerald, GameVersion::emerald, species));
  for (std::int64_t species = 1; species <= 64; ++species)
    ASSERT_FALSE(rebuilds(emerald, GameVersion::emerald, species)) << species;

  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 65));
  EXPECT_FALSE(rebuilds(emerald, GameVersion::emerald, 65));
  // Only the 65th was left: every earlier detail is built again.
  for (std::int64_t species = 1; species <= 63; ++species)
    ASSERT_TRUE(rebuilds(emerald, GameVersion::emerald, species)) << species;
  EXPECT_FALSE(rebuilds(emerald, GameVersion::emerald, 65));
  // Full again (65 and 1–63): the next one empties it once more.
  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 64));
  EXPECT_TRUE(rebuilds(emerald, GameVersion::emerald, 65));
  EXPECT_FALSE(rebuilds(emerald, GameVersion::emerald, 64));
}

// The per-version questions are asked of the store once per version, false answers included.
TEST_F(DozoduzServiceQuestions, HasTrainersAsksTheStoreOncePerVersion)
{
  fake->trainerLists[GameVersion::emerald] = {quarn::TrainerInfo{}};
  EXPECT_TRUE(service.hasTrainers(GameVersion::emerald));
  EXPECT_TRUE(service.hasTrainers(GameVersion::emerald));
  EXPECT_FALSE(service.hasTrainers(GameVersion::crystal));
  EXPECT_FALSE(service.hasTrainers(GameVersion::crystal));
  EXPECT_EQ(fake->calls("hasTrainers"), 2);
}

TEST_F(DozoduzServiceQuestions, HasEVTrainingIsFalseForGenerationsOneAndTwoWithoutAsking)
{
  fake->locationLists[GameVersion::crystal] = {quarn::TolvLocation{}};
  fake->locationLists[GameVersion::emerald] = {quarn::TolvLocation{}};
  for (const GameVersion version :
       {GameVersion::red, GameVersion::yellow, GameVersion::gold, GameVersion::crystal})
    EXPECT_FALSE(service.hasEVTraining(version)) << quarn::rawValue(version);
  EXPECT_EQ(fake->calls("locations"), 0);

  EXPECT_TRUE(service.hasEVTraining(GameVersion::emerald));
  EXPECT_TRUE(service.hasEVTraining(GameVersion::emerald));
  EXPECT_FALSE(service.hasEVTraining(GameVersion::platinum));
  EXPECT_FALSE(service.hasEVTraining(GameVersion::platinum));
  EXPECT_EQ(fake->calls("locations"), 2);
}

TEST_F(DozoduzServiceQuestions, MechanicsIsBuiltOnceAndKept)
{
  const quarn::MechanicsLibrary& first = service.mechanics();
  EXPECT_EQ(&service.mechanics(), &first);
}

// The shared game-data service names the items of later versions from the shared encyclopedia store.
TEST(DozoduzServiceShared, GameDataServiceNamesLaterItemsFromTheSharedStore)
{
  quarn::test::TempDir nowhere;
  quarn::LibraryResources::setExplicitFolder(nowhere.path()); // the game-data service opens no database
  auto fake = std::make_shared<FakeDozoduzStore>();
  fake->itemLists[GameVersion::gold] = {quarn::ItemSummary{5, "Poké Ball", 200, true, "Balls"},
                                        quarn::ItemSummary{5, "Other", 0, false, ""}};
  DozoduzService::installShared(std::make_unique<DozoduzService>(fake));
  EXPECT_EQ(DozoduzService::sharedStore(), fake);

  ostrel::GameDataService& data = ostrel::GameDataService::shared();
  EXPECT_EQ(data.itemName(5, GameVersion::gold), QStringLiteral("Poké Ball"));
  EXPECT_EQ(data.itemName(6, GameVersion::gold), QStringLiteral("Item #6"));
  // Asked once per process (the shared game-data service keeps the names across repeated runs).
  EXPECT_LE(fake->calls("searchableItems"), 1);
  quarn::LibraryResources::setExplicitFolder(std::nullopt);
}

} // namespace
