#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/AcquisitionMethod.h"

namespace quarn {

// One way of obtaining a species in one game version.
struct SpeciesAcquisition {
  std::int64_t speciesInternalID = 0;
  AcquisitionMethod method = AcquisitionMethod::wild;
  std::optional<std::int64_t> levelMin; // absent when the row has none
  std::optional<std::int64_t> levelMax;
  std::string note;                             // may carry a distribution-event tag ("event_kind:<tag>")
  std::optional<std::int64_t> sourceLocationID; // the Generation III met-location ID of the source, if any

  // The word after the first "event_kind:" marker; absent without a marker or a word.
  std::optional<std::string> eventKind() const;
  // The note without its event tag (the trimmed text before the marker); unchanged without a marker.
  static std::string strippingEventKind(std::string_view note);

  friend bool operator==(const SpeciesAcquisition&, const SpeciesAcquisition&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::SpeciesAcquisition> {
  std::size_t operator()(const quarn::SpeciesAcquisition& a) const noexcept
  {
    return quarn::detail::hashFields(a.speciesInternalID, a.method, a.levelMin, a.levelMax, a.note,
                                     a.sourceLocationID);
  }
};
