#include "QuarnKit/Dozoduz/MechanicsPredicate.h"

#include <type_traits>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

std::string MechanicsPredicate::kind() const
{
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, EvolutionMethod>)
          return "evolution_method";
        else if constexpr (std::is_same_v<T, Always>)
          return "always";
        else if constexpr (std::is_same_v<T, EventKind>)
          return "event_kind";
        else if constexpr (std::is_same_v<T, EggGroup>)
          return "egg_group";
        else if constexpr (std::is_same_v<T, HasHeldItem>)
          return "has_held_item";
        else
          return v.kind;
      },
      value);
}

const std::set<std::string>& MechanicsPredicate::knownKinds()
{
  static const std::set<std::string> kinds = {"evolution_method", "always", "event_kind", "egg_group",
                                              "has_held_item"};
  return kinds;
}

bool MechanicsPredicate::matches(const MechanicsContext& context) const
{
  return std::visit(
      [&context](const auto& v) -> bool {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, EvolutionMethod>)
          return context.evolutionMethods.contains(v.method);
        else if constexpr (std::is_same_v<T, Always>)
          return true;
        else if constexpr (std::is_same_v<T, EventKind>)
          return context.isEvent && context.eventKinds.contains(v.value);
        else if constexpr (std::is_same_v<T, EggGroup>)
          return context.isBreedable && (!v.group || context.eggGroups.contains(*v.group));
        else if constexpr (std::is_same_v<T, HasHeldItem>)
          return context.hasHeldItem;
        else
          return false;
      },
      value);
}

} // namespace quarn

std::size_t
std::hash<quarn::MechanicsPredicate>::operator()(const quarn::MechanicsPredicate& p) const noexcept
{
  using quarn::MechanicsPredicate;
  const std::size_t payload = std::visit(
      [](const auto& v) -> std::size_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, MechanicsPredicate::EvolutionMethod>)
          return std::hash<quarn::MechanicsEvolutionMethod>{}(v.method);
        else if constexpr (std::is_same_v<T, MechanicsPredicate::Always>)
          return std::hash<std::string>{}(v.section);
        else if constexpr (std::is_same_v<T, MechanicsPredicate::EventKind>)
          return std::hash<std::string>{}(v.value);
        else if constexpr (std::is_same_v<T, MechanicsPredicate::EggGroup>)
          return std::hash<std::optional<std::int64_t>>{}(v.group);
        else if constexpr (std::is_same_v<T, MechanicsPredicate::HasHeldItem>)
          return 0;
        else
          return std::hash<std::string>{}(v.kind);
      },
      p.value);
  return quarn::detail::hashFields(p.value.index(), payload);
}
