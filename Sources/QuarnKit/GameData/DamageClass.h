#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quarn {

enum class DamageClass : std::uint8_t { physical, special, status };

inline constexpr std::array<DamageClass, 3> allDamageClasses = {DamageClass::physical, DamageClass::special,
                                                                DamageClass::status};

std::string_view rawValue(DamageClass damageClass);
// Exact, case-sensitive match of "physical", "special", "status".
std::optional<DamageClass> damageClassFromRawValue(std::string_view text);

// A single text value; an unknown text throws nlohmann::json::type_error.
void to_json(nlohmann::json& j, DamageClass damageClass);
void from_json(const nlohmann::json& j, DamageClass& damageClass);

} // namespace quarn

template <> struct std::hash<quarn::DamageClass> {
  std::size_t operator()(quarn::DamageClass c) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(c));
  }
};
