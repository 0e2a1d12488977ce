#include <stdexcept>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Document/PokemonPresentation.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace pokemon_presentation_tests {

using namespace ostrel;
using namespace g3fix;

namespace {

class PokemonPresentationTest : public ::testing::Test {
protected:
  void SetUp() override { store = installGameData(); }

  // A presentation of a decoded record with the given fields (the derivations read only the decoded form).
  static PokemonPresentation present(std::uint16_t species, std::string nickname = {}, std::uint32_t pid = 0,
                                     std::int64_t abilitySlot = 0, std::uint16_t heldItem = 0)
  {
    quarn::DecodedPk3 decoded;
    decoded.species = species;
    decoded.nickname = std::move(nickname);
    decoded.pid = pid;
    decoded.abilitySlot = abilitySlot;
    decoded.heldItem = heldItem;
    return PokemonPresentation(makePokemon(pikachu, 5, false), decoded, GameDataService::shared());
  }

  std::shared_ptr<quarn::test::FakeGameDataStore> store;
};

class PokemonPresentationNames : public PokemonPresentationTest {};
class PokemonPresentationGender : public PokemonPresentationTest {};
class PokemonPresentationMoves : public PokemonPresentationTest {};

TEST_F(PokemonPresentationNames, FallBackForEmptyUnknownAndBlankRecords)
{
  struct Case {
    const char* name;
    std::uint16_t species;
    std::string nickname;
    QString speciesName;
    QString shownName;
    QString ability;
  };
  const std::vector<Case> cases = {
      {"empty record", 0, "", "\u2014", "\u2014", "\u2014"},
      {"unknown species", 999, "", "#999", "#999", "\u2014"},
      {"unknown species with a nickname", 999, "BLIP", "#999", "BLIP", "\u2014"},
      {"nickname of spaces", pikachu, "   ", "Pikachu", "Pikachu", "Static"},
      {"nickname with spaces and tabs around it", pikachu, " \tSPARKY \t", "Pikachu", "SPARKY", "Static"},
      {"a line break stays", pikachu, "\nSPARKY ", "Pikachu", "\nSPARKY", "Static"},
      {"species without abilities", 302, "X", "Blank", "X", "\u2014"},
  };
  store->addSpecies(speciesRow(302, "Blank", {1, 1, 1, 1, 1, 1}, 127, {}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PokemonPresentation p = present(c.species, c.nickname);
    EXPECT_EQ(p.speciesName(), c.speciesName);
    EXPECT_EQ(p.nickname(), c.shownName);
    EXPECT_EQ(p.abilityName(), c.ability);
  }
  EXPECT_EQ(present(0).genderSymbol(), std::nullopt);
  EXPECT_EQ(present(999).genderSymbol(), std::nullopt);
}

TEST_F(PokemonPresentationNames, AbilityFollowsTheSlotWithinTheSpeciesList)
{
  const std::vector<std::tuple<std::uint16_t, std::int64_t, QString>> cases = {
      {magnemite, 0, "Magnet Pull"},
      {magnemite, 1, "Ability #5"}, // the second ability has no name in the game data
      {bulbasaur, 1, "Overgrow"},   // one ability: slot 1 shows it
      {bulbasaur, 0, "Overgrow"},
  };
  for (const auto& [species, slot, expected] : cases)
    EXPECT_EQ(present(species, {}, 0, slot).abilityName(), expected) << species << " slot " << slot;
}

TEST_F(PokemonPresentationNames, HeldItem)
{
  EXPECT_EQ(present(pikachu, {}, 0, 0, 0).heldItemName(), QStringLiteral("None"));
  EXPECT_EQ(present(pikachu, {}, 0, 0, 13).heldItemName(), QStringLiteral("Potion"));
  EXPECT_EQ(present(pikachu, {}, 0, 0, 500).heldItemName(), QStringLiteral("Item #500"));
}

TEST_F(PokemonPresentationNames, WithoutGameDataEverythingHasAFallback)
{
  GameDataService::installShared(std::make_unique<GameDataService>(
      []() -> std::shared_ptr<const quarn::GameDataStore> { throw std::runtime_error("no database"); }));
  const PokemonPresentation p = present(pikachu, "", 0, 0, 13);
  EXPECT_EQ(p.speciesName(), QStringLiteral("#25"));
  EXPECT_EQ(p.nickname(), QStringLiteral("#25"));
  EXPECT_EQ(p.genderSymbol(), std::nullopt);
  EXPECT_EQ(p.abilityName(), QStringLiteral("\u2014"));
  EXPECT_EQ(p.heldItemName(), QStringLiteral("Item #13"));
  EXPECT_EQ(p.moves()[0].name, QStringLiteral("\u2014"));
}

TEST_F(PokemonPresentationGender, RatioDecidesAndTheLowByteSplitsMixedSpecies)
{
  const QString male = QStringLiteral("\u2642");
  const QString female = QStringLiteral("\u2640");
  const std::vector<std::tuple<const char*, std::uint16_t, std::uint32_t, QString>> cases = {
      {"ratio 31, low byte 30", bulbasaur, 30, female},
      {"ratio 31, low byte 31", bulbasaur, 31, male},
      {"ratio 31, high bits ignored", bulbasaur, 0xFFFFFF00u | 30u, female},
      {"ratio 127, low byte 0", pikachu, 0, female},
      {"ratio 127, low byte 127", pikachu, 127, male},
      {"male only", nidoranM, 0, male},
      {"female only", chansey, 255, female},
      {"genderless", magnemite, 3, QStringLiteral("\u26B2")},
  };
  for (const auto& [name, species, pid, expected] : cases)
    EXPECT_EQ(present(species, {}, pid).genderSymbol(), expected) << name;
}

TEST_F(PokemonPresentationMoves, FourRowsWithMaxPP)
{
  quarn::DecodedPk3 decoded;
  decoded.species = pikachu;
  decoded.moves = {33, 120, 0, 777};
  decoded.pp = {40, 6, 0, 9};
  decoded.ppUps = {3, 1, 2, 3};
  const PokemonPresentation p(makePokemon(pikachu, 5, false), decoded, GameDataService::shared());
  const auto rows = p.moves();
  struct Expected {
    std::int64_t id;
    QString name;
    bool hasInfo;
    std::int64_t currentPP, ppUps, maxPP;
  };
  const std::vector<Expected> expected = {
      {33, "Tackle", true, 40, 3, 56},       // 35 + 35·20·3/100
      {120, "Self-Destruct", true, 6, 1, 6}, // 5 + 5·20/100 truncated
      {0, "\u2014", false, 0, 2, 0},
      {777, "Move #777", false, 9, 3, 0},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].index, static_cast<int>(i));
    EXPECT_EQ(rows[i].id, expected[i].id);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].info.has_value(), expected[i].hasInfo);
    EXPECT_EQ(rows[i].currentPP, expected[i].currentPP);
    EXPECT_EQ(rows[i].ppUps, expected[i].ppUps);
    EXPECT_EQ(rows[i].maxPP, expected[i].maxPP);
  }
}

TEST_F(PokemonPresentationMoves, ARecordDecodesItself)
{
  const quarn::Pk3 record = makePokemon(pikachu, 5, true, "SPARKY");
  const PokemonPresentation p(record, GameDataService::shared());
  EXPECT_EQ(p.pk(), record);
  EXPECT_EQ(p.decoded(), record.decoded());
  EXPECT_EQ(p.nickname(), QStringLiteral("SPARKY"));
  EXPECT_EQ(p.moves()[1].name, QStringLiteral("Quick Attack"));
  EXPECT_EQ(p.moves()[1].maxPP, 30);
}

} // namespace

} // namespace pokemon_presentation_tests
