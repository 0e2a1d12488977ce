#include "OstrelTolv/Gen4/Gen4ItemCatalog.h"

#include <algorithm>
#include <map>
#include <utility>

#include "OstrelTolv/Browsers/BrowserText.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

struct CatalogItem {
  ItemChoice choice;
  QString pocket; // NFC
};

// Kept per store as well as per version, so a replaced store never serves another's rows.
using CacheKey = std::pair<const quarn::DozoduzStore*, quarn::GameVersion>;

const std::vector<CatalogItem>& all(quarn::GameVersion version)
{
  static std::map<CacheKey, std::vector<CatalogItem>> cache;
  const auto& store = DozoduzService::shared().store();
  const CacheKey key{store.get(), version};
  if (const auto it = cache.find(key); it != cache.end())
    return it->second;
  std::vector<CatalogItem> items;
  if (store) {
    for (const auto& item : store->searchableItems(version)) {
      if (item.id == 0)
        continue;
      items.push_back({{item.id, QString::fromStdString(item.name)},
                       QString::fromStdString(item.pocket).normalized(QString::NormalizationForm_C)});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const CatalogItem& a, const CatalogItem& b) {
    return browser::codePointLess(a.choice.name, b.choice.name);
  });
  return cache.emplace(key, std::move(items)).first->second;
}

} // namespace

std::vector<ItemChoice> Gen4ItemCatalog::options(quarn::GameVersion version)
{
  std::vector<ItemChoice> result;
  for (const auto& item : all(version))
    result.push_back(item.choice);
  return result;
}

std::vector<ItemChoice> Gen4ItemCatalog::options(quarn::GameVersion version, const QString& pocketLabel)
{
  const QString wanted = pocketLabel.normalized(QString::NormalizationForm_C);
  std::vector<ItemChoice> result;
  for (const auto& item : all(version))
    if (item.pocket == wanted)
      result.push_back(item.choice);
  return result;
}

QString Gen4ItemCatalog::name(std::int64_t item, quarn::GameVersion version)
{
  for (const auto& entry : all(version))
    if (entry.choice.id == item)
      return entry.choice.name;
  return QStringLiteral("Item #%1").arg(item);
}

} // namespace ostrel
