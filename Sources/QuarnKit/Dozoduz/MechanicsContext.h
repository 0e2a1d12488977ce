#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace quarn {

// The ways of evolving a guide can be about.
enum class MechanicsEvolutionMethod { friendship, trade, stone, beauty, level };

inline constexpr std::array<MechanicsEvolutionMethod, 5> allMechanicsEvolutionMethods = {
    MechanicsEvolutionMethod::friendship, MechanicsEvolutionMethod::trade, MechanicsEvolutionMethod::stone,
    MechanicsEvolutionMethod::beauty, MechanicsEvolutionMethod::level};

// "friendship", "trade", "stone", "beauty", "level".
std::string_view rawValue(MechanicsEvolutionMethod method);
// The method whose raw value equals the text exactly; nothing for any other text.
std::optional<MechanicsEvolutionMethod> mechanicsEvolutionMethodFromRawValue(std::string_view text);
// The method of an evolution code of Generations III to V: 1-3 friendship, 4 and 8-14 level, 5-6 trade,
// 7 stone, 15 beauty; nothing for any other code.
std::optional<MechanicsEvolutionMethod> mechanicsEvolutionMethodFromMethodRaw(std::int64_t methodRaw);
// The same for the codes of one generation's evolution lines. Generations I and II number their methods
// themselves (1 level, 2 item, 3 trade; in Generation II also 4 happiness, 5 stats), so those are
// translated here: item is stone, happiness is friendship, stats is level. Generations III to V use the table
// above.
std::optional<MechanicsEvolutionMethod> mechanicsEvolutionMethodFromMethodRaw(std::int64_t methodRaw,
                                                                              std::int64_t generation);

// Single text value (the raw value); decoding any other value throws nlohmann::json::type_error.
void to_json(nlohmann::json& j, MechanicsEvolutionMethod method);
void from_json(const nlohmann::json& j, MechanicsEvolutionMethod& method);

// The facts about one species that mechanics guides are matched against.
struct MechanicsContext {
  std::int64_t generation = 0;
  std::set<MechanicsEvolutionMethod> evolutionMethods; // ways the species evolves or is evolved into
  bool isEvent = false;                                // obtainable through a distribution event
  std::set<std::string> eventKinds;
  std::set<std::int64_t> eggGroups;
  bool isBreedable = false;
  bool hasHeldItem = false;

  MechanicsContext() = default;
  MechanicsContext(std::int64_t generation, std::set<MechanicsEvolutionMethod> evolutionMethods, bool isEvent,
                   std::set<std::string> eventKinds, std::set<std::int64_t> eggGroups, bool isBreedable,
                   bool hasHeldItem);
  // The evolution methods of every edge of the line that leaves or enters the entry's species (codes read by
  // the given generation's numbering), and whether any of the entry's held-item fields is set; the other
  // fields as given.
  MechanicsContext(const DozoduzEntry& entry, const EvolutionLine& evolutionLine, std::int64_t generation,
                   std::set<std::int64_t> eggGroups, bool isBreedable, bool isEvent,
                   std::set<std::string> eventKinds);

  friend bool operator==(const MechanicsContext&, const MechanicsContext&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::MechanicsEvolutionMethod> {
  std::size_t operator()(quarn::MechanicsEvolutionMethod m) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(m));
  }
};

template <> struct std::hash<quarn::MechanicsContext> {
  std::size_t operator()(const quarn::MechanicsContext& v) const noexcept
  {
    return quarn::detail::hashFields(v.generation, quarn::detail::hashRange(v.evolutionMethods), v.isEvent,
                                     quarn::detail::hashRange(v.eventKinds),
                                     quarn::detail::hashRange(v.eggGroups), v.isBreedable, v.hasHeldItem);
  }
};
