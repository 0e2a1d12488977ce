#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

// One berry.
struct BerryInfo {
  std::int64_t itemID = 0;
  std::int64_t firmness = 0; // 0-5, names under firmnessName()
  std::int64_t size = 0;
  std::int64_t minYield = 0;
  std::int64_t maxYield = 0;
  std::int64_t spicy = 0;
  std::int64_t dry = 0;
  std::int64_t sweet = 0;
  std::int64_t bitter = 0;
  std::int64_t sour = 0;
  std::int64_t smoothness = 0;

  // "Unknown", "Very Soft", "Soft", "Hard", "Very Hard", "Super Hard"; "—" for any other code.
  std::string firmnessName() const;
  // The five flavours in the order Spicy, Dry, Sweet, Bitter, Sour.
  std::vector<std::pair<std::string, std::int64_t>> flavors() const;

  friend bool operator==(const BerryInfo&, const BerryInfo&) = default;
};

void to_json(nlohmann::json& j, const BerryInfo& info);
void from_json(const nlohmann::json& j, BerryInfo& info);

} // namespace quarn

template <> struct std::hash<quarn::BerryInfo> {
  std::size_t operator()(const quarn::BerryInfo& b) const noexcept
  {
    return quarn::detail::hashFields(b.itemID, b.firmness, b.size, b.minYield, b.maxYield, b.spicy, b.dry,
                                     b.sweet, b.bitter, b.sour, b.smoothness);
  }
};
