#pragma once

#include <cstdint>
#include <map>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Legality/SpeciesProvenance.h"

namespace quarn {

// Answers where species come from in a Generation III version. Implementations are safe to call from any
// thread.
class ProvenanceResolver {
public:
  virtual ~ProvenanceResolver() = default;

  // The species' record in the version; SpeciesProvenance::empty when nothing is known.
  virtual SpeciesProvenance provenance(std::int64_t speciesInternalID, GameVersion version) const = 0;
  // A record for every species of the version's game data with a national number above 0, by internal ID;
  // empty for a version outside Generation III.
  virtual std::map<std::int64_t, SpeciesProvenance> provenanceMap(GameVersion version) const = 0;

protected:
  ProvenanceResolver() = default;
  ProvenanceResolver(const ProvenanceResolver&) = default;
  ProvenanceResolver& operator=(const ProvenanceResolver&) = default;
};

} // namespace quarn
