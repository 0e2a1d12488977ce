#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Legality/Gen3EventEncounter.h"

namespace quarn {
namespace {

using E = Gen3EventEncounter;
using V = GameVersion;

const IVSpread someIVs{31, 30, 29, 28, 27, 26};

std::optional<Pk3::Template> playerTemplate(E encounter, V version,
                                            std::optional<Gen3Name> nickname = std::nullopt)
{
  return templateFor(encounter, version, "ASH", 12345, 54321, 1, 2, std::move(nickname), 4, 7, someIVs, true);
}

std::optional<GenericDistributionTemplate> generic(std::int64_t species, std::optional<std::string> eventName)
{
  return Gen3EventEncounters::genericDistributionTemplate(species, 10, V::ruby, "MAY", 1, 2,
                                                          std::move(eventName), 1, 2, 127, 5, someIVs);
}

TEST(EventEncounterTable, FactsOfEveryEncounter)
{
  struct Case {
    E encounter;
    std::string raw;
    std::int64_t species;
    std::vector<V> versions;
    std::int64_t level, metLocation, heldItem;
    DistributionEvent ticket;
    std::string route;
    std::int64_t genderRatio;
  };
  using T = DistributionEvent;
  const std::vector<Case> cases = {
      {E::emeraldDeoxys,
       "emeraldDeoxys",
       410,
       {V::emerald},
       30,
       200,
       0,
       T::auroraTicket,
       "Birth Island",
       255},
      {E::kantoDeoxys,
       "kantoDeoxys",
       410,
       {V::fireRed, V::leafGreen},
       30,
       187,
       0,
       T::auroraTicket,
       "Birth Island",
       255},
      {E::emeraldMew, "emeraldMew", 151, {V::emerald}, 30, 201, 0, T::oldSeaMap, "Faraway Island", 255},
      {E::emeraldLugia, "emeraldLugia", 249, {V::emerald}, 70, 211, 0, T::mysticTicket, "Navel Rock", 255},
      {E::emeraldHoOh, "emeraldHoOh", 250, {V::emerald}, 70, 211, 0, T::mysticTicket, "Navel Rock", 255},
      {E::kantoLugia,
       "kantoLugia",
       249,
       {V::fireRed, V::leafGreen},
       70,
       174,
       0,
       T::mysticTicket,
       "Navel Rock",
       255},
      {E::kantoHoOh,
       "kantoHoOh",
       250,
       {V::fireRed, V::leafGreen},
       70,
       174,
       0,
       T::mysticTicket,
       "Navel Rock",
       255},
      {E::emeraldLatios, "emeraldLatios", 408, {V::emerald}, 50, 73, 191, T::eonTicket, "Southern Island", 0},
      {E::emeraldLatias,
       "emeraldLatias",
       407,
       {V::emerald},
       50,
       73,
       191,
       T::eonTicket,
       "Southern Island",
       254},
  };
  ASSERT_EQ(cases.size(), allGen3EventEncounters.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(allGen3EventEncounters[i], c.encounter);
    EXPECT_EQ(rawValue(c.encounter), c.raw);
    EXPECT_EQ(gen3EventEncounterFromRawValue(c.raw), c.encounter);
    EXPECT_EQ(speciesInternalID(c.encounter), c.species);
    EXPECT_EQ(versions(c.encounter), c.versions);
    EXPECT_EQ(level(c.encounter), c.level);
    EXPECT_EQ(metLocation(c.encounter), c.metLocation);
    EXPECT_EQ(heldItem(c.encounter), c.heldItem);
    EXPECT_EQ(ticket(c.encounter), c.ticket);
    EXPECT_EQ(routeName(c.encounter), c.route);
    EXPECT_EQ(genderRatio(c.encounter), c.genderRatio);
    EXPECT_TRUE(setsFateful(c.encounter));
    EXPECT_FALSE(scriptCitation(c.encounter).empty());
  }
  EXPECT_EQ(scriptCitation(E::emeraldLatias),
            "pokeemerald/data/maps/SouthernIsland_Interior/scripts.inc:109");
  EXPECT_EQ(scriptCitation(E::kantoHoOh), "pokefirered/data/maps/NavelRock_Summit/scripts.inc:60");
  EXPECT_EQ(gen3EventEncounterFromRawValue("EmeraldLatias"), std::nullopt);
}

TEST(EventEncounterLookup, ByVersionAndSpecies)
{
  EXPECT_EQ(Gen3EventEncounters::encounters(V::emerald),
            (std::vector<E>{E::emeraldDeoxys, E::emeraldMew, E::emeraldLugia, E::emeraldHoOh,
                            E::emeraldLatios, E::emeraldLatias}));
  const std::vector<E> kanto = {E::kantoDeoxys, E::kantoLugia, E::kantoHoOh};
  EXPECT_EQ(Gen3EventEncounters::encounters(V::fireRed), kanto);
  EXPECT_EQ(Gen3EventEncounters::encounters(V::leafGreen), kanto);
  for (const V none : {V::ruby, V::sapphire, V::red, V::crystal, V::diamond, V::white2})
    EXPECT_TRUE(Gen3EventEncounters::encounters(none).empty()) << rawValue(none);

  EXPECT_EQ(Gen3EventEncounters::encounter(249, V::leafGreen), E::kantoLugia);
  EXPECT_EQ(Gen3EventEncounters::encounter(249, V::emerald), E::emeraldLugia);
  EXPECT_EQ(Gen3EventEncounters::encounter(410, V::fireRed), E::kantoDeoxys);
  EXPECT_EQ(Gen3EventEncounters::encounter(407, V::emerald), E::emeraldLatias);
  EXPECT_EQ(Gen3EventEncounters::encounter(249, V::ruby), std::nullopt);
  EXPECT_EQ(Gen3EventEncounters::encounter(151, V::fireRed), std::nullopt);
  EXPECT_EQ(Gen3EventEncounters::encounter(25, V::emerald), std::nullopt);
}

TEST(EventEncounterTemplate, EmeraldLatiasFields)
{
  const auto t = playerTemplate(E::emeraldLatias, V::emerald);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(t->species, 407);
  EXPECT_EQ(t->level, 50);
  EXPECT_EQ(t->metLevel, 50);
  EXPECT_EQ(t->metLocation, 73);
  EXPECT_EQ(t->heldItem, 191);
  EXPECT_EQ(t->genderRatio, 254);
  EXPECT_TRUE(t->modernFatefulEncounter);
  EXPECT_EQ(t->originGame, 3);
  // The player's choices.
  EXPECT_EQ(t->otName, "ASH");
  EXPECT_EQ(t->tid, 12345);
  EXPECT_EQ(t->sid, 54321);
  EXPECT_EQ(t->otGender, 1);
  EXPECT_EQ(t->language, 2);
  EXPECT_EQ(t->ball, 4);
  EXPECT_EQ(t->nature, 7);
  EXPECT_EQ(t->ivs, someIVs);
  EXPECT_TRUE(t->shiny);
  // Fixed defaults.
  EXPECT_EQ(t->evs, EVSpread::zero);
  EXPECT_EQ(t->moves, (std::vector<std::uint16_t>{0, 0, 0, 0}));
  EXPECT_EQ(t->pp, (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(t->ppUps, (std::vector<std::int64_t>{0, 0, 0, 0}));
  EXPECT_EQ(t->abilitySlot, 0);
  EXPECT_EQ(t->friendship, 70);
  EXPECT_EQ(t->nickname, Gen3Name::custom(""));
  EXPECT_EQ(t->forcedGender, std::nullopt);
  EXPECT_EQ(t->unownForm, std::nullopt);

  EXPECT_EQ(playerTemplate(E::emeraldLatias, V::emerald, Gen3Name::custom("LATTE"))->nickname,
            Gen3Name::custom("LATTE"));
  EXPECT_EQ(playerTemplate(E::emeraldLatias, V::fireRed), std::nullopt);
  EXPECT_EQ(playerTemplate(E::emeraldLatias, V::diamond), std::nullopt);
}

TEST(EventEncounterTemplate, OriginGameFollowsTheVersion)
{
  struct Case {
    E encounter;
    V version;
    std::int64_t originGame;
    std::int64_t metLocation;
  };
  const std::vector<Case> cases = {
      {E::kantoDeoxys, V::leafGreen, 5, 187},
      {E::kantoDeoxys, V::fireRed, 4, 187},
      {E::emeraldMew, V::emerald, 3, 201},
      {E::kantoLugia, V::fireRed, 4, 174},
  };
  for (const Case& c : cases) {
    const auto t = playerTemplate(c.encounter, c.version);
    ASSERT_TRUE(t.has_value()) << rawValue(c.encounter);
    EXPECT_EQ(t->originGame, c.originGame) << rawValue(c.encounter);
    EXPECT_EQ(t->metLocation, c.metLocation) << rawValue(c.encounter);
  }
}

TEST(EventEncounterTemplate, CreatesTheScriptedRecord)
{
  const auto t = playerTemplate(E::emeraldLatias, V::emerald);
  ASSERT_TRUE(t.has_value());
  const Pk3 record = Pk3::create(*t, BaseStats{80, 80, 90, 110, 110, 130}, 5, true);
  const DecodedPk3 decoded = record.decoded();
  EXPECT_EQ(decoded.species, 407);
  EXPECT_EQ(decoded.metLevel, 50);
  EXPECT_EQ(decoded.originGame, 3);
  EXPECT_NE(decoded.ribbons & Pk3::modernFatefulEncounterMask, 0u);
  EXPECT_TRUE(record.isChecksumValid());
}

TEST(EventEncounterGeneric, RecordAndFidelity)
{
  const auto mew = generic(151, std::nullopt);
  const auto unown = generic(201, std::string("Aurora Ticket"));
  ASSERT_TRUE(mew.has_value());
  ASSERT_TRUE(unown.has_value());
  EXPECT_TRUE(mew->recordTemplate.modernFatefulEncounter);
  EXPECT_TRUE(generic(410, std::nullopt)->recordTemplate.modernFatefulEncounter);
  EXPECT_FALSE(unown->recordTemplate.modernFatefulEncounter);
  for (const auto* g : {&*mew, &*unown}) {
    const Pk3::Template& t = g->recordTemplate;
    EXPECT_EQ(t.ball, 4);
    EXPECT_EQ(t.metLocation, 0);
    EXPECT_EQ(t.friendship, 70);
    EXPECT_EQ(t.heldItem, 0);
    EXPECT_FALSE(t.shiny);
    EXPECT_EQ(t.level, 10);
    EXPECT_EQ(t.metLevel, 10);
    EXPECT_EQ(t.originGame, 2);
    EXPECT_EQ(t.genderRatio, 127);
    EXPECT_EQ(t.nickname, Gen3Name::custom(""));
    EXPECT_EQ(t.moves, (std::vector<std::uint16_t>{0, 0, 0, 0}));
    EXPECT_EQ(g->fidelity.kind, EventFidelity::Kind::genericRecordOnly);
  }
  const std::string tail =
      " The original record lived on the distribution cartridge — Mystery Event copied a "
      "pre-built Pokémon straight out of the payload, so its Trainer, ID and Poké Ball never "
      "existed in the game's own data. This is a generic record, not a real distribution.";
  EXPECT_EQ(mew->fidelity, EventFidelity::genericRecordOnly("Distribution-only." + tail));
  EXPECT_EQ(unown->fidelity, EventFidelity::genericRecordOnly("Distribution-only (Aurora Ticket)." + tail));
}

TEST(EventEncounterGeneric, SpeciesOutsideSixteenBitsIsRefused)
{
  EXPECT_EQ(generic(65536, std::nullopt), std::nullopt);
  EXPECT_EQ(generic(65536 + 151, std::nullopt), std::nullopt); // never narrowed into Mew
  EXPECT_EQ(generic(-1, std::nullopt), std::nullopt);
  ASSERT_TRUE(generic(65535, std::nullopt).has_value());
  EXPECT_EQ(generic(65535, std::nullopt)->recordTemplate.species, 65535);
  EXPECT_EQ(generic(0, std::nullopt)->recordTemplate.species, 0);
}

} // namespace
} // namespace quarn
