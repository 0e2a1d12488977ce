#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LegalityFixtures.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"
#include "QuarnKit/Legality/RulesEngine.h"
#include "QuarnKit/Legality/SpeciesPoolPolicy.h"
#include "Support/Gen3ImageBuilder.h"

namespace quarn {
namespace {

using legalitytest::makeSpecies;
using legalitytest::makeStore;
using legalitytest::row;
using Emphasis = ProvenanceMarker::Emphasis;
using Mode = SpeciesPoolPolicy::Mode;
using V = GameVersion;

// Answers fixed records per version; everything else is the empty provenance.
class FixedResolver : public ProvenanceResolver {
public:
  std::map<GameVersion, std::map<std::int64_t, SpeciesProvenance>> maps;

  SpeciesProvenance provenance(std::int64_t speciesInternalID, GameVersion version) const override
  {
    const auto map = provenanceMap(version);
    const auto it = map.find(speciesInternalID);
    return it != map.end() ? it->second : SpeciesProvenance::empty(speciesInternalID, version);
  }
  std::map<std::int64_t, SpeciesProvenance> provenanceMap(GameVersion version) const override
  {
    const auto it = maps.find(version);
    return it != maps.end() ? it->second : std::map<std::int64_t, SpeciesProvenance>{};
  }
};

SpeciesProvenance record(std::int64_t species, GameVersion version, std::uint16_t flags,
                         std::set<GameVersion> importableFrom = {}, std::vector<std::int64_t> reachedVia = {})
{
  SpeciesProvenance p = SpeciesProvenance::empty(species, version);
  p.flags = ProvenanceFlags(flags);
  p.importableFrom = std::move(importableFrom);
  p.reachedVia = std::move(reachedVia);
  if (p.flags.contains(ProvenanceFlags::dataGap))
    p.dataGapReason = "gap";
  return p;
}

SpeciesPoolContext context(GameVersion version, bool nationalDex = false,
                           std::optional<bool> canLink = std::nullopt,
                           std::set<DistributionEvent> events = {})
{
  return SpeciesPoolContext{version, nationalDex, canLink, std::move(events)};
}

EventProvenance verifiedLatias()
{
  return EventProvenance{DistributionEvent::eonTicket,
                         EventFidelity::verifiedTemplate(Gen3EventEncounter::emeraldLatias),
                         "Southern Island"};
}

class SpeciesPoolTest : public ::testing::Test {
protected:
  SpeciesPoolTest() : store(makeStore()), resolver(std::make_shared<FixedResolver>())
  {
    store->addSpecies(makeSpecies(1, 1, "Wildmon"));
    store->addSpecies(makeSpecies(2, 2, "Evomon"));
    policy.emplace(store, resolver);
  }

  std::vector<ProvenanceMarker> markersOf(const SpeciesProvenance& p, const SpeciesPoolContext& c) const
  {
    return policy->markers(p, c);
  }

  std::shared_ptr<test::FakeGameDataStore> store;
  std::shared_ptr<FixedResolver> resolver;
  std::optional<SpeciesPoolPolicy> policy;
};

struct MarkerCase {
  std::string name;
  SpeciesProvenance provenance;
  SpeciesPoolContext context;
  std::vector<ProvenanceMarker> expected;
};

TEST_F(SpeciesPoolTest, MarkerTexts)
{
  const std::string frlgDex =
      "FireRed/LeafGreen won't accept a Pokémon outside the Kanto Pokédex until the National Dex is unlocked";
  const std::string frlgLink = "this save can't link with Ruby/Sapphire/Emerald at all until Celio's network "
                               "machine is finished on One Island";
  const std::string emeraldDex =
      "Trade-only here, and not yet: Emerald refuses to accept a Pokémon outside the "
      "Hoenn Pokédex until the National Dex is unlocked.";
  const std::string verifiedText =
      "Event encounter — Southern Island via the Eon Ticket. Ostrel Tolv can build the real record.";

  SpeciesProvenance genericEvent = record(5, V::ruby, 0x128);
  genericEvent.localDirectSourceIsEventOnly = true;
  SpeciesProvenance reasonedEvent = genericEvent;
  reasonedEvent.event = EventProvenance{
      std::nullopt, EventFidelity::genericRecordOnly("Party event. Generic."), "Distribution"};
  SpeciesProvenance latias = record(407, V::emerald, 0x128);
  latias.localDirectSourceIsEventOnly = true;
  latias.event = verifiedLatias();
  SpeciesProvenance siblingEvent = record(5, V::sapphire, 0x130 | 0x200, {V::ruby});
  siblingEvent.localDirectSourceIsEventOnly = true;

  const std::vector<MarkerCase> cases = {
      {"data gap wins over a wild source",
       record(1, V::ruby, 0x82),
       context(V::ruby),
       {{"datagap",
         "Source unknown — Ostrel Tolv's data has no route for this species in Ruby. This is a data problem, "
         "not "
         "a legality verdict.",
         Emphasis::warning}}},
      {"regional member without a source",
       record(1, V::emerald, 0x1),
       context(V::emerald),
       {{"no.source", "No known Generation III source in Emerald.", Emphasis::info}}},
      {"national tail without a source",
       record(1, V::fireRed, 0x100),
       context(V::fireRed),
       {{"no.source", "No known Generation III source in FireRed.", Emphasis::info}}},
      {"evolved form",
       record(2, V::ruby, 0x41, {}, {1}),
       context(V::ruby),
       {{"evolution.only", "Not caught directly — evolve or breed Wildmon.", Emphasis::info}}},
      {"evolved form whose base the store lacks", record(2, V::ruby, 0x41, {}, {77}), context(V::ruby), {}},
      {"evolved form that is also wild", record(2, V::ruby, 0x43, {}, {1}), context(V::ruby), {}},
      {"sibling wild",
       record(3, V::sapphire, 0x5),
       context(V::sapphire),
       {{"sibling.wild", "Wild in Ruby only — on Sapphire it has to be traded across.", Emphasis::info}}},
      {"sibling static on a wild species",
       record(4, V::ruby, 0x13),
       context(V::ruby),
       {{"sibling.static", "Sapphire exclusive — Ruby gets the other one.", Emphasis::info}}},
      {"Emerald has no sibling", record(3, V::emerald, 0x105), context(V::emerald), {}},
      {"event without a record",
       genericEvent,
       context(V::ruby),
       {{"event.generic",
         "Distribution-only. The original record lived on the distribution cartridge, so this is a generic "
         "record — not a real distribution.",
         Emphasis::warning}}},
      {"generic event record",
       reasonedEvent,
       context(V::ruby),
       {{"event.generic", "Party event. Generic.", Emphasis::warning}}},
      {"verified event, route open",
       latias,
       context(V::emerald, false, std::nullopt, {DistributionEvent::eonTicket}),
       {{"event.verified", verifiedText, Emphasis::info}}},
      {"verified event, route closed",
       latias,
       context(V::emerald, true, std::nullopt, {DistributionEvent::mysticTicket}),
       {{"event.verified.locked",
         verifiedText +
             " This save hasn't enabled that route yet, so the Pokémon is being added, not caught.",
         Emphasis::info}}},
      {"event then sibling",
       siblingEvent,
       context(V::sapphire),
       {{"event.generic",
         "Distribution-only. The original record lived on the distribution cartridge, so this is a generic "
         "record — not a real distribution.",
         Emphasis::warning},
        {"sibling.static", "Ruby exclusive — Sapphire gets the other one.", Emphasis::info}}},
      {"trade with sources",
       record(8, V::ruby, 0x300, {V::fireRed, V::emerald}),
       context(V::ruby),
       {{"trade.plain", "Trade-only here — obtainable in Emerald, FireRed.", Emphasis::info}}},
      {"trade without sources",
       record(8, V::diamond, 0x200),
       context(V::diamond),
       {{"trade.plain", "Trade-only here.", Emphasis::info}}},
      {"Emerald before the National Dex, no sources",
       record(8, V::emerald, 0x300),
       context(V::emerald),
       {{"trade.blocked.emerald.dex", emeraldDex, Emphasis::info}}},
      {"Emerald before the National Dex",
       record(8, V::emerald, 0x300, {V::ruby, V::leafGreen}),
       context(V::emerald),
       {{"trade.blocked.emerald.dex", emeraldDex + " Obtainable in Ruby, LeafGreen.", Emphasis::info}}},
      {"Emerald regional member",
       record(8, V::emerald, 0x201, {V::ruby}),
       context(V::emerald),
       {{"trade.plain", "Trade-only here — obtainable in Ruby.", Emphasis::info}}},
      {"Emerald with the National Dex",
       record(8, V::emerald, 0x300, {V::ruby}),
       context(V::emerald, true),
       {{"trade.plain", "Trade-only here — obtainable in Ruby.", Emphasis::info}}},
      {"FireRed blocked twice",
       record(8, V::fireRed, 0x300, {V::ruby}),
       context(V::fireRed, false, false),
       {{"trade.blocked.frlg.both",
         "Trade-only here, and blocked twice over: " + frlgDex + ", and " + frlgLink + ".", Emphasis::info}}},
      {"FireRed, LeafGreen can supply it",
       record(8, V::fireRed, 0x300, {V::ruby, V::leafGreen}),
       context(V::fireRed, false, false),
       {{"trade.blocked.frlg.dex",
         "Trade-only here, and not yet: " + frlgDex +
             " — until then only a Hoenn-dex species can arrive, from an Emerald or Ruby/Sapphire partner.",
         Emphasis::info}}},
      {"FireRed, link state unknown",
       record(8, V::fireRed, 0x300, {V::ruby}),
       context(V::fireRed),
       {{"trade.blocked.frlg.dex",
         "Trade-only here, and not yet: " + frlgDex +
             " — until then only a Hoenn-dex species can arrive, from an Emerald or Ruby/Sapphire partner.",
         Emphasis::info}}},
      {"LeafGreen with the National Dex, link blocked",
       record(8, V::leafGreen, 0x300, {V::sapphire}),
       context(V::leafGreen, true, false),
       {{"trade.blocked.frlg.sevii", "Trade-only here, and not yet: " + frlgLink + ".", Emphasis::info}}},
      {"LeafGreen with the National Dex and the link",
       record(8, V::leafGreen, 0x300, {V::sapphire}),
       context(V::leafGreen, true, true),
       {{"trade.plain", "Trade-only here — obtainable in Sapphire.", Emphasis::info}}},
      {"FireRed regional member",
       record(8, V::fireRed, 0x201, {V::ruby}),
       context(V::fireRed, false, false),
       {{"trade.plain", "Trade-only here — obtainable in Ruby.", Emphasis::info}}},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(markersOf(c.provenance, c.context), c.expected);
  }
}

TEST_F(SpeciesPoolTest, StrictAndPermissivePools)
{
  // Internal order differs from national order; 5 has no record at all and 6 no national number.
  store->speciesByID.clear();
  store->addSpecies(makeSpecies(1, 40, "Regionalmon"));
  store->addSpecies(makeSpecies(2, 30, "Gapmon"));
  store->addSpecies(makeSpecies(3, 20, "Wildmon"));
  store->addSpecies(makeSpecies(4, 20, "Twinmon"));
  store->addSpecies(makeSpecies(5, 10, "Unknownmon"));
  store->addSpecies(makeSpecies(6, 0, "Nodexmon"));
  resolver->maps[V::emerald] = {
      {1, record(1, V::emerald, 0x001)}, {2, record(2, V::emerald, 0x080)}, {3, record(3, V::emerald, 0x102)},
      {4, record(4, V::emerald, 0x108)}, {6, record(6, V::emerald, 0x102)},
  };
  const auto ids = [](const std::vector<SpeciesPoolPolicy::Entry>& entries) {
    std::vector<std::int64_t> result;
    for (const auto& e : entries)
      result.push_back(e.species.internalID);
    return result;
  };
  const auto c = context(V::emerald);

  EXPECT_EQ(ids(policy->entries(c, Mode::strict)), (std::vector<std::int64_t>{3, 4, 2}));
  const auto permissive = policy->entries(c, Mode::permissive);
  EXPECT_EQ(ids(permissive), (std::vector<std::int64_t>{5, 3, 4, 2, 1}));
  EXPECT_EQ(permissive[0].provenance, SpeciesProvenance::empty(5, V::emerald));
  EXPECT_EQ(permissive[0].label(), PrimaryLabel::unknownSource);
  EXPECT_EQ(permissive[0].markers.at(0).key, "no.source");
  EXPECT_EQ(permissive[3].markers.at(0).key, "datagap");
  EXPECT_EQ(policy->speciesIDs(c, Mode::strict), (std::set<std::int64_t>{2, 3, 4}));
}

TEST_F(SpeciesPoolTest, DiamondContext)
{
  resolver->maps[V::diamond] = {{1, record(1, V::diamond, 0x2)}};
  const auto c = context(V::diamond);
  EXPECT_TRUE(policy->entries(c, Mode::strict).empty());
  EXPECT_TRUE(policy->entries(c, Mode::permissive).empty());

  const SpeciesPoolPolicy shared(store);
  const auto entry = shared.entry(1, c);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->species.name, "Wildmon");
  EXPECT_EQ(entry->provenance, SpeciesProvenance::empty(1, V::diamond));
  EXPECT_EQ(entry->markers,
            (std::vector<ProvenanceMarker>{
                {"no.source", "No known Generation III source in Diamond.", Emphasis::info}}));
  EXPECT_FALSE(shared.entry(99, c));
}

TEST(SpeciesPool, VerifiedLatiasOnEmerald)
{
  auto store = makeStore();
  store->addSpecies(makeSpecies(407, 380, "Latias"));
  store->staticSpeciesSets[GameVariant::emerald] = {407};
  store->acquisitionLists[V::emerald] = {
      row(407, AcquisitionMethod::event, 50, 50, "Eon Ticket event_kind: ticket")};
  const SpeciesPoolPolicy policy = RulesEngine(store).speciesPool();
  EXPECT_EQ(&policy.resolver(), RulesEngine(store).provenanceResolver().get());

  const auto open =
      policy.entry(407, context(V::emerald, true, std::nullopt, {DistributionEvent::eonTicket}));
  ASSERT_TRUE(open);
  EXPECT_EQ(open->label(), PrimaryLabel::eventOnly);
  EXPECT_EQ(open->provenance.event, verifiedLatias());
  ASSERT_EQ(open->markers.size(), 1u);
  EXPECT_EQ(open->markers[0].key, "event.verified");

  const auto closed = policy.entries(context(V::emerald, true), Mode::strict);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].markers.at(0).key, "event.verified.locked");
}

TEST(SpeciesPoolMode, RawValues)
{
  EXPECT_EQ(rawValue(Mode::strict), "strict");
  EXPECT_EQ(speciesPoolModeFromRawValue("permissive"), Mode::permissive);
  EXPECT_EQ(speciesPoolModeFromRawValue("Strict"), std::nullopt);
  EXPECT_EQ(rawValue(Emphasis::warning), "warning");
  EXPECT_EQ(provenanceMarkerEmphasisFromRawValue("info"), Emphasis::info);
  EXPECT_EQ(provenanceMarkerEmphasisFromRawValue("Info"), std::nullopt);
}

TEST(SpeciesPoolContext, FromSave)
{
  {
    test::Gen3ImageBuilder builder(GameVariant::emerald);
    builder.bagSlot(1, 0, 275, 1).flag(0x8B3).bagSlot(1, 1, 371, 1).section(0, 0x1A, Bytes{0xDA});
    const GBASave save(builder.build());
    const auto c = SpeciesPoolContext::from(save, V::emerald);
    EXPECT_EQ(c, context(V::emerald, true, std::nullopt, {DistributionEvent::eonTicket}));
  }
  {
    test::Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
    builder.flag(0x844).flag(0x84B).bagSlot(1, 0, 371, 1);
    const GBASave save(builder.build());
    // The save's family decides, even for a version of another family.
    EXPECT_EQ(SpeciesPoolContext::from(save, V::ruby),
              context(V::ruby, false, true, {DistributionEvent::auroraTicket}));
  }
  {
    const GBASave frlg(test::Gen3ImageBuilder(GameVariant::fireRedLeafGreen).build());
    EXPECT_EQ(SpeciesPoolContext::from(frlg, V::leafGreen).canLinkWithRSE, false);
    const GBASave rs(test::Gen3ImageBuilder(GameVariant::rubySapphire).flag(0x844).build());
    EXPECT_EQ(SpeciesPoolContext::from(rs, V::sapphire).canLinkWithRSE, std::nullopt);
  }
}

} // namespace
} // namespace quarn
