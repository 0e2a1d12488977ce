#include "QuarnKit/Legality/DistributionEvent.h"

#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Progress/Gen3Progress.h"

namespace quarn {

namespace {

struct EventRow {
  DistributionEvent event;
  std::string_view rawValue;
  std::string_view displayName;
  std::string_view unlocks;
  std::int64_t ticketItemID;
};

constexpr std::array<EventRow, 4> eventRows = {{
    {DistributionEvent::eonTicket, "eonTicket", "Eon Ticket", "Southern Island — Latias or Latios", 275},
    {DistributionEvent::mysticTicket, "mysticTicket", "Mystic Ticket", "Navel Rock — Ho-Oh & Lugia", 370},
    {DistributionEvent::auroraTicket, "auroraTicket", "Aurora Ticket", "Birth Island — Deoxys", 371},
    {DistributionEvent::oldSeaMap, "oldSeaMap", "Old Sea Map", "Faraway Island — Mew", 376},
}};

const EventRow& row(DistributionEvent event)
{
  return eventRows[static_cast<std::size_t>(event)];
}

// Ruby/Sapphire flag set when the Southern Island roamer has been met.
constexpr std::int64_t southernIslandRoamerFlag = 0xCE;
// FireRed/LeafGreen: the Sevii Islands ferry network is open (Rainbow Pass).
constexpr std::int64_t seviiFerryFlag = 0x846;
// Hall of Fame flags.
constexpr std::int64_t rubySapphireHallOfFameFlag = 0x804;
constexpr std::int64_t emeraldHallOfFameFlag = 0x864;

} // namespace

std::string_view rawValue(DistributionEvent event)
{
  return row(event).rawValue;
}

std::optional<DistributionEvent> distributionEventFromRawValue(std::string_view text)
{
  for (const EventRow& r : eventRows)
    if (r.rawValue == text)
      return r.event;
  return std::nullopt;
}

std::string_view displayName(DistributionEvent event)
{
  return row(event).displayName;
}
std::string_view unlocks(DistributionEvent event)
{
  return row(event).unlocks;
}
std::int64_t ticketItemID(DistributionEvent event)
{
  return row(event).ticketItemID;
}

bool availability(DistributionEvent event, GameVariant variant)
{
  switch (event) {
  case DistributionEvent::eonTicket:
    return variant == GameVariant::rubySapphire || variant == GameVariant::emerald;
  case DistributionEvent::mysticTicket:
  case DistributionEvent::auroraTicket:
    return variant == GameVariant::emerald || variant == GameVariant::fireRedLeafGreen;
  case DistributionEvent::oldSeaMap:
    return variant == GameVariant::emerald;
  }
  return false;
}

std::optional<EventWriteSet> writeSet(DistributionEvent event, GameVariant variant)
{
  using V = GameVariant;
  switch (event) {
  case DistributionEvent::eonTicket:
    if (variant == V::rubySapphire)
      return EventWriteSet{275, 0x853, {}};
    if (variant == V::emerald)
      return EventWriteSet{275, 0x8B3, {}};
    return std::nullopt;
  case DistributionEvent::mysticTicket:
    if (variant == V::emerald)
      return EventWriteSet{370, 0x8E0, {0x13B}};
    if (variant == V::fireRedLeafGreen)
      return EventWriteSet{370, 0x84A, {0x2A8}};
    return std::nullopt;
  case DistributionEvent::auroraTicket:
    if (variant == V::emerald)
      return EventWriteSet{371, 0x8D5, {0x13A}};
    if (variant == V::fireRedLeafGreen)
      return EventWriteSet{371, 0x84B, {0x2A7}};
    return std::nullopt;
  case DistributionEvent::oldSeaMap:
    if (variant == V::emerald)
      return EventWriteSet{376, 0x8D6, {0x13C}};
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<DistributionEvent> DistributionEvents::distributing(std::int64_t itemID, GameVariant variant)
{
  for (DistributionEvent event : allDistributionEvents)
    if (availability(event, variant) && ticketItemID(event) == itemID)
      return event;
  return std::nullopt;
}

DistributionEventError::DistributionEventError(Kind kind, const char* message) : Error(message), kind_(kind)
{
}

DistributionEventError DistributionEventError::notApplicable()
{
  return {Kind::notApplicable, "This event does not exist in this game."};
}

EventPrerequisite prerequisitesMet(DistributionEvent event, const GBASave& save)
{
  const GameVariant variant = save.variant();
  if (!writeSet(event, variant))
    return EventPrerequisite::met();
  switch (variant) {
  case GameVariant::fireRedLeafGreen:
    if (save.eventFlag(seviiFerryFlag))
      return EventPrerequisite::met();
    return EventPrerequisite::unmet(
        "Requires the Sevii Islands ferry network — obtain the Rainbow Pass first.");
  case GameVariant::rubySapphire:
  case GameVariant::emerald:
    break;
  }
  const std::int64_t hallOfFame =
      variant == GameVariant::rubySapphire ? rubySapphireHallOfFameFlag : emeraldHallOfFameFlag;
  if (save.eventFlag(hallOfFame))
    return EventPrerequisite::met();
  return EventPrerequisite::unmet("Requires entering the Hall of Fame.");
}

DistributionEventStatus eventStatus(const GBASave& save, DistributionEvent event)
{
  const auto set = writeSet(event, save.variant());
  if (!set)
    return DistributionEventStatus::notApplicable();
  const bool held = Gen3Progress::ownedItems(save).contains(set->ticketItemID);
  const bool flag = save.eventFlag(set->eventFlag);
  if (held && flag)
    return DistributionEventStatus::active();
  if (held)
    return DistributionEventStatus::partial({"ticket present but destination not enabled"});
  if (flag)
    return DistributionEventStatus::partial({"destination enabled but ticket missing"});
  return DistributionEventStatus::available();
}

void applyDistributionEvent(GBASave& save, DistributionEvent event)
{
  const auto set = writeSet(event, save.variant());
  if (!set)
    throw DistributionEventError::notApplicable();

  // Every write lands on a copy that replaces the save only once all of them succeeded.
  GBASave edited = save;
  edited.giveBagItem(set->ticketItemID, 1, GBASave::BagPocket::keyItems);
  edited.setEventFlag(set->eventFlag, true);
  for (const std::int64_t flag : set->extraFlags)
    edited.setEventFlag(flag, true);
  save = std::move(edited);
}

bool southernIslandRoamerEncountered(const GBASave& save)
{
  return save.variant() == GameVariant::rubySapphire && save.eventFlag(southernIslandRoamerFlag);
}

} // namespace quarn
