#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace quarn {

// How a species can be obtained in a game version.
enum class AcquisitionMethod : std::uint8_t {
  wild,
  staticEncounter,
  gift,
  purchase,
  tradeNPC,
  tradeCrossVersion,
  roaming,
  evolution,
  breed,
  event,
};

inline constexpr std::array<AcquisitionMethod, 10> allAcquisitionMethods = {
    AcquisitionMethod::wild,     AcquisitionMethod::staticEncounter, AcquisitionMethod::gift,
    AcquisitionMethod::purchase, AcquisitionMethod::tradeNPC,        AcquisitionMethod::tradeCrossVersion,
    AcquisitionMethod::roaming,  AcquisitionMethod::evolution,       AcquisitionMethod::breed,
    AcquisitionMethod::event,
};

namespace detail {
inline constexpr std::array<std::string_view, 10> acquisitionMethodRawValues = {
    "wild",    "static",    "gift",  "purchase", "trade_npc", "trade_cross_version",
    "roaming", "evolution", "breed", "event",
};
} // namespace detail

constexpr std::string_view rawValue(AcquisitionMethod method)
{
  return detail::acquisitionMethodRawValues[static_cast<std::size_t>(method)];
}

// Exact, case-sensitive match of the ten raw texts; nothing for any other text.
constexpr std::optional<AcquisitionMethod> acquisitionMethodFromRawValue(std::string_view text)
{
  for (std::size_t i = 0; i < allAcquisitionMethods.size(); ++i) {
    if (detail::acquisitionMethodRawValues[i] == text)
      return allAcquisitionMethods[i];
  }
  return std::nullopt;
}

} // namespace quarn

template <> struct std::hash<quarn::AcquisitionMethod> {
  std::size_t operator()(quarn::AcquisitionMethod m) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(m));
  }
};
