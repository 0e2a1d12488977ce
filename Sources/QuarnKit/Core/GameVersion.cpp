#include "QuarnKit/Core/GameVersion.h"

#include <nlohmann/json.hpp>

namespace quarn {
namespace {

struct VersionInfo {
  std::string_view raw;
  std::string_view display;
  int generation;
  std::optional<GameVariant> variant;
  int originGameID;
  std::string_view region;
  GameVersion fixedPartner;
};

constexpr std::array<VersionInfo, 20> kVersions = {{
    {"ruby", "Ruby", 3, GameVariant::rubySapphire, 2, "Hoenn", GameVersion::sapphire},
    {"sapphire", "Sapphire", 3, GameVariant::rubySapphire, 1, "Hoenn", GameVersion::ruby},
    {"emerald", "Emerald", 3, GameVariant::emerald, 3, "Hoenn", GameVersion::leafGreen},
    {"fireRed", "FireRed", 3, GameVariant::fireRedLeafGreen, 4, "Kanto", GameVersion::leafGreen},
    {"leafGreen", "LeafGreen", 3, GameVariant::fireRedLeafGreen, 5, "Kanto", GameVersion::fireRed},
    {"red", "Red", 1, std::nullopt, 0, "Kanto", GameVersion::blue},
    {"blue", "Blue", 1, std::nullopt, 0, "Kanto", GameVersion::red},
    {"yellow", "Yellow", 1, std::nullopt, 0, "Kanto", GameVersion::red},
    {"gold", "Gold", 2, std::nullopt, 0, "Johto", GameVersion::silver},
    {"silver", "Silver", 2, std::nullopt, 0, "Johto", GameVersion::gold},
    {"crystal", "Crystal", 2, std::nullopt, 0, "Johto", GameVersion::gold},
    {"diamond", "Diamond", 4, std::nullopt, 0, "Sinnoh", GameVersion::pearl},
    {"pearl", "Pearl", 4, std::nullopt, 0, "Sinnoh", GameVersion::diamond},
    {"platinum", "Platinum", 4, std::nullopt, 0, "Sinnoh", GameVersion::diamond},
    {"heartGold", "HeartGold", 4, std::nullopt, 0, "Johto", GameVersion::soulSilver},
    {"soulSilver", "SoulSilver", 4, std::nullopt, 0, "Johto", GameVersion::heartGold},
    {"black", "Black", 5, std::nullopt, 0, "Unova", GameVersion::white},
    {"white", "White", 5, std::nullopt, 0, "Unova", GameVersion::black},
    {"black2", "Black 2", 5, std::nullopt, 0, "Unova", GameVersion::white2},
    {"white2", "White 2", 5, std::nullopt, 0, "Unova", GameVersion::black2},
}};

const VersionInfo& info(GameVersion v)
{
  return kVersions[static_cast<std::size_t>(v)];
}

struct VariantInfo {
  std::string_view raw;
  std::string_view display;
  bool usesKey;
};

constexpr std::array<VariantInfo, 3> kVariants = {{
    {"rubySapphire", "Ruby / Sapphire", false},
    {"emerald", "Emerald", true},
    {"fireRedLeafGreen", "FireRed / LeafGreen", true},
}};

const VariantInfo& info(GameVariant v)
{
  return kVariants[static_cast<std::size_t>(v)];
}

std::vector<GameVersion> filterVersions(int gen)
{
  std::vector<GameVersion> out;
  for (GameVersion v : allGameVersions)
    if (info(v).generation == gen)
      out.push_back(v);
  return out;
}

} // namespace

std::string_view rawValue(GameVariant v)
{
  return info(v).raw;
}

std::optional<GameVariant> gameVariantFromRawValue(std::string_view text)
{
  for (GameVariant v : allGameVariants)
    if (info(v).raw == text)
      return v;
  return std::nullopt;
}

std::string_view displayName(GameVariant v)
{
  return info(v).display;
}

std::vector<std::string> titles(GameVariant v)
{
  std::vector<std::string> out;
  for (GameVersion version : GameVersions::versions(v))
    out.emplace_back(displayName(version));
  return out;
}

bool usesSecurityKey(GameVariant v)
{
  return info(v).usesKey;
}

std::string_view rawValue(GameVersion v)
{
  return info(v).raw;
}

std::optional<GameVersion> gameVersionFromRawValue(std::string_view text)
{
  for (GameVersion v : allGameVersions)
    if (info(v).raw == text)
      return v;
  return std::nullopt;
}

std::optional<GameVersion> gameVersionFromOriginGameID(std::int64_t id)
{
  switch (id) {
  case 1:
    return GameVersion::sapphire;
  case 2:
    return GameVersion::ruby;
  case 3:
    return GameVersion::emerald;
  case 4:
    return GameVersion::fireRed;
  case 5:
    return GameVersion::leafGreen;
  default:
    return std::nullopt;
  }
}

std::string_view displayName(GameVersion v)
{
  return info(v).display;
}
int generation(GameVersion v)
{
  return info(v).generation;
}

std::string_view generationName(GameVersion v)
{
  switch (info(v).generation) {
  case 1:
    return "Generation I";
  case 2:
    return "Generation II";
  case 3:
    return "Generation III";
  case 4:
    return "Generation IV";
  default:
    return "Generation V";
  }
}

std::optional<GameVariant> variant(GameVersion v)
{
  return info(v).variant;
}
int originGameID(GameVersion v)
{
  return info(v).originGameID;
}
std::string_view region(GameVersion v)
{
  return info(v).region;
}

std::vector<GameVersion> familyVersions(GameVersion v)
{
  if (auto var = variant(v))
    return GameVersions::versions(*var);
  return {v};
}

GameVersion compareCounterpart(GameVersion v)
{
  for (GameVersion other : familyVersions(v))
    if (other != v)
      return other;
  return info(v).fixedPartner;
}

namespace GameVersions {
const std::vector<GameVersion>& gen1Versions()
{
  static const std::vector<GameVersion> list = filterVersions(1);
  return list;
}
const std::vector<GameVersion>& gen2Versions()
{
  static const std::vector<GameVersion> list = filterVersions(2);
  return list;
}
const std::vector<GameVersion>& gen3Versions()
{
  static const std::vector<GameVersion> list = filterVersions(3);
  return list;
}
const std::vector<GameVersion>& gen4Versions()
{
  static const std::vector<GameVersion> list = filterVersions(4);
  return list;
}
const std::vector<GameVersion>& gen5Versions()
{
  static const std::vector<GameVersion> list = filterVersions(5);
  return list;
}

const std::vector<GameVersion>& versions(int gen)
{
  static const std::vector<GameVersion> none;
  switch (gen) {
  case 1:
    return gen1Versions();
  case 2:
    return gen2Versions();
  case 3:
    return gen3Versions();
  case 4:
    return gen4Versions();
  case 5:
    return gen5Versions();
  default:
    return none;
  }
}

std::vector<GameVersion> versions(GameVariant var)
{
  std::vector<GameVersion> out;
  for (GameVersion v : allGameVersions)
    if (info(v).variant == var)
      out.push_back(v);
  return out;
}
} // namespace GameVersions

void to_json(nlohmann::json& j, GameVersion v)
{
  j = std::string(rawValue(v));
}

void from_json(const nlohmann::json& j, GameVersion& v)
{
  std::optional<GameVersion> parsed;
  if (j.is_string())
    parsed = gameVersionFromRawValue(j.get_ref<const std::string&>());
  if (!parsed)
    throw nlohmann::json::type_error::create(302, "data corrupted: not a GameVersion", &j);
  v = *parsed;
}

void to_json(nlohmann::json& j, GameVariant v)
{
  j = std::string(rawValue(v));
}

void from_json(const nlohmann::json& j, GameVariant& v)
{
  std::optional<GameVariant> parsed;
  if (j.is_string())
    parsed = gameVariantFromRawValue(j.get_ref<const std::string&>());
  if (!parsed)
    throw nlohmann::json::type_error::create(302, "data corrupted: not a GameVariant", &j);
  v = *parsed;
}

} // namespace quarn
