#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/FakeDozoduzStore.h"

namespace quarn::test::planner {

inline constexpr GameVersion kVersion = GameVersion::emerald;

inline Requirement req(RequirementKind kind, std::int64_t paramInt = 0, std::int64_t orGroup = 0)
{
  return Requirement{kind, paramInt, std::nullopt, orGroup};
}

inline Encounter slot(std::int64_t locationID, std::int64_t minLevel, std::int64_t maxLevel,
                      std::string method = "walk", std::int64_t chance = 20)
{
  Encounter e;
  e.locationID = locationID;
  e.method = std::move(method);
  e.minLevel = minLevel;
  e.maxLevel = maxLevel;
  e.slotChance = chance;
  return e;
}

inline AcquisitionRow row(std::int64_t acqID, AcquisitionMethod method,
                          std::optional<std::string> note = std::nullopt)
{
  AcquisitionRow r;
  r.acqID = acqID;
  r.method = method;
  r.note = std::move(note);
  return r;
}

inline AcquisitionRow evolutionRow(std::int64_t acqID, std::optional<std::int64_t> source,
                                   std::optional<std::string> sourceForm = std::nullopt)
{
  AcquisitionRow r = row(acqID, AcquisitionMethod::evolution);
  r.sourceSpeciesKey = source;
  r.sourceFormKey = std::move(sourceForm);
  return r;
}

// A Generation III state that holds badges 1 and 3, HM03, item 13 and species 129, and has seen species 16.
// Against it: badge 1 and 3 are met, badge 2 unmet, an event unknown, a time descriptive.
inline SaveState emeraldState()
{
  SaveState s;
  s.version = kVersion;
  s.badges = 0b101;
  s.badgeCount = 2;
  s.seenSpecies = {16};
  s.ownedSpecies = {129};
  s.ownedCounts = {{129, 1}};
  s.hms = {3};
  s.bagItems = {13};
  s.supplied = SaveFacts::all();
  return s;
}

// A fake store whose species are named: 1 Bulbasaur, 4 Charmander, 5 Charmeleon, 16 Pidgey, 25 Pikachu.
struct PlannerStore {
  std::shared_ptr<FakeDozoduzStore> store = std::make_shared<FakeDozoduzStore>();

  PlannerStore()
  {
    for (const auto& [key, name] : std::vector<std::pair<std::int64_t, std::string>>{
             {1, "Bulbasaur"}, {4, "Charmander"}, {5, "Charmeleon"}, {16, "Pidgey"}, {25, "Pikachu"}}) {
      DozoduzEntry entry;
      entry.version = kVersion;
      entry.speciesKey = key;
      entry.name = name;
      store->addEntry(entry);
    }
  }

  void rows(std::int64_t speciesKey, std::vector<AcquisitionRow> list, std::string form = "base")
  {
    store->acquisitionLists[{kVersion, speciesKey, std::move(form)}] = std::move(list);
  }
  void encounters(std::int64_t speciesKey, std::vector<Encounter> list)
  {
    store->encounterLists[{kVersion, speciesKey, "base"}] = std::move(list);
  }
  void place(std::int64_t locationID, std::string name, std::vector<Requirement> access = {})
  {
    store->locationLists[kVersion].push_back(TolvLocation{locationID, std::move(name), {}, {}, {}, {}, {}});
    store->locationAccessLists[{kVersion, locationID}] = std::move(access);
  }
};

} // namespace quarn::test::planner
