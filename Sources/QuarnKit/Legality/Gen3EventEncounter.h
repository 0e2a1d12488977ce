#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen3/Gen3Name.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Legality/DistributionEvent.h"

namespace quarn {

// The nine legendary encounters inside the Generation III cartridges that the ticket events lead to.
// Raw values are the case names; declaration order is allCases order.
enum class Gen3EventEncounter : std::uint8_t {
  emeraldDeoxys,
  kantoDeoxys,
  emeraldMew,
  emeraldLugia,
  emeraldHoOh,
  kantoLugia,
  kantoHoOh,
  emeraldLatios,
  emeraldLatias,
};

inline constexpr std::array<Gen3EventEncounter, 9> allGen3EventEncounters = {
    Gen3EventEncounter::emeraldDeoxys, Gen3EventEncounter::kantoDeoxys,   Gen3EventEncounter::emeraldMew,
    Gen3EventEncounter::emeraldLugia,  Gen3EventEncounter::emeraldHoOh,   Gen3EventEncounter::kantoLugia,
    Gen3EventEncounter::kantoHoOh,     Gen3EventEncounter::emeraldLatios, Gen3EventEncounter::emeraldLatias,
};

std::string_view rawValue(Gen3EventEncounter encounter);
// Exact, case-sensitive match of the nine raw values.
std::optional<Gen3EventEncounter> gen3EventEncounterFromRawValue(std::string_view text);

// The encounter's fixed facts, as the game's script sets them.
std::int64_t speciesInternalID(Gen3EventEncounter encounter);
const std::vector<GameVersion>& versions(Gen3EventEncounter encounter);
std::int64_t level(Gen3EventEncounter encounter);
std::int64_t metLocation(Gen3EventEncounter encounter);
std::int64_t heldItem(Gen3EventEncounter encounter);
DistributionEvent ticket(Gen3EventEncounter encounter);
std::string_view routeName(Gen3EventEncounter encounter);
// 255 genderless, 0 always male, 254 always female.
std::int64_t genderRatio(Gen3EventEncounter encounter);
// Every event encounter sets the fateful-encounter flag.
constexpr bool setsFateful(Gen3EventEncounter)
{
  return true;
}
// The line of the games' public script sources that performs the encounter.
std::string_view scriptCitation(Gen3EventEncounter encounter);

// How faithfully an event record can be built: exactly, from an in-game encounter's template, or only as
// a generic record (with the sentence shown to the user).
struct EventFidelity {
  enum class Kind : std::uint8_t { verifiedTemplate, genericRecordOnly };

  Kind kind = Kind::genericRecordOnly;
  std::optional<Gen3EventEncounter> encounter; // verifiedTemplate only
  std::string reason;                          // genericRecordOnly only

  static EventFidelity verifiedTemplate(Gen3EventEncounter encounter)
  {
    return {Kind::verifiedTemplate, encounter, {}};
  }
  static EventFidelity genericRecordOnly(std::string reason)
  {
    return {Kind::genericRecordOnly, std::nullopt, std::move(reason)};
  }

  friend bool operator==(const EventFidelity&, const EventFidelity&) = default;
};

// The record the game's script would create, filled with the player's trainer data; nothing when the
// encounter does not exist in the version. The nickname defaults to an empty custom name.
std::optional<Pk3::Template> templateFor(Gen3EventEncounter encounter, GameVersion version,
                                         std::string otName, std::uint16_t tid, std::uint16_t sid,
                                         std::int64_t otGender, std::uint8_t language,
                                         std::optional<Gen3Name> nickname, std::int64_t ball,
                                         std::int64_t nature, IVSpread ivs, bool shiny);

// A generic record of a distribution-only species and the statement that it is no real distribution.
struct GenericDistributionTemplate {
  Pk3::Template recordTemplate;
  EventFidelity fidelity;

  friend bool operator==(const GenericDistributionTemplate&, const GenericDistributionTemplate&) = default;
};

namespace Gen3EventEncounters {

// The first encounter (in case order) of the species that exists in the version.
std::optional<Gen3EventEncounter> encounter(std::int64_t speciesInternalID, GameVersion version);
// The encounters that exist in the version, in case order.
std::vector<Gen3EventEncounter> encounters(GameVersion version);

// A generic record: Poké Ball, met location 0, friendship 70, no moves, the fateful flag only for Mew (151)
// and Deoxys (410). A species outside 0…65535 has no record (nothing).
std::optional<GenericDistributionTemplate> genericDistributionTemplate(
    std::int64_t speciesInternalID, std::int64_t level, GameVersion version, std::string otName,
    std::uint16_t tid, std::uint16_t sid, std::optional<std::string> eventName, std::int64_t otGender,
    std::uint8_t language, std::int64_t genderRatio, std::int64_t nature, IVSpread ivs);

} // namespace Gen3EventEncounters

} // namespace quarn

template <> struct std::hash<quarn::Gen3EventEncounter> {
  std::size_t operator()(quarn::Gen3EventEncounter e) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(e));
  }
};

template <> struct std::hash<quarn::EventFidelity> {
  std::size_t operator()(const quarn::EventFidelity& f) const noexcept
  {
    return quarn::detail::hashFields(static_cast<int>(f.kind), f.encounter, f.reason);
  }
};
