#include "QuarnKit/GameData/LevelUpMove.h"

#include <nlohmann/json.hpp>

namespace quarn {

void to_json(nlohmann::json& j, const LevelUpMove& move)
{
  j = nlohmann::json{{"level", move.level}, {"moveID", move.moveID}};
}

void from_json(const nlohmann::json& j, LevelUpMove& move)
{
  j.at("level").get_to(move.level);
  j.at("moveID").get_to(move.moveID);
}

} // namespace quarn
