#include "QuarnKit/GameData/TypeMatchup.h"

#include <nlohmann/json.hpp>

namespace quarn {

void to_json(nlohmann::json& j, const TypeMatchup& matchup)
{
  j = nlohmann::json{
      {"attacking", matchup.attacking}, {"defending", matchup.defending}, {"multiplier", matchup.multiplier}};
}

void from_json(const nlohmann::json& j, TypeMatchup& matchup)
{
  j.at("attacking").get_to(matchup.attacking);
  j.at("defending").get_to(matchup.defending);
  const auto& multiplier = j.at("multiplier");
  if (!multiplier.is_number())
    throw nlohmann::json::type_error::create(302, "type mismatch: multiplier must be a number", &multiplier);
  matchup.multiplier = multiplier.get<double>();
}

} // namespace quarn
