#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

// Lists are kept per store as well as per version, so a replaced store never serves another's rows.
using CacheKey = std::pair<const quarn::DozoduzStore*, quarn::GameVersion>;

std::map<CacheKey, std::vector<quarn::TolvListItem>>& speciesCache()
{
  static std::map<CacheKey, std::vector<quarn::TolvListItem>> cache;
  return cache;
}

std::map<CacheKey, std::vector<ItemChoice>>& itemCache()
{
  static std::map<CacheKey, std::vector<ItemChoice>> cache;
  return cache;
}

// The store's pocket text of every item, NFC.
std::map<CacheKey, std::map<std::int64_t, QString>>& pocketCache()
{
  static std::map<CacheKey, std::map<std::int64_t, QString>> cache;
  return cache;
}

} // namespace

std::vector<quarn::TolvListItem> Gen2SpeciesCatalog::pickerOptions(quarn::GameVersion version)
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return {};
  const CacheKey key{store.get(), version};
  if (const auto it = speciesCache().find(key); it != speciesCache().end())
    return it->second;

  std::vector<std::int64_t> order;
  std::map<std::int64_t, quarn::TolvListItem> kept;
  std::set<std::int64_t> repeated;
  for (const auto& row : store->speciesList(version)) {
    const auto [it, inserted] = kept.emplace(row.speciesKey, row);
    if (inserted) {
      order.push_back(row.speciesKey);
      continue;
    }
    repeated.insert(row.speciesKey);
    if (row.formKey == "base")
      it->second = row;
  }
  std::vector<quarn::TolvListItem> result;
  for (const std::int64_t species : order) {
    quarn::TolvListItem row = kept.at(species);
    if (repeated.contains(species)) {
      const auto entry = store->entry(version, species, "base");
      if (entry && !entry->name.empty()) {
        row.formKey = "base";
        row.name = entry->name;
      }
    }
    result.push_back(std::move(row));
  }
  speciesCache()[key] = result;
  return result;
}

std::set<std::int64_t> Gen2MoveCatalog::learnableMoves(const quarn::DozoduzStore& store,
                                                       quarn::GameVersion version, std::int64_t species,
                                                       std::span<const std::int64_t> current)
{
  std::set<std::int64_t> moves;
  for (const auto& row : store.levelUpMoves(version, species, "base"))
    moves.insert(row.moveID);
  for (const auto& row : store.machineMoves(version, species, "base"))
    moves.insert(row.moveID);
  for (const std::int64_t move : store.eggMoves(version, species, "base"))
    moves.insert(move);
  for (const std::int64_t move : store.tutorMoves(version, species, "base"))
    moves.insert(move);
  for (const std::int64_t move : current)
    if (move != 0)
      moves.insert(move);
  return moves;
}

std::vector<MoveChoice> Gen2MoveCatalog::options(std::int64_t species, quarn::GameVersion version,
                                                 const std::array<std::int64_t, 4>& current)
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return {};
  std::vector<MoveChoice> choices;
  for (const std::int64_t move : learnableMoves(*store, version, species, current))
    choices.push_back({move, Gen1MoveCatalog::moveName(move, version)});
  Gen1MoveCatalog::sortByName(choices);
  return choices;
}

std::vector<ItemChoice> Gen2ItemCatalog::options(quarn::GameVersion version)
{
  const auto& store = DozoduzService::shared().store();
  const CacheKey key{store.get(), version};
  if (const auto it = itemCache().find(key); it != itemCache().end())
    return it->second;
  std::vector<ItemChoice> choices;
  std::map<std::int64_t, QString> pockets;
  if (store) {
    for (const auto& item : store->searchableItems(version)) {
      choices.push_back({item.id, QString::fromStdString(item.name)});
      pockets.emplace(item.id, QString::fromStdString(item.pocket).normalized(QString::NormalizationForm_C));
    }
  }
  std::stable_sort(choices.begin(), choices.end(), [](const ItemChoice& a, const ItemChoice& b) {
    return browser::codePointLess(a.name, b.name);
  });
  itemCache()[key] = choices;
  pocketCache()[key] = std::move(pockets);
  return choices;
}

std::vector<ItemChoice> Gen2ItemCatalog::options(quarn::GameVersion version, const QString& pocketLabel)
{
  const auto all = options(version);
  const auto& pockets = pocketCache()[CacheKey{DozoduzService::shared().store().get(), version}];
  const QString wanted = pocketLabel.normalized(QString::NormalizationForm_C);
  std::vector<ItemChoice> result;
  for (const auto& choice : all)
    if (const auto it = pockets.find(choice.id); it != pockets.end() && it->second == wanted)
      result.push_back(choice);
  return result;
}

QString Gen2ItemCatalog::name(std::int64_t item, quarn::GameVersion version)
{
  if (item == 0)
    return QStringLiteral("None");
  for (const auto& choice : options(version))
    if (choice.id == item)
      return choice.name;
  return QStringLiteral("Item #%1").arg(item);
}

} // namespace ostrel
