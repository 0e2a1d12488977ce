#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Legality/DistributionEvent.h"
#include "QuarnKit/Legality/Gen3EventEncounter.h"
#include "QuarnKit/Legality/ProvenanceFlags.h"

namespace quarn {

// The one-word verdict shown for a species. Raw values are the case names.
enum class PrimaryLabel : std::uint8_t { regionalDex, obtainableHere, tradeOnly, eventOnly, unknownSource };

inline constexpr std::array<PrimaryLabel, 5> allPrimaryLabels = {
    PrimaryLabel::regionalDex, PrimaryLabel::obtainableHere, PrimaryLabel::tradeOnly, PrimaryLabel::eventOnly,
    PrimaryLabel::unknownSource};

std::string_view rawValue(PrimaryLabel label);
// Exact, case-sensitive match of the five raw values.
std::optional<PrimaryLabel> primaryLabelFromRawValue(std::string_view text);

// The event source of a species.
struct EventProvenance {
  std::optional<DistributionEvent> ticket; // the ticket that opens the route; nothing for a generic record
  EventFidelity fidelity;
  std::string
      routeName; // the encounter's place, or "Distribution" / "Distribution event" for a generic record

  // The encounter of a verified template; nothing for a generic record.
  std::optional<Gen3EventEncounter> verifiedEncounter() const;

  friend bool operator==(const EventProvenance&, const EventProvenance&) = default;
};

// Where one species can come from in one Generation III version.
struct SpeciesProvenance {
  std::int64_t speciesInternalID = 0;
  GameVersion version = GameVersion::ruby;
  ProvenanceFlags flags;
  std::set<GameVersion> importableFrom; // other Generation III versions that can obtain it
  std::optional<EventProvenance> event; // present only with eventDistribution
  // Wild or one-off species it is reached from by evolution or breeding: locally obtainable ones first,
  // each group ascending; empty when it is such a species itself.
  std::vector<std::int64_t> reachedVia;
  std::optional<std::string> dataGapReason; // present exactly with dataGap
  // Every direct acquisition that counts for the species is an event (set by the resolver).
  bool localDirectSourceIsEventOnly = false;

  // No flags, no importable versions, no event, nothing reached via, no data gap.
  static SpeciesProvenance empty(std::int64_t speciesInternalID, GameVersion version);

  // The first rule that applies: data gap → unknownSource; wild, sibling wild or evolution/breeding →
  // obtainableHere; a direct or sibling acquisition that is not event-only → obtainableHere; event →
  // eventOnly; trade → tradeOnly; regional member → regionalDex; else unknownSource.
  PrimaryLabel primaryLabel() const;
  // Whether any known-source option (mask 0x2FE) is set.
  bool hasAnyKnownGen3Source() const;

  friend bool operator==(const SpeciesProvenance&, const SpeciesProvenance&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::PrimaryLabel> {
  std::size_t operator()(quarn::PrimaryLabel l) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(l));
  }
};

template <> struct std::hash<quarn::EventProvenance> {
  std::size_t operator()(const quarn::EventProvenance& e) const noexcept
  {
    return quarn::detail::hashFields(e.ticket, e.fidelity, e.routeName);
  }
};

template <> struct std::hash<quarn::SpeciesProvenance> {
  std::size_t operator()(const quarn::SpeciesProvenance& p) const noexcept
  {
    return quarn::detail::hashFields(
        p.speciesInternalID, p.version, p.flags, quarn::detail::hashRange(p.importableFrom), p.event,
        quarn::detail::hashRange(p.reachedVia), p.dataGapReason, p.localDirectSourceIsEventOnly);
  }
};
