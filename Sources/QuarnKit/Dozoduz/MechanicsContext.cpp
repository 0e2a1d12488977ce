#include "QuarnKit/Dozoduz/MechanicsContext.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace quarn {

std::string_view rawValue(MechanicsEvolutionMethod method)
{
  switch (method) {
  case MechanicsEvolutionMethod::friendship:
    return "friendship";
  case MechanicsEvolutionMethod::trade:
    return "trade";
  case MechanicsEvolutionMethod::stone:
    return "stone";
  case MechanicsEvolutionMethod::beauty:
    return "beauty";
  case MechanicsEvolutionMethod::level:
    return "level";
  }
  return "level";
}

std::optional<MechanicsEvolutionMethod> mechanicsEvolutionMethodFromRawValue(std::string_view text)
{
  for (const auto method : allMechanicsEvolutionMethods) {
    if (rawValue(method) == text)
      return method;
  }
  return std::nullopt;
}

std::optional<MechanicsEvolutionMethod> mechanicsEvolutionMethodFromMethodRaw(std::int64_t methodRaw)
{
  if (methodRaw >= 1 && methodRaw <= 3)
    return MechanicsEvolutionMethod::friendship;
  if (methodRaw == 4 || (methodRaw >= 8 && methodRaw <= 14))
    return MechanicsEvolutionMethod::level;
  if (methodRaw == 5 || methodRaw == 6)
    return MechanicsEvolutionMethod::trade;
  if (methodRaw == 7)
    return MechanicsEvolutionMethod::stone;
  if (methodRaw == 15)
    return MechanicsEvolutionMethod::beauty;
  return std::nullopt;
}

std::optional<MechanicsEvolutionMethod> mechanicsEvolutionMethodFromMethodRaw(std::int64_t methodRaw,
                                                                              std::int64_t generation)
{
  if (generation != 1 && generation != 2)
    return mechanicsEvolutionMethodFromMethodRaw(methodRaw);
  switch (methodRaw) {
  case 1:
    return MechanicsEvolutionMethod::level;
  case 2:
    return MechanicsEvolutionMethod::stone;
  case 3:
    return MechanicsEvolutionMethod::trade;
  default:
    break;
  }
  if (generation == 2) {
    if (methodRaw == 4)
      return MechanicsEvolutionMethod::friendship;
    if (methodRaw == 5)
      return MechanicsEvolutionMethod::level;
  }
  return std::nullopt;
}

void to_json(nlohmann::json& j, MechanicsEvolutionMethod method)
{
  j = std::string(rawValue(method));
}

void from_json(const nlohmann::json& j, MechanicsEvolutionMethod& method)
{
  std::optional<MechanicsEvolutionMethod> parsed;
  if (j.is_string())
    parsed = mechanicsEvolutionMethodFromRawValue(j.get_ref<const std::string&>());
  if (!parsed)
    throw nlohmann::json::type_error::create(302, "data corrupted: not a MechanicsEvolutionMethod", &j);
  method = *parsed;
}

MechanicsContext::MechanicsContext(std::int64_t generation,
                                   std::set<MechanicsEvolutionMethod> evolutionMethods, bool isEvent,
                                   std::set<std::string> eventKinds, std::set<std::int64_t> eggGroups,
                                   bool isBreedable, bool hasHeldItem)
    : generation(generation), evolutionMethods(std::move(evolutionMethods)), isEvent(isEvent),
      eventKinds(std::move(eventKinds)), eggGroups(std::move(eggGroups)), isBreedable(isBreedable),
      hasHeldItem(hasHeldItem)
{
}

MechanicsContext::MechanicsContext(const DozoduzEntry& entry, const EvolutionLine& evolutionLine,
                                   std::int64_t generation, std::set<std::int64_t> eggGroups,
                                   bool isBreedable, bool isEvent, std::set<std::string> eventKinds)
    : generation(generation), isEvent(isEvent), eventKinds(std::move(eventKinds)),
      eggGroups(std::move(eggGroups)), isBreedable(isBreedable)
{
  for (const auto& edge : evolutionLine.edges) {
    if (edge.fromSpeciesKey != entry.speciesKey && edge.toSpeciesKey != entry.speciesKey)
      continue;
    if (const auto method = mechanicsEvolutionMethodFromMethodRaw(edge.methodRaw, generation))
      evolutionMethods.insert(*method);
  }
  hasHeldItem =
      entry.heldGuaranteedItem || entry.heldCommonItem || entry.heldRareItem || entry.heldVeryRareItem;
}

} // namespace quarn
