#include "QuarnKit/GameData/BerryInfo.h"

#include <nlohmann/json.hpp>

namespace quarn {

std::string BerryInfo::firmnessName() const
{
  switch (firmness) {
  case 0:
    return "Unknown";
  case 1:
    return "Very Soft";
  case 2:
    return "Soft";
  case 3:
    return "Hard";
  case 4:
    return "Very Hard";
  case 5:
    return "Super Hard";
  default:
    return "\u2014";
  }
}

std::vector<std::pair<std::string, std::int64_t>> BerryInfo::flavors() const
{
  return {{"Spicy", spicy}, {"Dry", dry}, {"Sweet", sweet}, {"Bitter", bitter}, {"Sour", sour}};
}

void to_json(nlohmann::json& j, const BerryInfo& info)
{
  j = nlohmann::json{
      {"itemID", info.itemID},     {"firmness", info.firmness},     {"size", info.size},
      {"minYield", info.minYield}, {"maxYield", info.maxYield},     {"spicy", info.spicy},
      {"dry", info.dry},           {"sweet", info.sweet},           {"bitter", info.bitter},
      {"sour", info.sour},         {"smoothness", info.smoothness},
  };
}

void from_json(const nlohmann::json& j, BerryInfo& info)
{
  j.at("itemID").get_to(info.itemID);
  j.at("firmness").get_to(info.firmness);
  j.at("size").get_to(info.size);
  j.at("minYield").get_to(info.minYield);
  j.at("maxYield").get_to(info.maxYield);
  j.at("spicy").get_to(info.spicy);
  j.at("dry").get_to(info.dry);
  j.at("sweet").get_to(info.sweet);
  j.at("bitter").get_to(info.bitter);
  j.at("sour").get_to(info.sour);
  j.at("smoothness").get_to(info.smoothness);
}

} // namespace quarn
