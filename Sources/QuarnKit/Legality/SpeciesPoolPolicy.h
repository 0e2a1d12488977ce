#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/GameData/GameDataStore.h"
#include "QuarnKit/GameData/SpeciesInfo.h"
#include "QuarnKit/Legality/ProvenanceMarker.h"
#include "QuarnKit/Legality/ProvenanceResolver.h"
#include "QuarnKit/Legality/SpeciesPoolContext.h"
#include "QuarnKit/Legality/SpeciesProvenance.h"

namespace quarn {

// The species offered for a Generation III save, each with its provenance and markers. Strict keeps the
// species with some known source in the version; Permissive keeps every species with a national number.
class SpeciesPoolPolicy {
public:
  // Raw values "strict" and "permissive".
  enum class Mode : std::uint8_t { strict, permissive };

  struct Entry {
    SpeciesInfo species;
    SpeciesProvenance provenance;
    std::vector<ProvenanceMarker> markers;

    PrimaryLabel label() const { return provenance.primaryLabel(); }

    friend bool operator==(const Entry&, const Entry&) = default;
  };

  // Both must not be null.
  SpeciesPoolPolicy(std::shared_ptr<const GameDataStore> data,
                    std::shared_ptr<const ProvenanceResolver> resolver);
  // Over the shared resolver of the store, so every policy over one store shares its caches.
  explicit SpeciesPoolPolicy(std::shared_ptr<const GameDataStore> data);

  const GameDataStore& data() const { return *data_; }
  const ProvenanceResolver& resolver() const { return *resolver_; }

  // The pool, by national number (equal numbers keep the store's order); empty outside Generation III.
  std::vector<Entry> entries(const SpeciesPoolContext& context, Mode mode) const;
  std::set<std::int64_t> speciesIDs(const SpeciesPoolContext& context, Mode mode) const;
  // One species without any mode filter; nothing when the store has no such species or it has no
  // national number.
  std::optional<Entry> entry(std::int64_t speciesInternalID, const SpeciesPoolContext& context) const;
  // The markers of a provenance in the context.
  std::vector<ProvenanceMarker> markers(const SpeciesProvenance& provenance,
                                        const SpeciesPoolContext& context) const;

private:
  std::optional<ProvenanceMarker> siblingMarker(const SpeciesProvenance& provenance,
                                                const SpeciesPoolContext& context) const;
  std::optional<ProvenanceMarker> evolutionMarker(const SpeciesProvenance& provenance) const;
  std::optional<ProvenanceMarker> eventMarker(const SpeciesProvenance& provenance,
                                              const SpeciesPoolContext& context) const;
  std::optional<ProvenanceMarker> tradeMarker(const SpeciesProvenance& provenance,
                                              const SpeciesPoolContext& context) const;

  std::shared_ptr<const GameDataStore> data_;
  std::shared_ptr<const ProvenanceResolver> resolver_;
};

inline constexpr std::array<SpeciesPoolPolicy::Mode, 2> allSpeciesPoolModes = {
    SpeciesPoolPolicy::Mode::strict, SpeciesPoolPolicy::Mode::permissive};

std::string_view rawValue(SpeciesPoolPolicy::Mode mode);
// Exact, case-sensitive match of the two raw values.
std::optional<SpeciesPoolPolicy::Mode> speciesPoolModeFromRawValue(std::string_view text);

} // namespace quarn

template <> struct std::hash<quarn::SpeciesPoolPolicy::Mode> {
  std::size_t operator()(quarn::SpeciesPoolPolicy::Mode m) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(m));
  }
};

template <> struct std::hash<quarn::SpeciesPoolPolicy::Entry> {
  std::size_t operator()(const quarn::SpeciesPoolPolicy::Entry& e) const noexcept
  {
    return quarn::detail::hashFields(e.species, e.provenance, quarn::detail::hashRange(e.markers));
  }
};
