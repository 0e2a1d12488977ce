#include "QuarnKit/GameData/NatureFlavor.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

namespace quarn {

namespace {
std::array<std::pair<const char*, std::int64_t>, 5> ordered(const NatureFlavor& f)
{
  return {{{"Spicy", f.spicy}, {"Dry", f.dry}, {"Sweet", f.sweet}, {"Bitter", f.bitter}, {"Sour", f.sour}}};
}
} // namespace

std::optional<std::string> NatureFlavor::likedFlavor() const
{
  for (const auto& [name, value] : ordered(*this)) {
    if (value > 0)
      return name;
  }
  return std::nullopt;
}

std::optional<std::string> NatureFlavor::dislikedFlavor() const
{
  for (const auto& [name, value] : ordered(*this)) {
    if (value < 0)
      return name;
  }
  return std::nullopt;
}

void to_json(nlohmann::json& j, const NatureFlavor& flavor)
{
  j = nlohmann::json{{"natureID", flavor.natureID}, {"spicy", flavor.spicy},   {"dry", flavor.dry},
                     {"sweet", flavor.sweet},       {"bitter", flavor.bitter}, {"sour", flavor.sour}};
}

void from_json(const nlohmann::json& j, NatureFlavor& flavor)
{
  j.at("natureID").get_to(flavor.natureID);
  j.at("spicy").get_to(flavor.spicy);
  j.at("dry").get_to(flavor.dry);
  j.at("sweet").get_to(flavor.sweet);
  j.at("bitter").get_to(flavor.bitter);
  j.at("sour").get_to(flavor.sour);
}

} // namespace quarn
