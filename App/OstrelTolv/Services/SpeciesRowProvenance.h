#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include <QHashFunctions>
#include <QString>

#include "QuarnKit/Legality/ProvenanceMarker.h"
#include "QuarnKit/Legality/SpeciesPoolPolicy.h"

namespace ostrel {

// The short caption under a species picker row: why the species is special in this game (only through the
// sibling version, only by trade, only by an event) or that no source is known.
struct SpeciesRowProvenance {
  enum class Tone : std::uint8_t {
    route,      // how the species reaches this game: sibling version, trade or event
    diagnostic, // no source is known
  };

  QString caption;
  QString detail; // every marker's text, one per line; the row's tooltip
  Tone tone = Tone::route;

  // The caption of a pool entry; nothing for a species obtainable here without a sibling marker.
  static std::optional<SpeciesRowProvenance> make(const quarn::SpeciesPoolPolicy::Entry& entry);
  // The sibling version's display name (else "sibling") followed by " exclusive" for "sibling.static" and
  // " only" for any other sibling key.
  static QString siblingCaption(const quarn::ProvenanceMarker& marker,
                                const quarn::SpeciesPoolPolicy::Entry& entry);

  friend bool operator==(const SpeciesRowProvenance&, const SpeciesRowProvenance&) = default;
};

} // namespace ostrel

template <> struct std::hash<ostrel::SpeciesRowProvenance> {
  std::size_t operator()(const ostrel::SpeciesRowProvenance& p) const noexcept
  {
    return quarn::detail::hashFields(qHash(p.caption), qHash(p.detail), static_cast<int>(p.tone));
  }
};
