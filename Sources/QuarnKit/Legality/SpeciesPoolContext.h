#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Legality/DistributionEvent.h"

namespace quarn {

class GBASave;

// The facts of a save that decide what a species pool and its markers say.
struct SpeciesPoolContext {
  GameVersion version = GameVersion::emerald;
  bool nationalDexUnlocked = false;
  // FireRed/LeafGreen saves only: whether the save can link with Ruby, Sapphire and Emerald.
  std::optional<bool> canLinkWithRSE;
  // The ticket events whose route the save has opened.
  std::set<DistributionEvent> activeEvents;

  // The context of a Generation III save played as `version`. The save's family decides the link flag and
  // the events, even when the version belongs to another family. Never fails.
  static SpeciesPoolContext from(const GBASave& save, GameVersion version);

  friend bool operator==(const SpeciesPoolContext&, const SpeciesPoolContext&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::SpeciesPoolContext> {
  std::size_t operator()(const quarn::SpeciesPoolContext& c) const noexcept
  {
    return quarn::detail::hashFields(c.version, c.nationalDexUnlocked, c.canLinkWithRSE,
                                     quarn::detail::hashRange(c.activeEvents));
  }
};
