#include "QuarnKit/GameData/MoveInfo.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

namespace quarn {

DamageClass MoveInfo::damageClass() const
{
  if (damageClassOverride)
    return *damageClassOverride;
  if (power == 0)
    return DamageClass::status;
  return quarn::damageClass(type);
}

bool MoveInfo::makesContact() const
{
  return (flagsRaw & 0x01) != 0;
}

std::string MoveInfo::targetLabel() const
{
  switch (targetRaw) {
  case 2:
    return "User or ally";
  case 4:
    return "Random foe";
  case 8:
    return "Both foes";
  case 16:
    return "User";
  case 32:
    return "All others";
  case 64:
    return "Opponents' side";
  default:
    return "Selected target";
  }
}

std::vector<std::string> MoveInfo::flagLabels() const
{
  static constexpr std::array<std::pair<std::int64_t, const char*>, 5> kLabels = {{
      {0x02, "Protectable"},
      {0x04, "Magic Coat"},
      {0x08, "Snatchable"},
      {0x10, "Mirror Move"},
      {0x20, "King's Rock"},
  }};
  std::vector<std::string> labels;
  for (const auto& [bit, label] : kLabels) {
    if ((flagsRaw & bit) != 0)
      labels.emplace_back(label);
  }
  return labels;
}

void to_json(nlohmann::json& j, const MoveInfo& info)
{
  j = nlohmann::json{
      {"id", info.id},
      {"name", info.name},
      {"type", info.type},
      {"power", info.power},
      {"pp", info.pp},
      {"accuracy", info.accuracy},
      {"effect", info.effect},
      {"effectID", info.effectID},
      {"priority", info.priority},
      {"secondaryChance", info.secondaryChance},
      {"targetRaw", info.targetRaw},
      {"flagsRaw", info.flagsRaw},
  };
  if (info.damageClassOverride)
    j["damageClassOverride"] = *info.damageClassOverride;
}

void from_json(const nlohmann::json& j, MoveInfo& info)
{
  j.at("id").get_to(info.id);
  j.at("name").get_to(info.name);
  j.at("type").get_to(info.type);
  j.at("power").get_to(info.power);
  j.at("pp").get_to(info.pp);
  j.at("accuracy").get_to(info.accuracy);
  j.at("effect").get_to(info.effect);
  j.at("effectID").get_to(info.effectID);
  j.at("priority").get_to(info.priority);
  j.at("secondaryChance").get_to(info.secondaryChance);
  j.at("targetRaw").get_to(info.targetRaw);
  j.at("flagsRaw").get_to(info.flagsRaw);
  info.damageClassOverride.reset();
  if (auto it = j.find("damageClassOverride"); it != j.end() && !it->is_null())
    info.damageClassOverride = it->get<DamageClass>();
}

} // namespace quarn
