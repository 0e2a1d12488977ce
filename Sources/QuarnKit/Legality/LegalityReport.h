#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuarnKit/Legality/ProvenanceMarker.h"
#include "QuarnKit/Legality/SpeciesProvenance.h"

namespace quarn {

// One finding about a Pokémon: a warning or an error with the sentence shown to the user.
struct LegalityIssue {
  enum class Severity : std::uint8_t { warning, error };

  Severity severity = Severity::warning;
  std::string message;

  LegalityIssue() = default;
  LegalityIssue(Severity severity, std::string message) : severity(severity), message(std::move(message)) {}

  // "warning-" or "error-" followed by the message: equal issues share an identity.
  std::string id() const;

  friend bool operator==(const LegalityIssue&, const LegalityIssue&) = default;
};

// "warning" or "error".
std::string_view caseName(LegalityIssue::Severity severity);

// The legality findings of one Generation III Pokémon, with the provenance markers and record of its
// species in the version being played.
struct LegalityReport {
  std::vector<LegalityIssue> issues; // in the order the rules produced them
  std::vector<ProvenanceMarker> markers;
  std::optional<SpeciesProvenance> provenance; // nothing only for an invalid species

  // No issue at all: a single warning makes a Pokémon not legal.
  bool isLegal() const { return issues.empty(); }
  bool hasErrors() const;

  friend bool operator==(const LegalityReport&, const LegalityReport&) = default;
};

} // namespace quarn
