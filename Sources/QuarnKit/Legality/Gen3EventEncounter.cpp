#include "QuarnKit/Legality/Gen3EventEncounter.h"

#include <algorithm>
#include <limits>

namespace quarn {

namespace {

struct EncounterRow {
  Gen3EventEncounter encounter;
  std::string_view rawValue;
  std::int64_t species;
  std::vector<GameVersion> versions;
  std::int64_t level;
  std::int64_t metLocation;
  std::int64_t heldItem;
  DistributionEvent ticket;
  std::string_view routeName;
  std::int64_t genderRatio;
  std::string_view scriptCitation;
};

// Internal species: 410 Deoxys, 151 Mew, 249 Lugia, 250 Ho-Oh, 408 Latios, 407 Latias. Item 191 is the
// Soul Dew.
const std::vector<EncounterRow>& rows()
{
  using V = GameVersion;
  using E = Gen3EventEncounter;
  using T = DistributionEvent;
  static const std::vector<EncounterRow> table = {
      {E::emeraldDeoxys,
       "emeraldDeoxys",
       410,
       {V::emerald},
       30,
       200,
       0,
       T::auroraTicket,
       "Birth Island",
       255,
       "pokeemerald/data/maps/BirthIsland_Exterior/scripts.inc:83"},
      {E::kantoDeoxys,
       "kantoDeoxys",
       410,
       {V::fireRed, V::leafGreen},
       30,
       187,
       0,
       T::auroraTicket,
       "Birth Island",
       255,
       "pokefirered/data/maps/BirthIsland_Exterior/scripts.inc:83"},
      {E::emeraldMew,
       "emeraldMew",
       151,
       {V::emerald},
       30,
       201,
       0,
       T::oldSeaMap,
       "Faraway Island",
       255,
       "pokeemerald/data/maps/FarawayIsland_Interior/scripts.inc:130"},
      {E::emeraldLugia,
       "emeraldLugia",
       249,
       {V::emerald},
       70,
       211,
       0,
       T::mysticTicket,
       "Navel Rock",
       255,
       "pokeemerald/data/maps/NavelRock_Bottom/scripts.inc:54"},
      {E::emeraldHoOh,
       "emeraldHoOh",
       250,
       {V::emerald},
       70,
       211,
       0,
       T::mysticTicket,
       "Navel Rock",
       255,
       "pokeemerald/data/maps/NavelRock_Top/scripts.inc:58"},
      {E::kantoLugia,
       "kantoLugia",
       249,
       {V::fireRed, V::leafGreen},
       70,
       174,
       0,
       T::mysticTicket,
       "Navel Rock",
       255,
       "pokefirered/data/maps/NavelRock_Base/scripts.inc:56"},
      {E::kantoHoOh,
       "kantoHoOh",
       250,
       {V::fireRed, V::leafGreen},
       70,
       174,
       0,
       T::mysticTicket,
       "Navel Rock",
       255,
       "pokefirered/data/maps/NavelRock_Summit/scripts.inc:60"},
      {E::emeraldLatios,
       "emeraldLatios",
       408,
       {V::emerald},
       50,
       73,
       191,
       T::eonTicket,
       "Southern Island",
       0,
       "pokeemerald/data/maps/SouthernIsland_Interior/scripts.inc:105"},
      {E::emeraldLatias,
       "emeraldLatias",
       407,
       {V::emerald},
       50,
       73,
       191,
       T::eonTicket,
       "Southern Island",
       254,
       "pokeemerald/data/maps/SouthernIsland_Interior/scripts.inc:109"},
  };
  return table;
}

const EncounterRow& row(Gen3EventEncounter encounter)
{
  return rows()[static_cast<std::size_t>(encounter)];
}

bool exists(const EncounterRow& r, GameVersion version)
{
  return std::find(r.versions.begin(), r.versions.end(), version) != r.versions.end();
}

constexpr std::uint8_t defaultFriendship = 70;
constexpr std::int64_t pokeBall = 4;
constexpr std::int64_t mewSpecies = 151;
constexpr std::int64_t deoxysSpecies = 410;

const std::vector<std::uint16_t> noMoves = {0, 0, 0, 0};
const std::vector<std::uint8_t> noPP = {0, 0, 0, 0};
const std::vector<std::int64_t> noPPUps = {0, 0, 0, 0};

} // namespace

std::string_view rawValue(Gen3EventEncounter encounter)
{
  return row(encounter).rawValue;
}

std::optional<Gen3EventEncounter> gen3EventEncounterFromRawValue(std::string_view text)
{
  for (const EncounterRow& r : rows())
    if (r.rawValue == text)
      return r.encounter;
  return std::nullopt;
}

std::int64_t speciesInternalID(Gen3EventEncounter encounter)
{
  return row(encounter).species;
}
const std::vector<GameVersion>& versions(Gen3EventEncounter encounter)
{
  return row(encounter).versions;
}
std::int64_t level(Gen3EventEncounter encounter)
{
  return row(encounter).level;
}
std::int64_t metLocation(Gen3EventEncounter encounter)
{
  return row(encounter).metLocation;
}
std::int64_t heldItem(Gen3EventEncounter encounter)
{
  return row(encounter).heldItem;
}
DistributionEvent ticket(Gen3EventEncounter encounter)
{
  return row(encounter).ticket;
}
std::string_view routeName(Gen3EventEncounter encounter)
{
  return row(encounter).routeName;
}
std::int64_t genderRatio(Gen3EventEncounter encounter)
{
  return row(encounter).genderRatio;
}
std::string_view scriptCitation(Gen3EventEncounter encounter)
{
  return row(encounter).scriptCitation;
}

std::optional<Pk3::Template> templateFor(Gen3EventEncounter encounter, GameVersion version,
                                         std::string otName, std::uint16_t tid, std::uint16_t sid,
                                         std::int64_t otGender, std::uint8_t language,
                                         std::optional<Gen3Name> nickname, std::int64_t ball,
                                         std::int64_t nature, IVSpread ivs, bool shiny)
{
  const EncounterRow& r = row(encounter);
  if (!exists(r, version))
    return std::nullopt;
  return Pk3::Template(static_cast<std::uint16_t>(r.species), r.level, nature, ivs, EVSpread::zero, noMoves,
                       noPP, noPPUps, 0, defaultFriendship, static_cast<std::uint16_t>(r.heldItem),
                       nickname ? std::move(*nickname) : Gen3Name::custom(""), std::move(otName), tid, sid,
                       shiny, std::nullopt, r.genderRatio, ball, r.level, r.metLocation,
                       originGameID(version), otGender, language, setsFateful(encounter), std::nullopt);
}

namespace Gen3EventEncounters {

std::optional<Gen3EventEncounter> encounter(std::int64_t speciesInternalID, GameVersion version)
{
  for (const EncounterRow& r : rows())
    if (r.species == speciesInternalID && exists(r, version))
      return r.encounter;
  return std::nullopt;
}

std::vector<Gen3EventEncounter> encounters(GameVersion version)
{
  std::vector<Gen3EventEncounter> result;
  for (const EncounterRow& r : rows())
    if (exists(r, version))
      result.push_back(r.encounter);
  return result;
}

std::optional<GenericDistributionTemplate> genericDistributionTemplate(
    std::int64_t speciesInternalID, std::int64_t level, GameVersion version, std::string otName,
    std::uint16_t tid, std::uint16_t sid, std::optional<std::string> eventName, std::int64_t otGender,
    std::uint8_t language, std::int64_t genderRatio, std::int64_t nature, IVSpread ivs)
{
  // The record's species field is 16 bits wide; a larger number would name another species.
  if (speciesInternalID < 0 || speciesInternalID > std::numeric_limits<std::uint16_t>::max())
    return std::nullopt;
  const bool fateful = speciesInternalID == mewSpecies || speciesInternalID == deoxysSpecies;
  Pk3::Template recordTemplate(static_cast<std::uint16_t>(speciesInternalID), level, nature, ivs,
                               EVSpread::zero, noMoves, noPP, noPPUps, 0, defaultFriendship, 0,
                               Gen3Name::custom(""), std::move(otName), tid, sid, false, std::nullopt,
                               genderRatio, pokeBall, level, 0, originGameID(version), otGender, language,
                               fateful, std::nullopt);

  std::string reason =
      eventName ? "Distribution-only (" + *eventName + ")." : std::string("Distribution-only.");
  reason += " The original record lived on the distribution cartridge — ";
  reason += "Mystery Event copied a pre-built Pokémon straight out of the payload, so its ";
  reason += "Trainer, ID and Poké Ball never existed in the game's own data. This is a ";
  reason += "generic record, not a real distribution.";
  return GenericDistributionTemplate{std::move(recordTemplate),
                                     EventFidelity::genericRecordOnly(std::move(reason))};
}

} // namespace Gen3EventEncounters

} // namespace quarn
