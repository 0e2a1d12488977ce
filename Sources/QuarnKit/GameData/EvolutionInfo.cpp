#include "QuarnKit/GameData/EvolutionInfo.h"

#include <nlohmann/json.hpp>

namespace quarn {

void to_json(nlohmann::json& j, const EvolutionInfo& info)
{
  j = nlohmann::json{
      {"method", info.method}, {"parameter", info.parameter}, {"targetInternalID", info.targetInternalID}};
}

void from_json(const nlohmann::json& j, EvolutionInfo& info)
{
  j.at("method").get_to(info.method);
  j.at("parameter").get_to(info.parameter);
  j.at("targetInternalID").get_to(info.targetInternalID);
}

} // namespace quarn
