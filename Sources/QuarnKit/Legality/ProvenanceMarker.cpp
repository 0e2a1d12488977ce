#include "QuarnKit/Legality/ProvenanceMarker.h"

namespace quarn {

std::string_view rawValue(ProvenanceMarker::Emphasis emphasis)
{
  return emphasis == ProvenanceMarker::Emphasis::warning ? "warning" : "info";
}

std::optional<ProvenanceMarker::Emphasis> provenanceMarkerEmphasisFromRawValue(std::string_view text)
{
  for (const auto emphasis : allProvenanceMarkerEmphases)
    if (rawValue(emphasis) == text)
      return emphasis;
  return std::nullopt;
}

} // namespace quarn
