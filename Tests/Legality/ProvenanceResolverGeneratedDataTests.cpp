// The resolver and pools over the generated gamedata.sqlite (QUARNKIT_TEST_DATA_DIR); skipped without it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"
#include "QuarnKit/Gen3/DecodedPk3.h"
#include "QuarnKit/Legality/Gen3Meeting.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"
#include "QuarnKit/Legality/LegalityReport.h"
#include "QuarnKit/Legality/RulesEngine.h"
#include "QuarnKit/Legality/SpeciesPoolPolicy.h"
#include "Support/TestGameDb.h"

namespace quarn {
namespace {

class ProvenanceResolverGeneratedData : public ::testing::Test {
protected:
  void SetUp() override
  {
    const auto path = test::generatedGameDataPath();
    if (!path)
      QUARN_SKIP_WITHOUT_GENERATED_DATA(
          "gamedata.sqlite not generated (QUARNKIT_TEST_DATA_DIR unset or file absent)");
    store = std::make_shared<SQLiteGameDataStore>(*path);
  }

  std::shared_ptr<const GameDataStore> store;
};

TEST_F(ProvenanceResolverGeneratedData, RecordsAreConsistent)
{
  const auto resolver = Gen3ProvenanceResolver::shared(store);
  for (const GameVersion version : GameVersions::gen3Versions()) {
    SCOPED_TRACE(std::string(rawValue(version)));
    const auto map = resolver->provenanceMap(version);
    EXPECT_GE(map.size(), 386u);
    for (const auto& [id, p] : map) {
      EXPECT_EQ(p.speciesInternalID, id);
      EXPECT_EQ(p.flags.contains(ProvenanceFlags::dataGap), p.dataGapReason.has_value()) << id;
      EXPECT_EQ(p.flags.contains(ProvenanceFlags::eventDistribution), p.event.has_value()) << id;
      EXPECT_NE(p.flags.contains(ProvenanceFlags::regionalMember),
                p.flags.contains(ProvenanceFlags::nationalTail));
      EXPECT_FALSE(p.importableFrom.contains(version)) << id;
    }
  }
}

// A data gap tells the player the data lacks a route: the generated data must have none, in any version.
TEST_F(ProvenanceResolverGeneratedData, NoSpeciesHasADataGap)
{
  const auto resolver = Gen3ProvenanceResolver::shared(store);
  for (const GameVersion version : GameVersions::gen3Versions())
    for (const auto& [id, p] : resolver->provenanceMap(version))
      EXPECT_FALSE(p.flags.contains(ProvenanceFlags::dataGap))
          << rawValue(version) << " species " << id << ": " << p.dataGapReason.value_or("");
}

// The in-game trades and the gifts and one-off battles a version's scripts hand over are places their lines
// are met: once a version lists its trades, only the traded species (and what they evolve into) come from
// one.
TEST_F(ProvenanceResolverGeneratedData, TradesAndScriptedGiftsAreMetPlaces)
{
  const auto resolver = Gen3ProvenanceResolver::shared(store);
  constexpr std::int64_t trade = Gen3Meeting::inGameTradeLocation, littleroot = 0, newMauville = 62;
  struct Case {
    GameVersion version;
    std::int64_t species;
    std::int64_t place;
    bool met;
  };
  const std::vector<Case> cases = {
      {GameVersion::fireRed, 86, trade, true},        // Seel, for a Ponyta on Cinnabar Island
      {GameVersion::leafGreen, 124, trade, true},     // Jynx, for a Poliwhirl in Cerulean City
      {GameVersion::fireRed, 29, trade, true},        // Nidoran♀, FireRed's side of the trade
      {GameVersion::fireRed, 31, trade, true},        // Nidoqueen, from the traded Nidorina
      {GameVersion::fireRed, 32, trade, false},       // Nidoran♂ is LeafGreen's side
      {GameVersion::leafGreen, 33, trade, true},      // Nidorino
      {GameVersion::fireRed, 25, trade, false},       // no one trades a Pikachu
      {GameVersion::emerald, 152, littleroot, true},  // Chikorita from Professor Birch
      {GameVersion::emerald, 157, littleroot, true},  // Typhlosion, from the gift Cyndaquil
      {GameVersion::emerald, 100, newMauville, true}, // Voltorb in New Mauville
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.version)) + " species " + std::to_string(c.species));
    const auto places = resolver->metPlaces(c.species, c.version);
    ASSERT_TRUE(places);
    EXPECT_EQ(places->contains(c.place), c.met);
  }
}

// A species is met at the lowest level its line allows in the version, at one of the version's own places.
TEST_F(ProvenanceResolverGeneratedData, LowestMeetingsFollowTheEvolutionChain)
{
  const auto resolver = Gen3ProvenanceResolver::shared(store);
  // Venusaur in FireRed: Professor Oak's Bulbasaur (Lv 5, Pallet Town) evolving at 16 and 32.
  EXPECT_EQ(resolver->lowestMeeting(3, GameVersion::fireRed), (Gen3Meeting{32, 5, 88, 1, false}));
  EXPECT_EQ(resolver->lowestPossibleLevel(3, GameVersion::fireRed), 32);
  for (const GameVersion version : GameVersions::gen3Versions()) {
    SCOPED_TRACE(std::string(rawValue(version)));
    std::size_t met = 0;
    for (const auto& [id, p] : resolver->provenanceMap(version)) {
      const auto meeting = resolver->lowestMeeting(id, version);
      if (!meeting)
        continue;
      ++met;
      EXPECT_GE(meeting->level, 1) << id;
      EXPECT_LE(meeting->metLevel, meeting->level) << id;
      EXPECT_LE(resolver->lowestPossibleLevel(id, version).value_or(0), meeting->level) << id;
      if (meeting->metLocation) {
        EXPECT_TRUE(Gen3Meeting::isPlaceOf(*meeting->metLocation, version)) << id;
      }
    }
    EXPECT_GT(met, 150u);
  }
}

// A met record carries a place where its line is met: a Kingdra met on Route 101 in Emerald is not legal
// (Horsea is found on Routes 132 to 134 only), and the place of every lowest meeting passes the rule.
TEST_F(ProvenanceResolverGeneratedData, MetPlacesFollowTheLine)
{
  const auto resolver = Gen3ProvenanceResolver::shared(store);
  constexpr std::int64_t kingdra = 230, route101 = 16, route132 = 47;
  const auto kingdraPlaces = resolver->metPlaces(kingdra, GameVersion::emerald);
  ASSERT_TRUE(kingdraPlaces);
  EXPECT_FALSE(kingdraPlaces->contains(route101));
  EXPECT_TRUE(kingdraPlaces->contains(route132));

  DecodedPk3 pk;
  pk.species = kingdra;
  pk.experience = StatCalculator::experience(40, store->growthRate(kingdra));
  pk.metLevel = 25;
  pk.metLocation = route101;
  pk.originGame = 3;
  pk.ivs = IVSpread::all(15);
  const auto report = RulesEngine(store).legality(pk, GameVariant::emerald, GameVersion::emerald);
  std::vector<std::string> messages;
  for (const auto& issue : report.issues)
    messages.push_back(issue.message);
  EXPECT_NE(
      std::find(messages.begin(), messages.end(),
                "Kingdra can't have been met at Route 101 in Emerald — neither it nor a Pokémon it evolves "
                "from is found there."),
      messages.end())
      << testing::PrintToString(messages);
  // Its line's own place, and an underwater section (Relicanth is caught diving off Route 124), are fine.
  pk.metLocation = route132;
  for (const auto& issue : RulesEngine(store).legality(pk, GameVariant::emerald, GameVersion::emerald).issues)
    EXPECT_EQ(issue.message.find("can't have been met"), std::string::npos) << issue.message;
  for (const SpeciesInfo& info : store->allSpecies(GameVariant::emerald)) {
    if (info.nationalDex != 369)
      continue;
    pk.species = static_cast<std::uint16_t>(info.internalID);
    pk.metLocation = 50; // Underwater, Route 124
    pk.experience = StatCalculator::experience(40, store->growthRate(info.internalID));
    for (const auto& issue :
         RulesEngine(store).legality(pk, GameVariant::emerald, GameVersion::emerald).issues)
      EXPECT_EQ(issue.message.find("can't have been met"), std::string::npos) << issue.message;
  }

  for (const GameVersion version : GameVersions::gen3Versions()) {
    SCOPED_TRACE(std::string(rawValue(version)));
    for (const auto& [id, p] : resolver->provenanceMap(version)) {
      const auto meeting = resolver->lowestMeeting(id, version);
      if (!meeting || !meeting->metLocation || meeting->metLevel <= 0)
        continue;
      if (const auto places = resolver->metPlaces(id, version)) {
        EXPECT_TRUE(places->contains(*meeting->metLocation)) << id << " at " << *meeting->metLocation;
      }
    }
  }
}

TEST_F(ProvenanceResolverGeneratedData, TicketLegendariesAreVerified)
{
  const auto resolver = Gen3ProvenanceResolver::shared(store);
  const auto latias = resolver->provenance(407, GameVersion::emerald);
  ASSERT_TRUE(latias.event);
  EXPECT_EQ(latias.event->verifiedEncounter(), Gen3EventEncounter::emeraldLatias);
  const auto deoxys = resolver->provenance(410, GameVersion::leafGreen);
  ASSERT_TRUE(deoxys.event);
  EXPECT_EQ(deoxys.event->verifiedEncounter(), Gen3EventEncounter::kantoDeoxys);
}

// The resolver reads whole learnset tables; its move sets must match the per-species rules engine.
TEST_F(ProvenanceResolverGeneratedData, LearnsetsFromWholeTablesMatchPerSpeciesLearnsets)
{
  const auto resolver = std::make_shared<Gen3ProvenanceResolver>(store);
  const RulesEngine& rules = resolver->rules();
  const auto ids = [](const std::vector<MoveInfo>& moves) {
    std::set<std::int64_t> result;
    for (const MoveInfo& m : moves)
      result.insert(m.id);
    return result;
  };
  std::size_t nonEmpty = 0;
  for (const SpeciesInfo& s : store->allSpecies(GameVariant::emerald)) {
    for (const GameVersion version :
         {GameVersion::ruby, GameVersion::emerald, GameVersion::leafGreen, GameVersion::diamond}) {
      const auto fromTables = *resolver->legalMoveIDs(s.internalID, version);
      EXPECT_EQ(fromTables, ids(rules.legalMoves(s.internalID, version)))
          << s.internalID << " " << rawValue(version);
      nonEmpty += fromTables.empty() ? 0 : 1;
    }
    for (const GameVariant family : allGameVariants)
      EXPECT_EQ(*resolver->legalMoveIDs(s.internalID, family), ids(rules.legalMoves(s.internalID, family)))
          << s.internalID << " " << rawValue(family);
  }
  EXPECT_GT(nonEmpty, 1000u);
}

TEST_F(ProvenanceResolverGeneratedData, StrictPoolIsPartOfPermissive)
{
  const SpeciesPoolPolicy policy(store);
  const SpeciesPoolContext context{GameVersion::fireRed, false, false, {}};
  const auto strict = policy.speciesIDs(context, SpeciesPoolPolicy::Mode::strict);
  const auto permissive = policy.entries(context, SpeciesPoolPolicy::Mode::permissive);
  EXPECT_FALSE(strict.empty());
  EXPECT_GE(permissive.size(), strict.size());
  for (std::size_t i = 1; i < permissive.size(); ++i)
    EXPECT_LE(permissive[i - 1].species.nationalDex, permissive[i].species.nationalDex);
}

} // namespace
} // namespace quarn
