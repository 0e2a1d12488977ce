#include "OstrelTolv/Gen4/Gen4Catalog.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "OstrelTolv/Browsers/BrowserText.h"
#include "OstrelTolv/Gen4/ModernCatalogCache.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

struct CatalogItem {
  ItemChoice choice;
  QString pocket; // NFC
};

const std::vector<CatalogItem>& allItems(quarn::GameVersion version)
{
  static modernCatalog::StoreCache<std::vector<CatalogItem>> cache;
  return cache.get(version, [version](const quarn::DozoduzStore* store) {
    std::vector<CatalogItem> items;
    if (store)
      for (const auto& item : store->searchableItems(version))
        if (item.id != 0)
          items.push_back({{item.id, QString::fromStdString(item.name)},
                           QString::fromStdString(item.pocket).normalized(QString::NormalizationForm_C)});
    std::stable_sort(items.begin(), items.end(), [](const CatalogItem& a, const CatalogItem& b) {
      return browser::codePointLess(a.choice.name, b.choice.name);
    });
    return items;
  });
}

const std::map<std::int64_t, QString>& locationTable(quarn::GameVersion version)
{
  static modernCatalog::StoreCache<std::map<std::int64_t, QString>> cache;
  return cache.get(version, [version](const quarn::DozoduzStore* store) {
    std::map<std::int64_t, QString> table;
    if (store)
      for (const auto& row : store->locations(version))
        table[row.locationID] = QString::fromStdString(row.name); // a later row wins
    return table;
  });
}

// A ball's item: balls 1–16 are the items of the same number, 17–24 the items 492–499.
std::int64_t ballItem(std::int64_t ball)
{
  return ball <= 16 ? ball : ball + 475;
}

QString itemNameOrNumber(std::int64_t item, quarn::GameVersion version)
{
  return modernCatalog::nameOf(Gen4ItemCatalog::options(version), item)
      .value_or(QStringLiteral("Item #%1").arg(item));
}

} // namespace

std::vector<MoveChoice> modernCatalog::moveOptions(std::int64_t species, quarn::GameVersion version,
                                                   const std::vector<std::int64_t>& current,
                                                   QString (*name)(std::int64_t))
{
  std::vector<MoveChoice> choices;
  const auto& store = DozoduzService::shared().store();
  if (!store) {
    for (const std::int64_t move : current)
      if (move != 0)
        choices.push_back({move, name(move)});
    return choices;
  }
  std::set<std::int64_t> moves;
  for (const auto& row : store->levelUpMoves(version, species, "base"))
    moves.insert(row.moveID);
  for (const auto& row : store->machineMoves(version, species, "base"))
    moves.insert(row.moveID);
  for (const std::int64_t move : store->eggMoves(version, species, "base"))
    moves.insert(move);
  for (const std::int64_t move : store->tutorMoves(version, species, "base"))
    moves.insert(move);
  for (const std::int64_t move : current)
    if (move != 0)
      moves.insert(move);
  for (const std::int64_t move : moves)
    choices.push_back({move, name(move)});
  Gen1MoveCatalog::sortByName(choices);
  return choices;
}

const std::vector<NumberChoice>& modernCatalog::languages()
{
  static const std::vector<NumberChoice> list{{1, QStringLiteral("Japanese")}, {2, QStringLiteral("English")},
                                              {3, QStringLiteral("French")},   {4, QStringLiteral("Italian")},
                                              {5, QStringLiteral("German")},   {7, QStringLiteral("Spanish")},
                                              {8, QStringLiteral("Korean")}};
  return list;
}

QString modernCatalog::languageName(std::int64_t language)
{
  for (const auto& choice : languages())
    if (choice.id == language)
      return choice.name;
  return QStringLiteral("Lang #%1").arg(language);
}

std::optional<QString> modernCatalog::nameOf(const std::vector<ItemChoice>& choices, std::int64_t id)
{
  for (const auto& choice : choices)
    if (choice.id == id)
      return choice.name;
  return std::nullopt;
}

QString Gen4MoveCatalog::name(std::int64_t id)
{
  if (id == 0)
    return QStringLiteral("—");
  if (const auto info = GameDataService::shared().gen4Move(id))
    return QString::fromStdString(info->name);
  if (const auto info = GameDataService::shared().move(id))
    return QString::fromStdString(info->name);
  return QStringLiteral("Move #%1").arg(id);
}

std::vector<MoveChoice> Gen4MoveCatalog::options(std::int64_t species, quarn::GameVersion version,
                                                 const std::vector<std::int64_t>& current)
{
  return modernCatalog::moveOptions(species, version, current, &Gen4MoveCatalog::name);
}

std::vector<ItemChoice> Gen4ItemCatalog::options(quarn::GameVersion version)
{
  std::vector<ItemChoice> result;
  for (const auto& item : allItems(version))
    result.push_back(item.choice);
  return result;
}

std::vector<ItemChoice> Gen4ItemCatalog::options(quarn::GameVersion version, const QString& pocketLabel)
{
  const QString wanted = pocketLabel.normalized(QString::NormalizationForm_C);
  std::vector<ItemChoice> result;
  for (const auto& item : allItems(version))
    if (item.pocket == wanted)
      result.push_back(item.choice);
  return result;
}

QString Gen4ItemCatalog::name(std::int64_t item, quarn::GameVersion version)
{
  if (item == 0)
    return QStringLiteral("None");
  for (const auto& entry : allItems(version))
    if (entry.choice.id == item)
      return entry.choice.name;
  return QStringLiteral("Item #%1").arg(item);
}

std::optional<QString> Gen4FormName::label(std::int64_t species, std::int64_t form)
{
  if (species == 201) {
    if (form >= 0 && form <= 25)
      return QString(QChar(static_cast<char16_t>(u'A' + form)));
    if (form == 26)
      return QStringLiteral("!");
    if (form == 27)
      return QStringLiteral("?");
    return std::nullopt;
  }
  if (form == 0)
    return std::nullopt;
  static const std::map<std::int64_t, std::vector<const char*>> table{
      {172, {"", "Spiky-eared"}},
      {351, {"", "Sunny", "Rainy", "Snowy"}},
      {386, {"", "Attack Forme", "Defense Forme", "Speed Forme"}},
      {412, {"", "Sandy Cloak", "Trash Cloak"}},
      {413, {"", "Sandy Cloak", "Trash Cloak"}},
      {421, {"", "Sunshine"}},
      {422, {"", "East Sea"}},
      {423, {"", "East Sea"}},
      {479, {"", "Heat", "Wash", "Frost", "Fan", "Mow"}},
      {487, {"", "Origin Forme"}},
      {492, {"", "Sky Forme"}},
  };
  if (const auto it = table.find(species);
      it != table.end() && form > 0 && form < static_cast<std::int64_t>(it->second.size()))
    return QString::fromUtf8(it->second[static_cast<std::size_t>(form)]);
  if (species == 493)
    return QStringLiteral("Alternate Forme");
  return std::nullopt;
}

QString Gen4LocationCatalog::name(std::int64_t location, quarn::GameVersion version)
{
  if (location == 0)
    return QStringLiteral("—");
  const auto& table = locationTable(version);
  if (const auto it = table.find(location); it != table.end())
    return it->second;
  return QStringLiteral("Location #%1").arg(location);
}

std::vector<NumberChoice> Gen4BallCatalog::options(quarn::GameVersion version, bool includeApricorn)
{
  const auto items = Gen4ItemCatalog::options(version);
  std::vector<NumberChoice> result;
  for (std::int64_t ball = 1; ball <= (includeApricorn ? 24 : 16); ++ball)
    result.push_back({ball, modernCatalog::nameOf(items, ballItem(ball))
                                .value_or(QStringLiteral("Item #%1").arg(ballItem(ball)))});
  return result;
}

QString Gen4BallCatalog::name(std::int64_t ball, quarn::GameVersion version)
{
  if (ball < 1 || ball > 24)
    return QStringLiteral("Ball #%1").arg(ball);
  return itemNameOrNumber(ballItem(ball), version);
}

const std::vector<NumberChoice>& Gen4Language::options()
{
  return modernCatalog::languages();
}

QString Gen4Language::name(std::int64_t language)
{
  return modernCatalog::languageName(language);
}

} // namespace ostrel
