#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "QuarnKit/Core/GameVersion.h"

namespace quarn {

class GBASave;
class Gen1Save;
class Gen2Save;
class Gen4Save;
class Gen5Save;

// The trainer behind a loaded save of any generation, independent of the file it came from, so that data kept
// about a playthrough is found again when the same save is opened later or from another copy. `slug` is the
// file-name-safe key of that data.
struct SaveIdentity {
  // Set for Generation III saves only.
  std::optional<GameVariant> variant;
  // "gen1", "gen2", "gen4" or "gen5" for the other generations.
  std::optional<std::string> familyKey;
  std::uint16_t tid = 0;
  // 0 for Generations I and II, which have none.
  std::uint16_t sid = 0;
  std::string otName;
  // 1 means female.
  std::int64_t otGender = 0;

  SaveIdentity() = default;
  SaveIdentity(GameVariant variant, std::uint16_t tid, std::uint16_t sid, std::string otName,
               std::int64_t otGender);
  SaveIdentity(std::string family, std::uint16_t tid, std::uint16_t sid, std::string otName,
               std::int64_t otGender);

  explicit SaveIdentity(const GBASave& save);
  explicit SaveIdentity(const Gen1Save& gen1Save);
  explicit SaveIdentity(const Gen2Save& gen2Save);
  explicit SaveIdentity(const Gen4Save& gen4Save);
  explicit SaveIdentity(const Gen5Save& gen5Save);

  // "gen" and the version's generation number: emerald gives "gen3", platinum "gen4".
  static std::string familyKeyFor(GameVersion version);

  // The variant's raw value, else the family key, else "unknown".
  std::string family() const;
  // family-tid-sid-name-gender, the name reduced to ASCII letters and digits with "_" between runs.
  std::string slug() const;

  bool operator==(const SaveIdentity&) const = default;
};

// {"variant", "familyKey", "tid", "sid", "otName", "otGender"}; the first two are left out when absent.
// Decoding requires the last four (nlohmann::json::out_of_range otherwise).
void to_json(nlohmann::json& j, const SaveIdentity& identity);
void from_json(const nlohmann::json& j, SaveIdentity& identity);

} // namespace quarn

template <> struct std::hash<quarn::SaveIdentity> {
  std::size_t operator()(const quarn::SaveIdentity& identity) const noexcept;
};
