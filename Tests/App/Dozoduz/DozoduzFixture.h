#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "App/Document/DocumentTestSupport.h"
#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"

// A Dozoduz root model over its own services: a counting fake encyclopedia store with Pikachu, Raichu and
// Bulbasaur in Emerald, Red and FireRed, the small game-data table of the Generation III document tests, user
// defaults in a temporary file and a document that opens images built in code.
namespace dzfix {

inline quarn::TolvListItem listItem(std::int64_t key, std::int64_t regional, std::string name,
                                    quarn::MoveType type)
{
  quarn::TolvListItem item;
  item.speciesKey = key;
  item.internalID = key;
  item.nationalDex = key;
  item.regionalDexNum = regional;
  item.name = std::move(name);
  item.types = {type};
  return item;
}

inline quarn::DozoduzEntry entry(quarn::GameVersion version, std::int64_t key, std::string name,
                                 quarn::BaseStats base, std::int64_t ratio)
{
  quarn::DozoduzEntry e;
  e.version = version;
  e.speciesKey = key;
  e.internalID = key;
  e.nationalDex = key;
  e.name = std::move(name);
  e.baseStats = base;
  e.genderRatio = ratio;
  return e;
}

struct RootModelTest : ::testing::Test {
  quarn::test::TempDir dir;
  std::unique_ptr<ostrel::UserDefaults> defaults;
  std::shared_ptr<quarn::test::FakeDozoduzStore> fake = std::make_shared<quarn::test::FakeDozoduzStore>();
  std::unique_ptr<ostrel::DozoduzService> service;
  std::unique_ptr<ostrel::DozoduzProfile> profile;
  std::shared_ptr<quarn::test::FakeGameDataStore> gameStore = g3fix::makeStore();
  std::unique_ptr<ostrel::GameDataService> data;
  docfix::DocumentWorld world;
  ostrel::SaveDocument document;
  std::unique_ptr<ostrel::DozoduzRootModel> model;

  void SetUp() override
  {
    defaults =
        std::make_unique<ostrel::UserDefaults>(QString::fromStdString((dir / "defaults.ini").string()));
    using quarn::GameVersion;
    using quarn::MoveType;
    for (const GameVersion version : {GameVersion::emerald, GameVersion::red, GameVersion::fireRed}) {
      fake->speciesLists[version] = {listItem(1, 1, "Bulbasaur", MoveType::grass),
                                     listItem(25, 22, "Pikachu", MoveType::electric),
                                     listItem(26, 23, "Raichu", MoveType::electric)};
      fake->addEntry(entry(version, 1, "Bulbasaur", {45, 49, 49, 45, 65, 65}, 31));
      fake->addEntry(entry(version, 25, "Pikachu", {35, 55, 30, 90, 50, 40}, 127));
      fake->addEntry(entry(version, 26, "Raichu", {60, 90, 55, 100, 90, 80}, 127));
      for (const std::int64_t key : {1, 25, 26})
        fake->internalIDs[{version, key, "base"}] = key;
    }
  }

  void makeServices()
  {
    service = std::make_unique<ostrel::DozoduzService>(fake);
    profile = std::make_unique<ostrel::DozoduzProfile>(*defaults);
    data = std::make_unique<ostrel::GameDataService>(gameStore);
  }

  ostrel::DozoduzRootModel& makeModel()
  {
    if (!service)
      makeServices();
    model = std::make_unique<ostrel::DozoduzRootModel>(document, *service, *profile, *data, *defaults);
    model->settle();
    return *model;
  }

  void setStrict(bool strict) { defaults->setBool(ostrel::SettingsKeys::defaultLegalityStrict, strict); }

  void open(const quarn::Bytes& image, const std::string& name = "Emerald.sav")
  {
    docfix::writeFile(world.save(name), image);
    document.open(docfix::qpath(world.save(name)));
    ASSERT_FALSE(document.errorMessage()) << document.errorMessage()->toStdString();
  }

  // An Emerald image with the party and boxes given; `female` sets the player's gender.
  static quarn::Bytes emerald(std::vector<quarn::Pk3> party, std::vector<g3fix::BoxEntry> boxed = {},
                              bool female = false)
  {
    g3fix::SaveContents contents;
    contents.party = std::move(party);
    contents.boxed = std::move(boxed);
    if (!female)
      return g3fix::buildSave(contents);
    quarn::test::Gen3ImageBuilder builder(contents.variant);
    builder.money(1000).partyCount(static_cast<std::uint8_t>(contents.party.size()));
    for (std::size_t i = 0; i < contents.party.size(); ++i)
      builder.partyRecord(static_cast<int>(i), contents.party[i].raw());
    for (const g3fix::BoxEntry& entry : contents.boxed)
      builder.boxRecord(entry.box, entry.slot, entry.record.asBoxed().raw());
    const quarn::Bytes one{1};
    builder.section(0, quarn::Gen3SaveLayout::trainerGenderOffset, one);
    return builder.build();
  }

  // Lets the scheduled settle run.
  static void drain() { docfix::drainEvents(); }

  std::size_t undoCount() const { return ostrel::SaveDocumentTestAccess::undoCount(document); }
  const quarn::GBASave& save() const { return std::get<quarn::GBASave>(document.loaded()); }
};

} // namespace dzfix
