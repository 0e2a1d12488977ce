#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// A keyed sentence that tells the user where a species comes from in a version ("sibling.wild",
// "trade.plain", …).
struct ProvenanceMarker {
  // Raw values "info" and "warning".
  enum class Emphasis : std::uint8_t { info, warning };

  std::string key;
  std::string text;
  Emphasis emphasis = Emphasis::info;

  friend bool operator==(const ProvenanceMarker&, const ProvenanceMarker&) = default;
};

inline constexpr std::array<ProvenanceMarker::Emphasis, 2> allProvenanceMarkerEmphases = {
    ProvenanceMarker::Emphasis::info, ProvenanceMarker::Emphasis::warning};

std::string_view rawValue(ProvenanceMarker::Emphasis emphasis);
// Exact, case-sensitive match of the two raw values.
std::optional<ProvenanceMarker::Emphasis> provenanceMarkerEmphasisFromRawValue(std::string_view text);

} // namespace quarn

template <> struct std::hash<quarn::ProvenanceMarker> {
  std::size_t operator()(const quarn::ProvenanceMarker& m) const noexcept
  {
    return quarn::detail::hashFields(m.key, m.text, static_cast<int>(m.emphasis));
  }
};
