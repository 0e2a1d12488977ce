#include "QuarnKit/GameData/DamageClass.h"

#include <string>

#include <nlohmann/json.hpp>

namespace quarn {

namespace {
constexpr std::array<std::string_view, 3> kRawValues = {"physical", "special", "status"};
}

std::string_view rawValue(DamageClass damageClass)
{
  return kRawValues[static_cast<std::size_t>(damageClass)];
}

std::optional<DamageClass> damageClassFromRawValue(std::string_view text)
{
  for (std::size_t i = 0; i < kRawValues.size(); ++i) {
    if (kRawValues[i] == text)
      return allDamageClasses[i];
  }
  return std::nullopt;
}

void to_json(nlohmann::json& j, DamageClass damageClass)
{
  j = std::string(rawValue(damageClass));
}

void from_json(const nlohmann::json& j, DamageClass& damageClass)
{
  if (!j.is_string())
    throw nlohmann::json::type_error::create(302, "type mismatch: DamageClass must be a string", &j);
  const auto parsed = damageClassFromRawValue(j.get_ref<const std::string&>());
  if (!parsed)
    throw nlohmann::json::type_error::create(302, "data corrupted: not a DamageClass", &j);
  damageClass = *parsed;
}

} // namespace quarn
