#include "QuarnKit/Core/StatTypes.h"

#include <nlohmann/json.hpp>

namespace quarn {

void to_json(nlohmann::json& j, const BaseStats& stats)
{
  j = nlohmann::json{{"hp", stats.hp},
                     {"attack", stats.attack},
                     {"defense", stats.defense},
                     {"speed", stats.speed},
                     {"specialAttack", stats.specialAttack},
                     {"specialDefense", stats.specialDefense}};
}

void from_json(const nlohmann::json& j, BaseStats& stats)
{
  BaseStats decoded;
  j.at("hp").get_to(decoded.hp);
  j.at("attack").get_to(decoded.attack);
  j.at("defense").get_to(decoded.defense);
  j.at("speed").get_to(decoded.speed);
  j.at("specialAttack").get_to(decoded.specialAttack);
  j.at("specialDefense").get_to(decoded.specialDefense);
  stats = decoded;
}

} // namespace quarn
