#include "QuarnKit/Legality/SpeciesPoolContext.h"

#include "QuarnKit/Gen3/GBASave.h"

namespace quarn {

namespace {

// FireRed/LeafGreen: Celio's network machine links the save with Ruby, Sapphire and Emerald.
constexpr std::int64_t rseLinkFlag = 0x844;

} // namespace

SpeciesPoolContext SpeciesPoolContext::from(const GBASave& save, GameVersion version)
{
  SpeciesPoolContext context;
  context.version = version;
  const GameVariant family = save.variant();
  if (family == GameVariant::fireRedLeafGreen)
    context.canLinkWithRSE = save.eventFlag(rseLinkFlag);
  // Active: the ticket is held and the route flag is set; events without a write set in the family are
  // not applicable and never active.
  for (const DistributionEvent event : allDistributionEvents)
    if (eventStatus(save, event).kind == DistributionEventStatus::Kind::active)
      context.activeEvents.insert(event);
  context.nationalDexUnlocked = save.nationalDexUnlocked();
  return context;
}

} // namespace quarn
