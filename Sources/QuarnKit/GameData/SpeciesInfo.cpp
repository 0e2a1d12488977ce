#include "QuarnKit/GameData/SpeciesInfo.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace quarn {

bool SpeciesInfo::isBreedable() const
{
  return std::find(eggGroups.begin(), eggGroups.end(), 15) == eggGroups.end();
}

void to_json(nlohmann::json& j, const SpeciesInfo& info)
{
  j = nlohmann::json{
      {"internalID", info.internalID}, {"nationalDex", info.nationalDex}, {"name", info.name},
      {"baseStats", info.baseStats},   {"evYield", info.evYield},         {"types", info.types},
      {"abilityIDs", info.abilityIDs}, {"genderRatio", info.genderRatio}, {"eggGroups", info.eggGroups},
  };
}

void from_json(const nlohmann::json& j, SpeciesInfo& info)
{
  j.at("internalID").get_to(info.internalID);
  j.at("nationalDex").get_to(info.nationalDex);
  j.at("name").get_to(info.name);
  j.at("baseStats").get_to(info.baseStats);
  j.at("evYield").get_to(info.evYield);
  j.at("types").get_to(info.types);
  j.at("abilityIDs").get_to(info.abilityIDs);
  j.at("genderRatio").get_to(info.genderRatio);
  j.at("eggGroups").get_to(info.eggGroups);
}

} // namespace quarn
