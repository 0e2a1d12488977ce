#include "QuarnKit/GameData/MechanicsProfile.h"

#include <nlohmann/json.hpp>

namespace quarn {

std::string_view rawValue(MechanicsProfile::StatModel model)
{
  return model == MechanicsProfile::StatModel::combinedSpecial ? "combined_special" : "split_special";
}

std::optional<MechanicsProfile::StatModel> statModelFromRawValue(std::string_view text)
{
  if (text == "combined_special")
    return MechanicsProfile::StatModel::combinedSpecial;
  if (text == "split_special")
    return MechanicsProfile::StatModel::splitSpecial;
  return std::nullopt;
}

void to_json(nlohmann::json& j, MechanicsProfile::StatModel model)
{
  j = std::string(rawValue(model));
}

void from_json(const nlohmann::json& j, MechanicsProfile::StatModel& model)
{
  if (!j.is_string())
    throw nlohmann::json::type_error::create(302, "type mismatch: StatModel must be a string", &j);
  const auto parsed = statModelFromRawValue(j.get_ref<const std::string&>());
  if (!parsed)
    throw nlohmann::json::type_error::create(302, "data corrupted: not a StatModel", &j);
  model = *parsed;
}

void to_json(nlohmann::json& j, const MechanicsProfile& p)
{
  j = nlohmann::json{
      {"generation", p.generation},           {"statModel", p.statModel},
      {"damageClassRule", p.damageClassRule}, {"typeChartID", p.typeChartID},
      {"hasAbilities", p.hasAbilities},       {"hasNatures", p.hasNatures},
      {"hasHeldItems", p.hasHeldItems},       {"hasBreeding", p.hasBreeding},
      {"hasGenders", p.hasGenders},           {"hasShiny", p.hasShiny},
      {"hasFriendship", p.hasFriendship},     {"tmReusable", p.tmReusable},
      {"hasTimeOfDay", p.hasTimeOfDay},       {"hasSeasons", p.hasSeasons},
  };
}

void from_json(const nlohmann::json& j, MechanicsProfile& p)
{
  j.at("generation").get_to(p.generation);
  j.at("statModel").get_to(p.statModel);
  j.at("damageClassRule").get_to(p.damageClassRule);
  j.at("typeChartID").get_to(p.typeChartID);
  j.at("hasAbilities").get_to(p.hasAbilities);
  j.at("hasNatures").get_to(p.hasNatures);
  j.at("hasHeldItems").get_to(p.hasHeldItems);
  j.at("hasBreeding").get_to(p.hasBreeding);
  j.at("hasGenders").get_to(p.hasGenders);
  j.at("hasShiny").get_to(p.hasShiny);
  j.at("hasFriendship").get_to(p.hasFriendship);
  j.at("tmReusable").get_to(p.tmReusable);
  j.at("hasTimeOfDay").get_to(p.hasTimeOfDay);
  j.at("hasSeasons").get_to(p.hasSeasons);
}

} // namespace quarn
