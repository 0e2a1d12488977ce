#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include "App/Document/DocumentTestSupport.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "Support/FakeGameDataStore.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"

// Shared fixtures of the Generation III document, browsing and presentation tests: a small game-data table
// behind the shared service, records built from templates, Emerald images with chosen party and boxes, and
// a document that has one of them open.
namespace g3fix {

// The user defaults live in a temporary file for the whole run, so the game profile never reads or writes
// the real ones; no preferred game is set, so an Emerald save resolves to Emerald.
class SettingsSandbox : public ::testing::Environment {
public:
  void SetUp() override
  {
    qputenv("OSTRELTOLV_SETTINGS_FILE",
            QString::fromStdString((dir_ / "settings.ini").string()).toLocal8Bit());
  }

private:
  quarn::test::TempDir dir_;
};
inline ::testing::Environment* const settingsSandbox =
    ::testing::AddGlobalTestEnvironment(new SettingsSandbox);

// Internal species IDs of the table.
inline constexpr std::uint16_t bulbasaur = 1;  // ratio 31, medium slow, one ability
inline constexpr std::uint16_t pikachu = 25;   // ratio 127, medium fast
inline constexpr std::uint16_t raichu = 26;    // ratio 127, fast; other base stats in Emerald
inline constexpr std::uint16_t magnemite = 81; // genderless, two abilities
inline constexpr std::uint16_t nidoranM = 32;  // male only
inline constexpr std::uint16_t chansey = 113;  // female only
inline constexpr std::uint16_t unknownSpecies = 999;

// Move IDs the creation tests teach.
inline constexpr std::int64_t tackle = 33, thunderbolt = 85, quickAttack = 98, selfDestruct = 120;

inline quarn::SpeciesInfo speciesRow(std::int64_t id, std::string name, quarn::BaseStats base,
                                     std::int64_t ratio, std::vector<std::int64_t> abilities)
{
  quarn::SpeciesInfo info;
  info.internalID = id;
  info.nationalDex = id;
  info.name = std::move(name);
  info.baseStats = base;
  info.genderRatio = ratio;
  info.abilityIDs = std::move(abilities);
  info.types = {quarn::MoveType::normal};
  return info;
}

inline std::shared_ptr<quarn::test::FakeGameDataStore> makeStore()
{
  auto store = std::make_shared<quarn::test::FakeGameDataStore>();
  store->addSpecies(speciesRow(bulbasaur, "Bulbasaur", {45, 49, 49, 45, 65, 65}, 31, {65}));
  store->addSpecies(speciesRow(pikachu, "Pikachu", {35, 55, 30, 90, 50, 40}, 127, {9}));
  store->addSpecies(speciesRow(raichu, "Raichu", {60, 90, 55, 100, 90, 80}, 127, {9}));
  store->addSpecies(speciesRow(magnemite, "Magnemite", {25, 35, 70, 45, 95, 55}, 255, {42, 5}));
  store->addSpecies(speciesRow(nidoranM, "Nidoran\u2642", {46, 57, 40, 50, 40, 40}, 0, {38}));
  store->addSpecies(speciesRow(chansey, "Chansey", {250, 5, 5, 50, 35, 105}, 254, {30}));
  // Emerald's own numbers for Raichu, so a species change can be told to use the resolved version.
  store->speciesByVersion[{raichu, quarn::GameVersion::emerald}] =
      speciesRow(raichu, "Raichu", {200, 90, 55, 100, 90, 80}, 127, {9});
  store->growthRates = {{bulbasaur, 3}, {pikachu, 0},  {raichu, 4},
                        {magnemite, 0}, {nidoranM, 3}, {chansey, 4}};
  store->abilityNames = {{65, "Overgrow"}, {9, "Static"}, {42, "Magnet Pull"}, {38, "Poison Point"}};
  store->itemNames = {{1, "Master Ball"}, {13, "Potion"}};
  const auto move = [](std::int64_t id, std::string name, std::int64_t pp) {
    quarn::MoveInfo info;
    info.id = id;
    info.name = std::move(name);
    info.pp = pp;
    return info;
  };
  store->moves = {{33, move(33, "Tackle", 35)},
                  {85, move(85, "Thunderbolt", 15)},
                  {98, move(98, "Quick Attack", 30)},
                  {120, move(120, "Self-Destruct", 5)}};
  return store;
}

// A fresh shared game-data service over makeStore(); returns the store for call counting.
inline std::shared_ptr<quarn::test::FakeGameDataStore> installGameData()
{
  auto store = makeStore();
  ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(store));
  return store;
}

inline std::int64_t ratioOf(std::uint16_t species)
{
  switch (species) {
  case bulbasaur:
    return 31;
  case magnemite:
    return 255;
  case nidoranM:
    return 0;
  case chansey:
    return 254;
  default:
    return 127;
  }
}

inline std::int64_t growthOf(std::uint16_t species)
{
  switch (species) {
  case bulbasaur:
  case nidoranM:
    return 3;
  case raichu:
  case chansey:
    return 4;
  default:
    return 0;
  }
}

// The species' name in capitals, as the games name a Pokémon that has no nickname.
inline std::string defaultName(std::uint16_t species)
{
  const auto info = makeStore()->species(species);
  return info ? QString::fromStdString(info->name).toUpper().toStdString() : std::string("POKEMON");
}

// A record of the species at the level, named as given (the species' name in capitals by default).
inline quarn::Pk3 makePokemon(std::uint16_t species, std::int64_t level, bool party,
                              std::string nickname = {}, std::uint8_t language = quarn::Pk3::englishLanguage)
{
  const quarn::Gen3Name name = nickname.empty() ? quarn::Gen3Name::defaultSpeciesName(defaultName(species))
                                                : quarn::Gen3Name::custom(nickname);
  const quarn::Pk3::Template t(species, level, 3, quarn::IVSpread{31, 30, 29, 28, 27, 26}, quarn::EVSpread{},
                               {33, 98}, {35, 30}, {0, 0}, 0, 70, 0, name, "MAY", 12345, 54321, false,
                               std::nullopt, ratioOf(species), 4, 5, 16, 3, 0, language);
  // Stats from the table's base stats (or Pikachu's for a species the table lacks).
  const auto store = makeStore();
  const auto info = store->species(species);
  const quarn::BaseStats base = info ? info->baseStats : quarn::BaseStats{35, 55, 30, 90, 50, 40};
  return quarn::Pk3::create(t, base, growthOf(species), party);
}

struct BoxEntry {
  int box = 0;
  int slot = 0;
  quarn::Pk3 record;
};

struct SaveContents {
  std::vector<quarn::Pk3> party;
  std::vector<BoxEntry> boxed;
  std::vector<std::pair<int, std::string>> boxNames;
  quarn::GameVariant variant = quarn::GameVariant::emerald;
};

// An image with the party (party records) and box records given; every other slot is empty.
inline quarn::Bytes buildSave(const SaveContents& contents)
{
  quarn::test::Gen3ImageBuilder builder(contents.variant);
  builder.money(1000).partyCount(static_cast<std::uint8_t>(contents.party.size()));
  for (std::size_t i = 0; i < contents.party.size(); ++i)
    builder.partyRecord(static_cast<int>(i), contents.party[i].raw());
  for (const BoxEntry& entry : contents.boxed)
    builder.boxRecord(entry.box, entry.slot, entry.record.asBoxed().raw());
  constexpr std::size_t boxNamesOffset = 0x8344;
  for (const auto& [box, name] : contents.boxNames)
    builder.pcBuffer(boxNamesOffset + static_cast<std::size_t>(box) * 9, quarn::Gen3Charset::encode(name, 9));
  return builder.build();
}

// A box with every slot filled.
inline std::vector<BoxEntry> fullBox(int box)
{
  std::vector<BoxEntry> entries;
  for (int slot = 0; slot < quarn::GBASave::slotsPerBox; ++slot)
    entries.push_back({box, slot, makePokemon(magnemite, 10, false)});
  return entries;
}

inline std::vector<quarn::Pk3> partyOf(int count)
{
  std::vector<quarn::Pk3> party;
  for (int i = 0; i < count; ++i)
    party.push_back(makePokemon(i == 0 ? pikachu : bulbasaur, 5 + i, true));
  return party;
}

// A document with a Generation III save open, over a fresh shared game-data service.
class Gen3DocumentTest : public ::testing::Test {
protected:
  void SetUp() override { store = installGameData(); }

  void open(const SaveContents& contents, const std::string& name = "Emerald.sav")
  {
    docfix::writeFile(world.save(name), buildSave(contents));
    document.open(docfix::qpath(world.save(name)));
    ASSERT_EQ(ostrel::kind(document.loaded()), ostrel::LoadedSaveKind::gen3)
        << document.errorMessage()->toStdString();
  }

  const quarn::GBASave& save() const { return std::get<quarn::GBASave>(document.loaded()); }
  std::optional<quarn::Pk3> at(const ostrel::SlotLocation& location) const
  {
    return ostrel::BrowserModel::pokemon(location, save());
  }
  // The species at the location; 0 for an empty slot.
  int speciesAt(const ostrel::SlotLocation& location) const
  {
    const auto record = at(location);
    return record ? record->decoded().species : 0;
  }
  std::size_t undoCount() const { return ostrel::SaveDocumentTestAccess::undoCount(document); }
  // Writes the document to a file of that name and reads the save back from the file.
  quarn::GBASave written(const std::string& name = "Written.sav")
  {
    document.write(docfix::qpath(world.save(name)));
    return quarn::GBASave(docfix::readFile(world.save(name)));
  }

  std::shared_ptr<quarn::test::FakeGameDataStore> store;
  docfix::DocumentWorld world;
  ostrel::SaveDocument document;
};

// What a refused operation must leave alone.
struct DocumentState {
  quarn::Bytes bytes;
  std::size_t undos = 0;
  std::size_t redos = 0;
  qint64 revision = 0;
  bool dirty = false;
  bool operator==(const DocumentState&) const = default;
};

inline DocumentState stateOf(const ostrel::SaveDocument& document)
{
  return {document.serializedBytes().value_or(quarn::Bytes{}),
          ostrel::SaveDocumentTestAccess::undoCount(document),
          ostrel::SaveDocumentTestAccess::redoCount(document), document.saveGeneration(), document.isDirty()};
}

} // namespace g3fix
