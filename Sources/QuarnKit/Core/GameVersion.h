#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace quarn {

// A Generation III save family: a save tells which family wrote it, never which version of a pair.
enum class GameVariant : std::uint8_t { rubySapphire, emerald, fireRedLeafGreen };

// One exact cartridge. Declaration order is allCases order.
enum class GameVersion : std::uint8_t {
  ruby,
  sapphire,
  emerald,
  fireRed,
  leafGreen,
  red,
  blue,
  yellow,
  gold,
  silver,
  crystal,
  diamond,
  pearl,
  platinum,
  heartGold,
  soulSilver,
  black,
  white,
  black2,
  white2,
};

inline constexpr std::array<GameVariant, 3> allGameVariants = {
    GameVariant::rubySapphire, GameVariant::emerald, GameVariant::fireRedLeafGreen};

inline constexpr std::array<GameVersion, 20> allGameVersions = {
    GameVersion::ruby,      GameVersion::sapphire, GameVersion::emerald,   GameVersion::fireRed,
    GameVersion::leafGreen, GameVersion::red,      GameVersion::blue,      GameVersion::yellow,
    GameVersion::gold,      GameVersion::silver,   GameVersion::crystal,   GameVersion::diamond,
    GameVersion::pearl,     GameVersion::platinum, GameVersion::heartGold, GameVersion::soulSilver,
    GameVersion::black,     GameVersion::white,    GameVersion::black2,    GameVersion::white2,
};

// GameVariant
std::string_view rawValue(GameVariant v);
std::optional<GameVariant> gameVariantFromRawValue(std::string_view text);
std::string_view displayName(GameVariant v);
// Version display names of the family in version order.
std::vector<std::string> titles(GameVariant v);
// Whether the family masks money and bag quantities with a per-save key.
bool usesSecurityKey(GameVariant v);

// GameVersion
std::string_view rawValue(GameVersion v);
std::optional<GameVersion> gameVersionFromRawValue(std::string_view text);
// 1 Sapphire, 2 Ruby, 3 Emerald, 4 FireRed, 5 LeafGreen; anything else gives no version.
std::optional<GameVersion> gameVersionFromOriginGameID(std::int64_t id);
std::string_view displayName(GameVersion v);
int generation(GameVersion v);
std::string_view generationName(GameVersion v);
std::optional<GameVariant> variant(GameVersion v);
int originGameID(GameVersion v);
std::string_view region(GameVersion v);
inline constexpr bool hasSaveSupport(GameVersion)
{
  return true;
}
// The versions a save of this version's format could belong to.
std::vector<GameVersion> familyVersions(GameVersion v);
// The version a side-by-side comparison starts with.
GameVersion compareCounterpart(GameVersion v);

namespace GameVersions {
const std::vector<GameVersion>& gen1Versions();
const std::vector<GameVersion>& gen2Versions();
const std::vector<GameVersion>& gen3Versions();
const std::vector<GameVersion>& gen4Versions();
const std::vector<GameVersion>& gen5Versions();
// Versions of one generation (1–5) in declaration order; empty for any other number.
const std::vector<GameVersion>& versions(int generation);
// The Generation III versions of a family, in declaration order.
std::vector<GameVersion> versions(GameVariant variant);
} // namespace GameVersions

// Single text value; decoding an unknown text throws nlohmann::json::type_error.
void to_json(nlohmann::json& j, GameVersion v);
void from_json(const nlohmann::json& j, GameVersion& v);
void to_json(nlohmann::json& j, GameVariant v);
void from_json(const nlohmann::json& j, GameVariant& v);

} // namespace quarn

template <> struct std::hash<quarn::GameVersion> {
  std::size_t operator()(quarn::GameVersion v) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(v));
  }
};

template <> struct std::hash<quarn::GameVariant> {
  std::size_t operator()(quarn::GameVariant v) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(v));
  }
};
