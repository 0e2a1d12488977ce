#include "QuarnKit/GameData/ContestMoveInfo.h"

#include <nlohmann/json.hpp>

namespace quarn {

std::string ContestMoveInfo::categoryName() const
{
  switch (category) {
  case 0:
    return "Cool";
  case 1:
    return "Beauty";
  case 2:
    return "Cute";
  case 3:
    return "Smart";
  case 4:
    return "Tough";
  default:
    return "\u2014";
  }
}

void to_json(nlohmann::json& j, const ContestMoveInfo& info)
{
  j = nlohmann::json{
      {"moveID", info.moveID}, {"category", info.category}, {"appeal", info.appeal}, {"jam", info.jam}};
}

void from_json(const nlohmann::json& j, ContestMoveInfo& info)
{
  j.at("moveID").get_to(info.moveID);
  j.at("category").get_to(info.category);
  j.at("appeal").get_to(info.appeal);
  j.at("jam").get_to(info.jam);
}

} // namespace quarn
