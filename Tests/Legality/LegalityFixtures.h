#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuarnKit/GameData/SpeciesAcquisition.h"
#include "QuarnKit/GameData/SpeciesInfo.h"
#include "Support/FakeGameDataStore.h"

namespace quarn::legalitytest {

inline SpeciesInfo makeSpecies(std::int64_t id, std::int64_t nationalDex, std::string name,
                               std::vector<std::int64_t> abilities = {1})
{
  SpeciesInfo info;
  info.internalID = id;
  info.nationalDex = nationalDex;
  info.name = std::move(name);
  info.abilityIDs = std::move(abilities);
  info.eggGroups = {5};
  return info;
}

inline SpeciesAcquisition row(std::int64_t species, AcquisitionMethod method,
                              std::optional<std::int64_t> levelMin, std::optional<std::int64_t> levelMax,
                              std::string note = {}, std::optional<std::int64_t> location = std::nullopt)
{
  return SpeciesAcquisition{species, method, levelMin, levelMax, std::move(note), location};
}

// A fresh store: the shared-resolver registry keys by store object, so each test gets its own caches.
inline std::shared_ptr<test::FakeGameDataStore> makeStore()
{
  return std::make_shared<test::FakeGameDataStore>();
}

} // namespace quarn::legalitytest
