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

#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"

namespace quarn {

class GBASave;

// The four official Generation III ticket distributions. Each gave a key item that opens the route to an
// island with a legendary Pokémon. Raw values are the case names.
enum class DistributionEvent : std::uint8_t { eonTicket, mysticTicket, auroraTicket, oldSeaMap };

inline constexpr std::array<DistributionEvent, 4> allDistributionEvents = {
    DistributionEvent::eonTicket, DistributionEvent::mysticTicket, DistributionEvent::auroraTicket,
    DistributionEvent::oldSeaMap};

std::string_view rawValue(DistributionEvent event);
// Exact, case-sensitive match of the four raw values.
std::optional<DistributionEvent> distributionEventFromRawValue(std::string_view text);
// "Eon Ticket", "Mystic Ticket", "Aurora Ticket", "Old Sea Map".
std::string_view displayName(DistributionEvent event);
// What the ticket opens, e.g. "Navel Rock — Ho-Oh & Lugia".
std::string_view unlocks(DistributionEvent event);
// The key item the event hands out: 275, 370, 371 or 376.
std::int64_t ticketItemID(DistributionEvent event);
// Whether the event exists in the family's games.
bool availability(DistributionEvent event, GameVariant variant);

// What enabling an event writes in one family: the ticket, the flag that opens the route and the further
// flags its scripts expect.
struct EventWriteSet {
  std::int64_t ticketItemID = 0;
  std::int64_t eventFlag = 0;
  std::vector<std::int64_t> extraFlags;

  friend bool operator==(const EventWriteSet&, const EventWriteSet&) = default;
};

// The write set of the event in the family; nothing where the event does not exist.
std::optional<EventWriteSet> writeSet(DistributionEvent event, GameVariant variant);

namespace DistributionEvents {
// The first event (in case order) that exists in the family and hands out this item; nothing otherwise.
std::optional<DistributionEvent> distributing(std::int64_t itemID, GameVariant variant);
} // namespace DistributionEvents

// How far a save has an event: one half of it (with the explanation), not in the family, neither half,
// or ticket held and route flag set.
struct DistributionEventStatus {
  enum class Kind : std::uint8_t { partial, notApplicable, available, active };

  Kind kind = Kind::available;
  std::vector<std::string> reasons; // partial only

  static DistributionEventStatus partial(std::vector<std::string> reasons)
  {
    return {Kind::partial, std::move(reasons)};
  }
  static DistributionEventStatus notApplicable() { return {Kind::notApplicable, {}}; }
  static DistributionEventStatus available() { return {Kind::available, {}}; }
  static DistributionEventStatus active() { return {Kind::active, {}}; }

  friend bool operator==(const DistributionEventStatus&, const DistributionEventStatus&) = default;
};

// Whether the story lets the player use the event yet.
struct EventPrerequisite {
  enum class Kind : std::uint8_t { unmet, met };

  Kind kind = Kind::met;
  std::string reason; // unmet only

  static EventPrerequisite unmet(std::string reason) { return {Kind::unmet, std::move(reason)}; }
  static EventPrerequisite met() { return {Kind::met, {}}; }

  friend bool operator==(const EventPrerequisite&, const EventPrerequisite&) = default;
};

// Enabling an event the save's family does not have.
class DistributionEventError : public Error {
public:
  enum class Kind { notApplicable };

  static DistributionEventError notApplicable();

  Kind kind() const { return kind_; }
  bool operator==(const DistributionEventError& other) const { return kind_ == other.kind_; }

private:
  DistributionEventError(Kind kind, const char* message);
  Kind kind_;
};

// met for an event outside the family; else the family's story prerequisite (the Rainbow Pass in
// FireRed/LeafGreen, the Hall of Fame elsewhere).
EventPrerequisite prerequisitesMet(DistributionEvent event, const GBASave& save);

// notApplicable outside the family; otherwise from the ticket held in any pocket and the route flag (the
// extra flags are not consulted).
DistributionEventStatus eventStatus(const GBASave& save, DistributionEvent event);

// Gives the ticket (key-items pocket) and sets the route flag and the extra flags. All or nothing: throws
// DistributionEventError::notApplicable outside the family and passes GBASave::BagWriteError on when the
// ticket cannot be stored; in both cases the save is left exactly as it was. The prerequisite is not tested.
void applyDistributionEvent(GBASave& save, DistributionEvent event);

// Ruby/Sapphire: whether the Southern Island roamer has been met (event flag 0xCE); false in the other
// families.
bool southernIslandRoamerEncountered(const GBASave& save);

} // namespace quarn

template <> struct std::hash<quarn::DistributionEvent> {
  std::size_t operator()(quarn::DistributionEvent e) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(e));
  }
};

template <> struct std::hash<quarn::EventWriteSet> {
  std::size_t operator()(const quarn::EventWriteSet& s) const noexcept
  {
    return quarn::detail::hashFields(s.ticketItemID, s.eventFlag, quarn::detail::hashRange(s.extraFlags));
  }
};
