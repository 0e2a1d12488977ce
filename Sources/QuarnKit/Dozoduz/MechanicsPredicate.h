#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "QuarnKit/Dozoduz/MechanicsContext.h"

namespace quarn {

// When a mechanics guide is relevant to a species. A predicate of a kind this library does not know (or an
// evolution predicate naming no known method) is kept as `Unknown` and never matches.
struct MechanicsPredicate {
  struct EvolutionMethod {
    MechanicsEvolutionMethod method = MechanicsEvolutionMethod::level;
    friend bool operator==(const EvolutionMethod&, const EvolutionMethod&) = default;
  };
  struct Always {
    std::string section = "general";
    friend bool operator==(const Always&, const Always&) = default;
  };
  struct EventKind {
    std::string value;
    friend bool operator==(const EventKind&, const EventKind&) = default;
  };
  struct EggGroup {
    std::optional<std::int64_t> group; // absent: any breedable species
    friend bool operator==(const EggGroup&, const EggGroup&) = default;
  };
  struct HasHeldItem {
    friend bool operator==(const HasHeldItem&, const HasHeldItem&) = default;
  };
  struct Unknown {
    std::string kind;
    friend bool operator==(const Unknown&, const Unknown&) = default;
  };

  // Alternatives in declaration order of the cases.
  using Value = std::variant<EvolutionMethod, Always, EventKind, EggGroup, HasHeldItem, Unknown>;
  Value value;

  static MechanicsPredicate evolutionMethod(MechanicsEvolutionMethod method)
  {
    return {EvolutionMethod{method}};
  }
  static MechanicsPredicate always(std::string section = "general") { return {Always{std::move(section)}}; }
  static MechanicsPredicate eventKind(std::string value) { return {EventKind{std::move(value)}}; }
  static MechanicsPredicate eggGroup(std::optional<std::int64_t> group) { return {EggGroup{group}}; }
  static MechanicsPredicate hasHeldItem() { return {HasHeldItem{}}; }
  static MechanicsPredicate unknown(std::string kind) { return {Unknown{std::move(kind)}}; }

  // "evolution_method", "always", "event_kind", "egg_group", "has_held_item", or the stored kind of Unknown.
  std::string kind() const;
  // False only for Unknown.
  bool isRecognised() const { return !std::holds_alternative<Unknown>(value); }
  // The five kind texts this library understands.
  static const std::set<std::string>& knownKinds();

  bool matches(const MechanicsContext& context) const;

  friend bool operator==(const MechanicsPredicate&, const MechanicsPredicate&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::MechanicsPredicate> {
  std::size_t operator()(const quarn::MechanicsPredicate& p) const noexcept;
};
