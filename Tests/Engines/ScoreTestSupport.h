#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engines/PlannerTestSupport.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/FakeGameDataStore.h"

namespace quarn::test::score {

// The planner's, so a file that uses both helper sets sees one of each.
using planner::kVersion;
using planner::req;

// A Generation III state vouching for every fact, with the given badge count (badges 1..count held).
inline SaveState gen3State(std::int64_t badgeCount = 0, GameVersion version = kVersion)
{
  SaveState s;
  s.version = version;
  s.badgeCount = badgeCount;
  s.badges = (std::int64_t{1} << badgeCount) - 1;
  s.supplied = SaveFacts::all();
  return s;
}

// A fake encyclopedia store with helpers that fill its tables for one version.
struct ScoreStore {
  std::shared_ptr<FakeDozoduzStore> store = std::make_shared<FakeDozoduzStore>();
  GameVersion version = kVersion;
  std::int64_t nextAcqID = 1;

  // An entry with the given total and types (every other field default).
  DozoduzEntry& species(std::int64_t key, std::int64_t bst = 400,
                        std::vector<MoveType> types = {MoveType::normal}, std::string form = "base")
  {
    DozoduzEntry entry;
    entry.version = version;
    entry.speciesKey = key;
    entry.formKey = form;
    entry.name = "Species " + std::to_string(key);
    entry.bst = bst;
    entry.types = std::move(types);
    store->addEntry(entry);
    return store->entries[{version, key, form}];
  }

  // Adds a way of obtaining the species with its requirements; returns the row's acqID.
  std::int64_t way(std::int64_t key, AcquisitionMethod method, std::vector<Requirement> requirements = {},
                   std::optional<std::int64_t> sourceKey = std::nullopt, std::string form = "base")
  {
    AcquisitionRow row;
    row.acqID = nextAcqID++;
    row.method = method;
    row.sourceSpeciesKey = sourceKey;
    store->acquisitionLists[{version, key, std::move(form)}].push_back(row);
    store->requirementLists[row.acqID] = std::move(requirements);
    return row.acqID;
  }

  // An evolution family: every member lists the same nodes.
  void line(const std::vector<std::int64_t>& keys)
  {
    EvolutionLine family;
    for (std::int64_t key : keys)
      family.nodes.push_back(EvolutionNode{key, "base", "Species " + std::to_string(key), 0});
    for (std::int64_t key : keys)
      store->evolutionLines[{version, key, "base"}] = family;
  }

  // n level-up moves with IDs first, first + 1, ...
  void moves(std::int64_t key, std::int64_t n, std::int64_t first = 1)
  {
    auto& list = store->levelUpMoveLists[{version, key, "base"}];
    for (std::int64_t i = 0; i < n; ++i)
      list.push_back(LevelUpMove{i + 1, first + i});
  }

  // One gym team; members are (species key, level).
  void gym(std::vector<std::pair<std::int64_t, std::int64_t>> members)
  {
    GymTeam team;
    team.ord = static_cast<std::int64_t>(store->gymRosterLists[version].size());
    team.leader = "Leader " + std::to_string(team.ord);
    for (const auto& [key, level] : members)
      team.members.push_back(TeamMember{key, level, {}});
    store->gymRosterLists[version].push_back(std::move(team));
  }

  void place(std::int64_t locationID, std::vector<Requirement> access = {})
  {
    store->locationLists[version].push_back(
        TolvLocation{locationID, "Place " + std::to_string(locationID), {}, {}, {}, {}, {}});
    store->locationAccessLists[{version, locationID}] = std::move(access);
  }

  void encounter(std::int64_t locationID, std::int64_t key, std::string method, std::int64_t chance = 20,
                 std::int64_t levelMin = 5, std::int64_t levelMax = 5, std::string form = "base")
  {
    LocationEncounterSpecies row;
    row.speciesKey = key;
    row.formKey = std::move(form);
    row.method = std::move(method);
    row.levelMin = levelMin;
    row.levelMax = levelMax;
    row.slotChance = chance;
    store->locationEncounterLists[{version, locationID}].push_back(std::move(row));
  }
};

inline MoveInfo damagingMove(std::int64_t id, MoveType type, std::int64_t power = 40)
{
  MoveInfo move;
  move.id = id;
  move.type = type;
  move.power = power;
  return move;
}

} // namespace quarn::test::score
