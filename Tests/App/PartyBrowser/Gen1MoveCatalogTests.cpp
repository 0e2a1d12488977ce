#include <gtest/gtest.h>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"

using namespace ostrel;
using quarn::GameVersion;

namespace {

quarn::EvolutionLine line(std::vector<std::pair<std::int64_t, std::int64_t>> edges)
{
  quarn::EvolutionLine result;
  for (const auto& [from, to] : edges) {
    quarn::EvolutionEdge edge;
    edge.fromSpeciesKey = from;
    edge.toSpeciesKey = to;
    result.edges.push_back(edge);
  }
  return result;
}

std::vector<std::int64_t> ids(const std::vector<MoveChoice>& choices)
{
  std::vector<std::int64_t> result;
  for (const auto& c : choices)
    result.push_back(c.id);
  return result;
}

} // namespace

TEST(Gen1MoveCatalog, FamilyTakesAncestorsOnly)
{
  const auto chain = line({{1, 2}, {2, 3}});
  const auto branch = line({{133, 134}, {133, 135}, {133, 136}});
  auto sorted = [](std::vector<std::int64_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(Gen1MoveCatalog::familyWithAncestors(3, chain)), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(sorted(Gen1MoveCatalog::familyWithAncestors(1, chain)), (std::vector<std::int64_t>{1}));
  EXPECT_EQ(sorted(Gen1MoveCatalog::familyWithAncestors(134, branch)), (std::vector<std::int64_t>{133, 134}));
}

class Gen1MoveCatalogStore : public BrowserFixture {};

TEST_F(Gen1MoveCatalogStore, OptionsJoinLearnsetsAndCurrentMovesSortedByName)
{
  using SpeciesRef = quarn::test::FakeDozoduzStore::SpeciesRef;
  const auto ref = [](std::int64_t species) { return SpeciesRef{GameVersion::red, species, ""}; };
  store->evolutionLines[ref(134)] = line({{133, 134}, {133, 135}});
  quarn::LevelUpMove levelUp;
  levelUp.moveID = g45::growl;
  store->levelUpMoveLists[ref(133)] = {levelUp};
  levelUp.moveID = g45::thunderShock;
  store->levelUpMoveLists[ref(134)] = {levelUp};
  levelUp.moveID = g45::thunderbolt; // only the sibling learns it
  store->levelUpMoveLists[ref(135)] = {levelUp};
  quarn::MachineMove machine;
  machine.moveID = g45::thunderShock; // also by level: offered once
  store->machineMoveLists[ref(134)] = {machine};

  const auto choices =
      Gen1MoveCatalog::options(134, GameVersion::red, {g45::quickAttack, g45::unknownMove, 0, 0});
  EXPECT_EQ(ids(choices),
            (std::vector<std::int64_t>{g45::unknownMove, g45::growl, g45::thunderShock, g45::quickAttack}));
  EXPECT_EQ(choices.front().name, QStringLiteral("Move #400"));

  EXPECT_TRUE(Gen1MoveCatalog::options(std::nullopt, GameVersion::red, {g45::growl, 0, 0, 0}).empty());
}
