#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "App/Document/DocumentTestSupport.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

// Fixtures of the Generation I, II, IV and V document tests: saves built in code, a fake encyclopedia store
// and game-data store with just the species and moves the tests use, and a game profile over a temporary
// settings file.
namespace g45 {

using ostrel::SaveDocument;
using quarn::Bytes;
using quarn::GameVersion;
using Gen4Slot = SaveDocument::Gen4Slot;
using Gen5Slot = SaveDocument::Gen5Slot;

// Species of the fixtures (national numbers) and the Generation I internal indices the saves use.
constexpr std::int64_t pikachu = 25, raichu = 26, nidoranF = 29, abra = 63, unknownSpecies = 151;
constexpr std::uint8_t pikachuIndex = 0x54, raichuIndex = 0x55, indexWithoutDex = 0xFE;
// Moves: Thunder Shock (30 PP), Growl (40), Thunderbolt (15), Quick Attack (30), and one no store knows.
constexpr std::int64_t thunderShock = 84, growl = 45, thunderbolt = 85, quickAttack = 98, unknownMove = 400;

inline quarn::DozoduzEntry entry(GameVersion version, std::int64_t species, std::string form,
                                 std::string name, quarn::BaseStats base, std::int64_t growth,
                                 std::int64_t ratio, std::vector<std::int64_t> abilities = {},
                                 std::optional<std::int64_t> hidden = std::nullopt)
{
  quarn::DozoduzEntry e;
  e.version = version;
  e.speciesKey = species;
  e.formKey = std::move(form);
  e.nationalDex = species;
  e.name = std::move(name);
  e.baseStats = base;
  e.growthRate = growth;
  e.genderRatio = ratio;
  e.abilityIDs = std::move(abilities);
  e.hiddenAbilityID = hidden;
  e.baseFriendship = 70;
  return e;
}

// Base stats per version, so a test can tell which version's entry an edit used.
constexpr quarn::BaseStats pikachuBase{35, 55, 30, 90, 50, 40};
constexpr quarn::BaseStats pikachuDiamondBase{200, 55, 30, 90, 50, 40}; // differs from Pearl's on purpose
constexpr quarn::BaseStats raichuBase{60, 90, 55, 100, 90, 80};

inline std::shared_ptr<quarn::test::FakeDozoduzStore> makeEncyclopedia()
{
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  using G = GameVersion;
  // Generation I: the entries have no form key; internal index → national number → header.
  store->gen1NationalDexes = {{pikachuIndex, pikachu}, {raichuIndex, raichu}};
  store->gen1Headers = {{pikachu, {23, 23, 190}}, {raichu, {23, 23, 75}}};
  store->addEntry(entry(G::red, pikachu, "", "Pikachu", pikachuBase, 0, 127));
  store->addEntry(entry(G::red, raichu, "", "Raichu", raichuBase, 0, 127));
  // Generation II.
  store->addEntry(entry(G::gold, pikachu, "base", "Pikachu", pikachuBase, 0, 127));
  store->addEntry(entry(G::gold, raichu, "base", "Raichu", raichuBase, 0, 127));
  // Generation IV: Pearl and Diamond disagree on Pikachu; the other species exist in both.
  for (const G version : {G::diamond, G::pearl}) {
    store->addEntry(entry(version, pikachu, "base", "Pikachu",
                          version == G::pearl ? pikachuBase : pikachuDiamondBase, 0, 127, {9}));
    store->addEntry(entry(version, raichu, "base", "Raichu", raichuBase, 0, 127, {9}));
    store->addEntry(entry(version, nidoranF, "base", "Nidoran♀", {55, 47, 52, 41, 40, 40}, 3, 254, {38, 79}));
    store->addEntry(entry(version, abra, "base", "Abra", {25, 20, 15, 90, 105, 55}, 3, 63, {28, 39}));
  }
  // Generation V: Black and White disagree on Pikachu; Pikachu has a hidden ability.
  for (const G version : {G::black, G::white}) {
    store->addEntry(entry(version, pikachu, "base", "Pikachu",
                          version == G::white ? pikachuBase : pikachuDiamondBase, 0, 127, {9}, 31));
    store->addEntry(entry(version, raichu, "base", "Raichu", raichuBase, 0, 127, {9}, 31));
    store->addEntry(
        entry(version, nidoranF, "base", "Nidoran♀", {55, 47, 52, 41, 40, 40}, 3, 254, {38, 79}, 55));
    store->addEntry(entry(version, abra, "base", "Abra", {25, 20, 15, 90, 105, 55}, 3, 63, {28, 39}, 98));
  }
  return store;
}

inline quarn::MoveInfo moveInfo(std::int64_t id, std::int64_t pp)
{
  quarn::MoveInfo info;
  info.id = id;
  info.name = "Move " + std::to_string(id);
  info.pp = pp;
  return info;
}

// Installs a game-data service whose store knows four moves in every generation.
inline void installGameData()
{
  auto store = std::make_shared<quarn::test::FakeGameDataStore>();
  for (const auto& [id, pp] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {thunderShock, 30}, {growl, 40}, {thunderbolt, 15}, {quickAttack, 30}}) {
    store->moves[id] = moveInfo(id, pp);
    store->gen4Moves[id] = moveInfo(id, pp);
    store->gen5Moves[id] = moveInfo(id, pp);
  }
  ostrel::GameDataService::installShared(std::make_unique<ostrel::GameDataService>(store));
}

// --- Save images -----------------------------------------------------------------------------------------

inline quarn::test::Gen1Mon gen1Mon(std::uint8_t species = pikachuIndex)
{
  quarn::test::Gen1Mon mon;
  mon.species = species;
  mon.pp = {0xC0 | 10, 40, 0, 0}; // three PP Ups on the first move
  return mon;
}

inline Bytes gen1Image(int members, std::uint8_t firstSpecies = pikachuIndex)
{
  std::vector<quarn::test::Gen1Mon> party;
  for (int i = 0; i < members; ++i)
    party.push_back(gen1Mon(i == 0 ? firstSpecies : pikachuIndex));
  return quarn::test::Gen1ImageBuilder().trainerName("RED").party(party).build();
}

inline Bytes gen2Image(int members)
{
  std::vector<quarn::test::Gen2Mon> party;
  for (int i = 0; i < members; ++i) {
    quarn::test::Gen2Mon mon;
    mon.pp = {0xC0 | 10, 40, 0, 0};
    party.push_back(mon);
  }
  return quarn::test::Gen2ImageBuilder(quarn::Gen2SaveFile::Family::goldSilver)
      .trainerName("GOLD")
      .party(party)
      .build();
}

inline quarn::Pk4Template pikachuTemplate(std::int64_t species = pikachu)
{
  quarn::Pk4Template t;
  t.species = species;
  t.level = 20;
  t.nature = 3;
  t.ivs = quarn::IVSpread::all(20);
  t.moves = {thunderShock, growl};
  t.pp = {30, 40};
  t.ability = 9;
  t.friendship = 70;
  t.nickname = "PIKACHU";
  t.otName = "DAWN";
  t.tid = 12345;
  t.sid = 54321;
  t.genderRatio = 127;
  t.forcedGender = quarn::Gender::female;
  t.metLevel = 5;
  t.metLocation = 16;
  t.originGame = 11;
  t.language = 2;
  return t;
}

inline quarn::Pk4Template withSpecies(std::int64_t species, std::int64_t ratio, std::int64_t ability)
{
  quarn::Pk4Template t = pikachuTemplate(species);
  t.genderRatio = ratio;
  t.ability = ability;
  return t;
}

inline quarn::Pk4Template nicknamed()
{
  quarn::Pk4Template t = pikachuTemplate();
  t.nickname = "SPARKY";
  t.isNicknamed = true;
  return t;
}

struct BoxedPokemon {
  std::int64_t box;
  std::int64_t slot;
  quarn::Pk4Template pokemon;
};

// A save of `Save` built from `blank`: `members` Pikachu in the party, the `boxed` Pokémon, and with
// `fillBoxes` a Raichu in every other box slot.
template <class Save, class Record>
Bytes storedImage(const Bytes& blank, int members, const std::vector<BoxedPokemon>& boxed, bool fillBoxes)
{
  Save save(blank);
  for (int i = 0; i < members; ++i)
    save.addToParty(Record::create(pikachuTemplate(), pikachuBase, 0, true));
  if (fillBoxes) {
    const Record filler = Record::create(pikachuTemplate(raichu), raichuBase, 0, false);
    for (std::int64_t b = 0; b < Save::boxCount; ++b)
      for (std::int64_t s = 0; s < Save::monsPerBox; ++s)
        save.setBoxPokemon(filler, b, s);
  }
  for (const auto& p : boxed)
    save.setBoxPokemon(Record::create(p.pokemon, pikachuBase, 0, false), p.box, p.slot);
  return save.serialized();
}

inline Bytes gen4Image(int members, const std::vector<BoxedPokemon>& boxed = {}, bool fillBoxes = false)
{
  using L = quarn::Gen4SaveFile::Layout;
  return storedImage<quarn::Gen4Save, quarn::Pk4>(quarn::test::Gen4ImageBuilder(L::diamondPearl).build(),
                                                  members, boxed, fillBoxes);
}

inline Bytes gen5Image(int members, const std::vector<BoxedPokemon>& boxed = {}, bool fillBoxes = false)
{
  using L = quarn::Gen5SaveFile::Layout;
  return storedImage<quarn::Gen5Save, quarn::Pk5>(quarn::test::Gen5ImageBuilder(L::blackWhite).build(),
                                                  members, boxed, fillBoxes);
}

// --- The document under test -----------------------------------------------------------------------------

// The document's state a refused operation must leave alone.
struct Snapshot {
  std::size_t undos = 0;
  qint64 revision = 0;
  std::optional<Bytes> bytes;
  bool dirty = false;
  bool operator==(const Snapshot&) const = default;
};

// One case of a table: an operation on the save `image` builds, its expected answer and what must hold
// afterwards (given the bytes from before the operation).
template <class Fixture> struct ImageCase {
  const char* name;
  std::function<Bytes()> image;
  std::function<bool(Fixture&)> operation;
  bool answer;
  std::function<void(Fixture&, const Bytes& before)> check;
};

class DocumentFixture : public ::testing::Test {
protected:
  DocumentFixture()
  {
    installGameData();
    document.setEncyclopediaStoreProvider([store = store] { return store; });
    document.setGameProfile(&profile);
  }

  void open(const Bytes& image, const std::string& name = "game.sav")
  {
    docfix::writeFile(world.save(name), image);
    document.open(docfix::qpath(world.save(name)));
    ASSERT_FALSE(document.errorMessage().has_value()) << document.errorMessage()->toStdString();
  }

  Snapshot snapshot() const
  {
    return {ostrel::SaveDocumentTestAccess::undoCount(document), document.saveGeneration(),
            document.serializedBytes(), document.isDirty()};
  }
  std::size_t undos() const { return ostrel::SaveDocumentTestAccess::undoCount(document); }
  // Writes the document to a file of that name and reads the file back.
  Bytes written(const std::string& name = "written.sav")
  {
    document.write(docfix::qpath(world.save(name)));
    return docfix::readFile(world.save(name));
  }
  Bytes bytes() const { return document.serializedBytes().value_or(Bytes{}); }

  const quarn::Gen1Save& gen1() const { return std::get<quarn::Gen1Save>(document.loaded()); }
  const quarn::Gen2Save& gen2() const { return std::get<quarn::Gen2Save>(document.loaded()); }
  const quarn::Gen4Save& gen4() const { return std::get<quarn::Gen4Save>(document.loaded()); }
  const quarn::Gen5Save& gen5() const { return std::get<quarn::Gen5Save>(document.loaded()); }
  quarn::Pk4 gen4At(const Gen4Slot& slot) const { return recordAt<quarn::Pk4>(gen4(), slot); }
  quarn::Pk5 gen5At(const Gen5Slot& slot) const { return recordAt<quarn::Pk5>(gen5(), slot); }

  // Runs each case on a freshly opened save; a refused operation must leave the document as it was.
  template <class Fixture> void runCases(const std::vector<ImageCase<Fixture>>& cases)
  {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      open(c.image());
      const Snapshot before = snapshot();
      EXPECT_EQ(c.operation(static_cast<Fixture&>(*this)), c.answer);
      if (!c.answer) {
        EXPECT_EQ(snapshot(), before);
      }
      c.check(static_cast<Fixture&>(*this), before.bytes.value_or(Bytes{}));
    }
  }

  template <class Record, class Save, class Slot> static Record recordAt(const Save& save, const Slot& slot)
  {
    return slot.isParty() ? save.party().at(static_cast<std::size_t>(slot.slot))
                          : Record(save.boxRecord(slot.box, slot.slot), false);
  }

  docfix::DocumentWorld world;
  quarn::test::TempDir settingsDir;
  ostrel::UserDefaults defaults{docfix::qpath(settingsDir / "defaults.ini")};
  ostrel::DozoduzProfile profile{defaults};
  std::shared_ptr<quarn::test::FakeDozoduzStore> store = makeEncyclopedia();
  SaveDocument document;
};

} // namespace g45
