#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "LegalityFixtures.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"

namespace quarn {
namespace {

using legalitytest::makeSpecies;
using legalitytest::makeStore;
using legalitytest::row;
using test::FakeGameDataStore;
using M = AcquisitionMethod;
using V = GameVersion;

constexpr std::string_view genericSuffix =
    "The created Pokémon is a generic record — not a real distribution.";
constexpr std::string_view noVerified = "Ostrel Tolv has no decomp-verified in-ROM encounter for this event, "
                                        "so only a generic record can be built.";

// A small Ruby/Sapphire and Emerald world:
//   1 wild in both Ruby and Sapphire, evolving into 2;
//   3 wild in Ruby only; 4 a Sapphire gift; 5 a Ruby event with a tagged note;
//   6 seeded wild without an encounter row; 7 seeded wild and static with neither row;
//   8 wild in Emerald only; 9 without a national number;
//   11 - 12 - 13 a line whose ends are wild (13 in Ruby, 11 in Sapphire);
//   407 Latias, an Emerald event.
std::shared_ptr<FakeGameDataStore> makeWorld()
{
  auto store = makeStore();
  for (const auto& [id, dex, name] : std::vector<std::tuple<int, int, std::string>>{{1, 1, "Wildmon"},
                                                                                    {2, 2, "Evomon"},
                                                                                    {3, 3, "Rubymon"},
                                                                                    {4, 4, "Giftmon"},
                                                                                    {5, 5, "Eventmon"},
                                                                                    {6, 6, "Gapwild"},
                                                                                    {7, 7, "Gapboth"},
                                                                                    {8, 8, "Emeraldmon"},
                                                                                    {9, 0, "Nodex"},
                                                                                    {11, 11, "Leftmon"},
                                                                                    {12, 12, "Midmon"},
                                                                                    {13, 13, "Rightmon"},
                                                                                    {407, 380, "Latias"}})
    store->addSpecies(makeSpecies(id, dex, name));
  const auto rs = GameVariant::rubySapphire;
  store->wildSpeciesSets[rs] = {1, 3, 6, 7, 11, 13};
  store->staticSpeciesSets[rs] = {4, 5, 7};
  store->regionalDexSets[rs] = {1, 2, 3, 4};
  store->wildSpeciesSets[GameVariant::emerald] = {8};
  store->staticSpeciesSets[GameVariant::emerald] = {407};
  store->encounterSpeciesSets[V::ruby] = {1, 3, 13};
  store->encounterSpeciesSets[V::sapphire] = {1, 11};
  store->encounterSpeciesSets[V::emerald] = {8};
  store->acquisitionLists[V::ruby] = {
      row(5, M::event, 10, 10, "Aura Mew — Japan only\n event_kind: mystery_event")};
  store->acquisitionLists[V::sapphire] = {row(4, M::gift, 5, 5)};
  store->acquisitionLists[V::emerald] = {row(407, M::event, 50, 50, "Eon Ticket event_kind: ticket")};
  store->evolutionEdgeList = {{1, 2}, {11, 12}, {12, 13}};
  return store;
}

struct OutcomeCase {
  GameVersion version;
  std::int64_t species;
  std::uint16_t flags;
  std::set<GameVersion> importableFrom;
  std::vector<std::int64_t> reachedVia;
  bool eventOnly;
  std::optional<std::string> gapReason;
};

TEST(ProvenanceResolver, OutcomesPerVersion)
{
  const auto store = makeWorld();
  const Gen3ProvenanceResolver resolver(store);
  const std::string seededNoEncounter =
      "seeded in wild_species with no encounter row anywhere in this family";
  const std::string seededNoAcquisition =
      "seeded in static_species with no acquisition row (empty \"how to get\" card)";
  const std::vector<OutcomeCase> cases = {
      // Ruby
      {V::ruby, 1, 0x203, {V::sapphire}, {}, false, {}},
      {V::ruby, 2, 0x241, {V::sapphire}, {1}, false, {}},
      {V::ruby, 3, 0x003, {}, {}, false, {}},
      {V::ruby, 4, 0x211, {V::sapphire}, {}, false, {}},
      {V::ruby, 5, 0x128, {}, {}, true, {}},
      {V::ruby, 6, 0x180, {}, {}, false, seededNoEncounter},
      {V::ruby, 7, 0x180, {}, {}, false, seededNoAcquisition},
      {V::ruby, 8, 0x300, {V::emerald}, {}, false, {}},
      {V::ruby, 12, 0x340, {V::sapphire}, {13, 11}, false, {}},
      {V::ruby, 407, 0x300, {V::emerald}, {}, false, {}},
      // Sapphire
      {V::sapphire, 1, 0x203, {V::ruby}, {}, false, {}},
      {V::sapphire, 3, 0x205, {V::ruby}, {}, false, {}},
      {V::sapphire, 4, 0x009, {}, {}, false, {}},
      {V::sapphire, 5, 0x330, {V::ruby}, {}, true, {}},
      {V::sapphire, 12, 0x340, {V::ruby}, {11, 13}, false, {}},
      // Emerald: no siblings, imports from the other four versions
      {V::emerald, 1, 0x300, {V::ruby, V::sapphire}, {}, false, {}},
      {V::emerald, 3, 0x300, {V::ruby}, {}, false, {}},
      {V::emerald, 8, 0x102, {}, {}, false, {}},
      {V::emerald, 11, 0x300, {V::ruby, V::sapphire}, {}, false, {}},
      {V::emerald, 407, 0x128, {}, {}, true, {}},
  };
  for (const OutcomeCase& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.version)) + " species " + std::to_string(c.species));
    const SpeciesProvenance p = resolver.provenance(c.species, c.version);
    EXPECT_EQ(p.speciesInternalID, c.species);
    EXPECT_EQ(p.version, c.version);
    EXPECT_EQ(p.flags.rawValue(), c.flags) << testing::PrintToString(p.flags.names());
    EXPECT_EQ(p.importableFrom, c.importableFrom);
    EXPECT_EQ(p.reachedVia, c.reachedVia);
    EXPECT_EQ(p.localDirectSourceIsEventOnly, c.eventOnly);
    EXPECT_EQ(p.dataGapReason, c.gapReason);
    EXPECT_EQ(p.event.has_value(), p.flags.contains(ProvenanceFlags::eventDistribution));
  }
}

TEST(ProvenanceResolver, MapCoversSpeciesWithNationalNumbersOnly)
{
  const Gen3ProvenanceResolver resolver(makeWorld());
  const auto map = resolver.provenanceMap(V::ruby);
  EXPECT_EQ(map.size(), 12u);
  EXPECT_FALSE(map.contains(9));
  EXPECT_EQ(resolver.provenance(9, V::ruby), SpeciesProvenance::empty(9, V::ruby));
}

TEST(ProvenanceResolver, DiamondIsEmpty)
{
  const Gen3ProvenanceResolver resolver(makeWorld());
  EXPECT_TRUE(resolver.provenanceMap(V::diamond).empty());
  EXPECT_EQ(resolver.provenance(25, V::diamond), SpeciesProvenance::empty(25, V::diamond));
  EXPECT_EQ(resolver.provenance(1, V::diamond), SpeciesProvenance::empty(1, V::diamond));
}

TEST(ProvenanceResolver, EventRecords)
{
  const Gen3ProvenanceResolver resolver(makeWorld());

  const auto tagged = resolver.provenance(5, V::ruby);
  ASSERT_TRUE(tagged.event);
  EXPECT_EQ(tagged.primaryLabel(), PrimaryLabel::eventOnly);
  EXPECT_EQ(tagged.event->ticket, std::nullopt);
  EXPECT_EQ(tagged.event->routeName, "Distribution");
  EXPECT_EQ(tagged.event->fidelity,
            EventFidelity::genericRecordOnly("Aura Mew — Japan only " + std::string(genericSuffix)));

  // Sapphire has no event row of its own for 5: the sibling's row makes it an event, but no note.
  const auto sibling = resolver.provenance(5, V::sapphire);
  ASSERT_TRUE(sibling.event);
  EXPECT_EQ(sibling.primaryLabel(), PrimaryLabel::eventOnly);
  EXPECT_EQ(sibling.event->routeName, "Distribution event");
  EXPECT_EQ(sibling.event->fidelity, EventFidelity::genericRecordOnly(std::string(noVerified)));

  const auto latias = resolver.provenance(407, V::emerald);
  ASSERT_TRUE(latias.event);
  EXPECT_EQ(latias.event->ticket, DistributionEvent::eonTicket);
  EXPECT_EQ(latias.event->routeName, "Southern Island");
  EXPECT_EQ(latias.event->verifiedEncounter(), Gen3EventEncounter::emeraldLatias);
}

TEST(ProvenanceResolver, EventNoteTrimming)
{
  struct Case {
    std::string note;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"  Pikachu party \n\t event_kind: party", "Pikachu party " + std::string(genericSuffix)},
      {"No marker here ", "No marker here  " + std::string(genericSuffix)},
      {"", std::string(noVerified)},
      {" \n event_kind: blank", std::string(noVerified)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto store = makeStore();
    store->addSpecies(makeSpecies(20, 20, "Partymon"));
    store->staticSpeciesSets[GameVariant::rubySapphire] = {20};
    store->acquisitionLists[V::ruby] = {row(20, M::event, 5, 5, c.note),
                                        row(20, M::event, 5, 5, "second row")};
    const Gen3ProvenanceResolver resolver(store);
    const auto p = resolver.provenance(20, V::ruby);
    ASSERT_TRUE(p.event);
    EXPECT_EQ(p.event->fidelity, EventFidelity::genericRecordOnly(c.reason));
    EXPECT_EQ(p.event->routeName, "Distribution");
  }
}

TEST(ProvenanceResolver, DataGapReasonsAndSiblingEventMethods)
{
  auto store = makeStore();
  for (int id = 1; id <= 4; ++id)
    store->addSpecies(makeSpecies(id, id, "Mon" + std::to_string(id)));
  const auto rs = GameVariant::rubySapphire;
  // 1 is caught in Ruby but never seeded; 2 has a direct row but no static seed.
  store->wildSpeciesSets[rs] = {3};
  store->staticSpeciesSets[rs] = {4};
  store->encounterSpeciesSets[V::ruby] = {1, 3};
  // 4: a Ruby event and a Sapphire gift. Each version counts only its own methods, since each has a row.
  store->acquisitionLists[V::ruby] = {row(2, M::purchase, 1, 1), row(4, M::event, 5, 5)};
  store->acquisitionLists[V::sapphire] = {row(4, M::gift, 5, 5)};
  const Gen3ProvenanceResolver resolver(store);

  EXPECT_EQ(resolver.provenance(1, V::ruby).dataGapReason,
            "catchable in this family's encounter tables but missing from wild_species");
  EXPECT_EQ(resolver.provenance(2, V::ruby).dataGapReason,
            "has a direct acquisition row but no static_species seed");
  EXPECT_EQ(resolver.provenance(3, V::ruby).dataGapReason, std::nullopt);

  const auto rubyFour = resolver.provenance(4, V::ruby);
  EXPECT_EQ(rubyFour.flags.rawValue(), 0x128 | 0x200);
  EXPECT_TRUE(rubyFour.localDirectSourceIsEventOnly);
  EXPECT_EQ(rubyFour.primaryLabel(), PrimaryLabel::eventOnly);
  const auto sapphireFour = resolver.provenance(4, V::sapphire);
  EXPECT_TRUE(sapphireFour.flags.contains(ProvenanceFlags::eventDistribution));
  EXPECT_FALSE(sapphireFour.localDirectSourceIsEventOnly);
  EXPECT_EQ(sapphireFour.primaryLabel(), PrimaryLabel::obtainableHere);
}

TEST(ProvenanceResolver, NoGapsWithoutAnyFamilySource)
{
  auto store = makeStore();
  store->addSpecies(makeSpecies(1, 1, "Seedmon"));
  store->wildSpeciesSets[GameVariant::fireRedLeafGreen] = {1};
  const Gen3ProvenanceResolver resolver(store);
  EXPECT_FALSE(resolver.provenance(1, V::fireRed).flags.contains(ProvenanceFlags::dataGap));
}

TEST(ProvenanceResolver, FixedMetLevels)
{
  struct Case {
    std::string name;
    std::map<GameVersion, std::vector<SpeciesAcquisition>> rows;
    std::map<GameVersion, std::set<std::int64_t>> encounters;
    std::optional<std::set<std::int64_t>> expected;
  };
  const std::vector<Case> cases = {
      {"gift and static ranges",
       {{V::ruby, {row(30, M::gift, 5, 5)}}, {V::fireRed, {row(30, M::staticEncounter, 30, 32)}}},
       {},
       std::set<std::int64_t>{5, 30, 31, 32}},
      {"a breed row anywhere",
       {{V::ruby, {row(30, M::gift, 5, 5)}}, {V::leafGreen, {row(30, M::breed, 1, 1)}}},
       {},
       std::nullopt},
      {"an in-game trade", {{V::emerald, {row(30, M::tradeNPC, 10, 10)}}}, {}, std::nullopt},
      {"a row without a maximum",
       {{V::ruby, {row(30, M::gift, 5, 5)}}, {V::sapphire, {row(30, M::staticEncounter, 30, std::nullopt)}}},
       {},
       std::nullopt},
      {"a reversed range", {{V::ruby, {row(30, M::gift, 9, 5)}}}, {}, std::nullopt},
      {"a range past level 100", {{V::ruby, {row(30, M::event, 5, 4000000000)}}}, {}, std::nullopt},
      {"an encounter row", {{V::ruby, {row(30, M::gift, 5, 5)}}}, {{V::emerald, {30}}}, std::nullopt},
      {"no row at all", {{V::ruby, {row(31, M::gift, 5, 5)}}}, {}, std::nullopt},
      {"roaming and event",
       {{V::sapphire, {row(30, M::roaming, 40, 40), row(30, M::event, 10, 10)}}},
       {},
       std::set<std::int64_t>{10, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = makeStore();
    store->acquisitionLists = c.rows;
    store->encounterSpeciesSets = c.encounters;
    const Gen3ProvenanceResolver resolver(store);
    EXPECT_EQ(resolver.fixedMetLevels(30), c.expected);
  }
}

TEST(ProvenanceResolver, CachesEveryFetchAndMap)
{
  const auto store = makeWorld();
  const Gen3ProvenanceResolver resolver(store);
  store->resetCalls();

  const auto ruby = resolver.provenanceMap(V::ruby);
  // Ruby's build reads every Generation III version's acquisitions and encounters once.
  EXPECT_EQ(store->calls("acquisitions"), 5);
  EXPECT_EQ(store->calls("encounterSpecies"), 5);
  EXPECT_EQ(store->calls("allSpecies"), 1);

  const int afterRuby = store->totalCalls();
  EXPECT_EQ(resolver.provenanceMap(V::ruby), ruby);
  resolver.provenance(2, V::ruby);
  resolver.provenance(999, V::ruby);
  EXPECT_EQ(store->totalCalls(), afterRuby);

  // Sapphire and Emerald reuse the fetched rows and route sets; only their own family tables are new.
  resolver.provenanceMap(V::sapphire);
  resolver.provenanceMap(V::emerald);
  resolver.fixedMetLevels(5);
  EXPECT_EQ(store->calls("acquisitions"), 5);
  EXPECT_EQ(store->calls("encounterSpecies"), 5);
  EXPECT_EQ(store->calls("allSpecies"), 3);
  // Each build reads its family's wild table once; the route set reads it once more per family, and the
  // Ruby/Sapphire route set serves both versions.
  EXPECT_EQ(store->calls("wildSpecies"), 2 + 1 + 2);

  const int settled = store->totalCalls();
  resolver.provenanceMap(V::sapphire);
  resolver.provenanceMap(V::emerald);
  resolver.routeSet(GameVariant::rubySapphire);
  resolver.concreteRouteSet(V::leafGreen);
  EXPECT_EQ(store->totalCalls(), settled);
}

TEST(ProvenanceResolver, ConcurrentCallersAgree)
{
  const auto store = makeWorld();
  const Gen3ProvenanceResolver resolver(store);
  const auto expected = Gen3ProvenanceResolver(store).provenanceMap(V::ruby);
  std::atomic<int> mismatches = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20; ++i)
        if (resolver.provenanceMap(V::ruby) != expected ||
            resolver.fixedMetLevels(5) != std::set<std::int64_t>{10})
          ++mismatches;
    });
  }
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches, 0);
}

TEST(ProvenanceResolverRegistry, OneResolverPerStoreObject)
{
  const auto first = makeStore();
  const auto second = makeStore();
  const auto a = Gen3ProvenanceResolver::shared(first);
  EXPECT_EQ(Gen3ProvenanceResolver::shared(first), a);
  EXPECT_NE(Gen3ProvenanceResolver::shared(second), a);
  EXPECT_EQ(&a->data(), first.get());
  EXPECT_EQ(RulesEngine(first).provenanceResolver(), a);
}

TEST(ProvenanceResolverRegistry, KeepsItsStoresAlive)
{
  std::weak_ptr<FakeGameDataStore> watched;
  const GameDataStore* address = nullptr;
  {
    auto store = makeStore();
    watched = store;
    address = store.get();
    Gen3ProvenanceResolver::shared(store);
  }
  // The registry still holds the store, so no new store can take its address and inherit its resolver.
  ASSERT_FALSE(watched.expired());
  const auto resolver = Gen3ProvenanceResolver::shared(watched.lock());
  EXPECT_EQ(&resolver->data(), address);
}

} // namespace
} // namespace quarn
