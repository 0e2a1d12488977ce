#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "OstrelTolv/Dozoduz/DozoduzCompareModel.h"
#include "Support/FakeDozoduzStore.h"

// A compare model over a counting fake store and counting fake engines. The engines answer from tables keyed
// by version, species key and form; a species without a row has no path and an "F" score.
namespace cmpfix {

using quarn::GameVersion;
using quarn::MoveType;

inline quarn::TolvListItem item(std::int64_t key, std::string name, std::string form = "base",
                                std::vector<MoveType> types = {MoveType::normal}, std::int64_t internalID = 0)
{
  quarn::TolvListItem i;
  i.speciesKey = key;
  i.nationalDex = key;
  i.formKey = std::move(form);
  i.internalID = internalID;
  i.name = std::move(name);
  i.types = std::move(types);
  return i;
}

inline quarn::DozoduzEntry entry(GameVersion version, const quarn::TolvListItem& item,
                                 quarn::BaseStats stats = {45, 49, 49, 45, 65, 65}, std::int64_t ratio = 127)
{
  quarn::DozoduzEntry e;
  e.version = version;
  e.speciesKey = item.speciesKey;
  e.formKey = item.formKey;
  e.nationalDex = item.nationalDex;
  e.internalID = item.internalID;
  e.name = item.name;
  e.types = item.types;
  e.baseStats = stats;
  e.bst = stats.hp + stats.attack + stats.defense + stats.speed + stats.specialAttack + stats.specialDefense;
  e.genderRatio = ratio;
  return e;
}

inline quarn::AcquisitionPath path(quarn::AcquisitionMethod method, std::string summary, std::int64_t id = 1)
{
  quarn::AcquisitionPath p;
  p.id = id;
  p.method = method;
  p.summary = std::move(summary);
  return p;
}

inline quarn::InGameScore score(std::int64_t numeric, std::string letter = "B")
{
  quarn::InGameScore s;
  s.numeric = numeric;
  s.letter = std::move(letter);
  s.label = "Good";
  return s;
}

struct World {
  using Ref = std::tuple<GameVersion, std::int64_t, std::string>;
  std::shared_ptr<quarn::test::FakeDozoduzStore> store = std::make_shared<quarn::test::FakeDozoduzStore>();
  std::map<Ref, std::vector<quarn::AcquisitionPath>> plans;
  std::map<Ref, quarn::InGameScore> scores;
  std::shared_ptr<int> planCalls = std::make_shared<int>(0);
  std::shared_ptr<int> scoreCalls = std::make_shared<int>(0);

  // Lists the items in the version and gives each an entry.
  void add(GameVersion version, const std::vector<quarn::TolvListItem>& items)
  {
    for (const auto& i : items) {
      store->speciesLists[version].push_back(i);
      store->addEntry(entry(version, i));
    }
  }

  ostrel::DozoduzCompareModel::Sources sources()
  {
    ostrel::DozoduzCompareModel::Sources s;
    s.store = store;
    s.plan = [this](GameVersion v, std::int64_t key, std::string_view form) {
      ++*planCalls;
      quarn::AcquisitionPlan plan;
      if (const auto it = plans.find({v, key, std::string(form)}); it != plans.end())
        plan.paths = it->second;
      return plan;
    };
    s.score = [this](GameVersion v, std::int64_t key, std::string_view form) {
      ++*scoreCalls;
      const auto it = scores.find({v, key, std::string(form)});
      return it == scores.end() ? score(0, "F") : it->second;
    };
    return s;
  }

  std::unique_ptr<ostrel::DozoduzCompareModel> open(std::optional<std::int64_t> key, GameVersion left,
                                                    GameVersion right)
  {
    auto model = std::make_unique<ostrel::DozoduzCompareModel>(sources(), key, left, right);
    model->settle();
    return model;
  }
};

} // namespace cmpfix
