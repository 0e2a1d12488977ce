// Evolution lines and internal-index resolution.
//
// Every walker climbs from the requested species to the root of its family, then walks the family
// breadth-first from the root. Both steps keep a set of the members already seen, so data with a cycle ends
// the walk instead of looping; where a species has several pre-evolutions the lowest key is followed, so the
// root does not depend on row order.

#include <deque>
#include <set>
#include <utility>

#include "QuarnKit/Dozoduz/DozoduzLineQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Dozoduz/EvolutionLabels.h"

namespace quarn {

namespace {

using DozoduzRows::firstInteger;
using DozoduzRows::textOr;
using DozoduzRows::versionParam;

// The root of a family: follow the pre-evolution statement from `start` until there is none or it leads back
// to a member already seen.
template <typename PreEvolution> std::int64_t climbToRoot(std::int64_t start, PreEvolution preEvolution)
{
  std::set<std::int64_t> seen = {start};
  std::int64_t current = start;
  while (const auto previous = preEvolution(current)) {
    if (!seen.insert(*previous).second)
      break;
    current = *previous;
  }
  return current;
}

struct Gen3Evolution {
  std::int64_t method = 0;
  std::int64_t parameter = 0;
  std::int64_t target = 0;
};

// The Generation III item name of an item ID, when the item table has a usable one.
std::optional<std::string> itemName(const SQLiteDatabase& db, std::int64_t itemID)
{
  const auto rows = db.query(DozoduzLineQueries::gen3ItemName, {SQLiteParam::integer(itemID)});
  if (rows.empty())
    return std::nullopt;
  return EvolutionLabels::usableItemName(rows.front().optionalText("name"));
}

// The Generation III label; only the held-item and use-item codes look the item up.
std::string evolutionLabel(const SQLiteDatabase& db, std::int64_t methodRaw, std::int64_t parameter)
{
  const bool namesItem = methodRaw == 6 || methodRaw == 7;
  return EvolutionLabels::gen3Label(methodRaw, parameter, namesItem ? itemName(db, parameter) : std::nullopt);
}

std::vector<Gen3Evolution> evolutionsFrom(const SQLiteDatabase& db, std::int64_t internalID)
{
  std::vector<Gen3Evolution> evolutions;
  for (const auto& row : db.query(DozoduzLineQueries::gen3EvolutionsFrom, {SQLiteParam::integer(internalID)}))
    evolutions.push_back({row.integer("method"), row.integer("parameter"), row.integer("target_id")});
  return evolutions;
}

// The statements of one species-key generation's walker.
struct NationalTables {
  std::string_view preEvolution;
  std::string_view evolutionsFrom;
  int generation = 1;
};

EvolutionLabels::MethodLabel nationalLabel(int generation, const SQLiteRow& row)
{
  const auto method = textOr(row, "method", "");
  const auto param = row.integer("param");
  const auto item = row.optionalText("item");
  const auto condition = textOr(row, "condition", "");
  switch (generation) {
  case 1:
    return EvolutionLabels::gen1EvoLabel(method, param, item);
  case 2:
    return EvolutionLabels::gen2EvoLabel(method, param, item, condition);
  default:
    return EvolutionLabels::gen4EvoLabel(method, param, item, condition);
  }
}

// The walker of Generations I, II, IV and V: keyed by species key, every version of the generation alike.
EvolutionLine nationalEvolutionLine(const SQLiteDatabase& db, const NationalTables& tables,
                                    std::int64_t speciesKey)
{
  const auto root = climbToRoot(speciesKey, [&](std::int64_t key) {
    return firstInteger(db.query(tables.preEvolution, {SQLiteParam::integer(key)}), "species_key");
  });

  EvolutionLine line;
  std::deque<std::int64_t> queue = {root};
  std::set<std::int64_t> visited;
  while (!queue.empty()) {
    const auto key = queue.front();
    queue.pop_front();
    if (!visited.insert(key).second)
      continue;

    const auto names = db.query(DozoduzLineQueries::nationalSpeciesName, {SQLiteParam::integer(key)});
    if (!names.empty()) {
      if (auto name = names.front().optionalText("name"))
        line.nodes.push_back(EvolutionNode{key, "base", std::move(*name), 0});
    }

    for (const auto& row : db.query(tables.evolutionsFrom, {SQLiteParam::integer(key)})) {
      const auto target = row.integer("target_species_key");
      auto [methodRaw, label] = nationalLabel(tables.generation, row);
      line.edges.push_back(EvolutionEdge{key, target, methodRaw, row.integer("param"), std::move(label)});
      if (!visited.contains(target))
        queue.push_back(target);
    }
  }
  return line;
}

} // namespace

std::optional<SpeciesForm> DozoduzSQLiteStore::resolve(GameVersion version, std::int64_t internalID) const
{
  const auto rows =
      query(DozoduzLineQueries::gen3Resolve, {versionParam(version), SQLiteParam::integer(internalID)});
  if (rows.empty())
    return std::nullopt;
  return SpeciesForm{rows.front().integer("species_key"), textOr(rows.front(), "form_key", "base")};
}

EvolutionLine DozoduzSQLiteStore::evolutionLine(GameVersion version, std::int64_t speciesKey,
                                                std::string_view formKey) const
{
  switch (generation(version)) {
  case 1:
    return nationalEvolutionLine(
        *db_, {DozoduzLineQueries::gen1PreEvolution, DozoduzLineQueries::gen1EvolutionsFrom, 1}, speciesKey);
  case 2:
    return nationalEvolutionLine(
        *db_, {DozoduzLineQueries::gen2PreEvolution, DozoduzLineQueries::gen2EvolutionsFrom, 2}, speciesKey);
  case 4:
    return nationalEvolutionLine(
        *db_, {DozoduzLineQueries::gen4PreEvolution, DozoduzLineQueries::gen4EvolutionsFrom, 4}, speciesKey);
  case 5:
    return nationalEvolutionLine(
        *db_, {DozoduzLineQueries::gen5PreEvolution, DozoduzLineQueries::gen5EvolutionsFrom, 5}, speciesKey);
  default:
    break;
  }

  // Generation III: evolution rows are keyed by the games' internal species index.
  const auto start = internalID(version, speciesKey, formKey);
  if (!start)
    return {};
  const auto root = climbToRoot(*start, [&](std::int64_t index) {
    return firstInteger(query(DozoduzLineQueries::gen3PreEvolution, {SQLiteParam::integer(index)}),
                        "species_id");
  });

  EvolutionLine line;
  std::deque<std::int64_t> queue = {root};
  std::set<std::int64_t> visited;
  while (!queue.empty()) {
    const auto index = queue.front();
    queue.pop_front();
    if (!visited.insert(index).second)
      continue;

    if (const auto form = resolve(version, index)) {
      const auto names = query(DozoduzLineQueries::gen3SpeciesName, {SQLiteParam::integer(index)});
      line.nodes.push_back(EvolutionNode{form->speciesKey, form->formKey,
                                         names.empty() ? "" : names.front().text("name"), index});
    }

    for (const auto& evolution : evolutionsFrom(*db_, index)) {
      const auto from = resolve(version, index);
      const auto to = resolve(version, evolution.target);
      if (from && to) {
        line.edges.push_back(EvolutionEdge{from->speciesKey, to->speciesKey, evolution.method,
                                           evolution.parameter,
                                           evolutionLabel(*db_, evolution.method, evolution.parameter)});
      }
      if (!visited.contains(evolution.target))
        queue.push_back(evolution.target);
    }
  }
  return line;
}

} // namespace quarn
