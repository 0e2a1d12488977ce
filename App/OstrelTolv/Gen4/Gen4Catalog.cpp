#include "OstrelTolv/Gen4/Gen4Catalog.h"

#include <algorithm>
#include <map>
#include <utility>

#include "OstrelTolv/Gen45/ModernCatalogCache.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

// The items of a version sorted by name, with each one's pocket text (NFC) at the same index.
struct ItemTable {
  std::vector<ItemChoice> choices;
  std::vector<QString> pockets;
};

const ItemTable& itemTable(quarn::GameVersion version)
{
  static modernCatalog::StoreCache<ItemTable> cache;
  return cache.get(version, [version](const quarn::DozoduzStore* store) {
    std::vector<std::pair<ItemChoice, QString>> items;
    if (store)
      for (const auto& item : store->searchableItems(version))
        if (item.id != 0)
          items.push_back({{item.id, QString::fromStdString(item.name)},
                           QString::fromStdString(item.pocket).normalized(QString::NormalizationForm_C)});
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
      return browser::codePointLess(a.first.name, b.first.name);
    });
    ItemTable table;
    for (auto& [choice, pocket] : items) {
      table.choices.push_back(std::move(choice));
      table.pockets.push_back(std::move(pocket));
    }
    return table;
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

// The name of the first choice with `id`.
std::optional<QString> nameOf(const std::vector<ItemChoice>& choices, std::int64_t id)
{
  for (const auto& choice : choices)
    if (choice.id == id)
      return choice.name;
  return std::nullopt;
}

// A ball's item: balls 1–16 are the items of the same number, 17–24 the items 492–499.
std::int64_t ballItem(std::int64_t ball)
{
  return ball <= 16 ? ball : ball + 475;
}

} // namespace

std::vector<NumberChoice> modernCatalog::ballChoices(quarn::GameVersion version,
                                                     const std::vector<std::int64_t>& balls,
                                                     std::int64_t (*itemOf)(std::int64_t))
{
  const auto& choices = itemTable(version).choices;
  std::vector<NumberChoice> result;
  for (const std::int64_t ball : balls)
    result.push_back(
        {ball, nameOf(choices, itemOf(ball)).value_or(QStringLiteral("Item #%1").arg(itemOf(ball)))});
  return result;
}

std::optional<QString> modernCatalog::formName(std::int64_t species, std::int64_t form, const FormTable& more)
{
  static const FormTable shared{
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
  for (const FormTable* table : {&shared, &more})
    if (const auto it = table->find(species);
        it != table->end() && form > 0 && form < static_cast<std::int64_t>(it->second.size()))
      return QString::fromUtf8(it->second[static_cast<std::size_t>(form)]);
  return std::nullopt;
}

QString modernCatalog::locationName(std::int64_t code, const std::map<std::int64_t, QString>& table)
{
  if (code == 0)
    return QStringLiteral("—");
  if (const auto it = table.find(code); it != table.end())
    return it->second;
  return QStringLiteral("Location #%1").arg(code);
}

template <int generation> QString modernCatalog::MoveCatalog<generation>::name(std::int64_t id)
{
  if (id == 0)
    return QStringLiteral("—");
  auto& data = GameDataService::shared();
  if (const auto info = generation == 4 ? data.gen4Move(id) : data.gen5Move(id))
    return QString::fromStdString(info->name);
  if (const auto info = data.move(id))
    return QString::fromStdString(info->name);
  return QStringLiteral("Move #%1").arg(id);
}

template <int generation>
std::vector<MoveChoice>
modernCatalog::MoveCatalog<generation>::options(std::int64_t species, quarn::GameVersion version,
                                                const std::vector<std::int64_t>& current)
{
  std::vector<MoveChoice> choices;
  const auto& store = DozoduzService::shared().store();
  if (!store) {
    for (const std::int64_t move : current)
      if (move != 0)
        choices.push_back({move, name(move)});
    return choices;
  }
  for (const std::int64_t move : Gen2MoveCatalog::learnableMoves(*store, version, species, current))
    choices.push_back({move, name(move)});
  Gen1MoveCatalog::sortByName(choices);
  return choices;
}

template struct modernCatalog::MoveCatalog<4>;
template struct modernCatalog::MoveCatalog<5>;

std::vector<ItemChoice> Gen4ItemCatalog::options(quarn::GameVersion version)
{
  return itemTable(version).choices;
}

std::vector<ItemChoice> Gen4ItemCatalog::options(quarn::GameVersion version, const QString& pocketLabel)
{
  const QString wanted = pocketLabel.normalized(QString::NormalizationForm_C);
  const auto& table = itemTable(version);
  std::vector<ItemChoice> result;
  for (std::size_t i = 0; i < table.choices.size(); ++i)
    if (table.pockets[i] == wanted)
      result.push_back(table.choices[i]);
  return result;
}

QString Gen4ItemCatalog::name(std::int64_t item, quarn::GameVersion version)
{
  if (item == 0)
    return QStringLiteral("None");
  return nameOf(itemTable(version).choices, item).value_or(QStringLiteral("Item #%1").arg(item));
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
  static const modernCatalog::FormTable more{{172, {"", "Spiky-eared"}}};
  if (auto name = modernCatalog::formName(species, form, more))
    return name;
  if (species == 493)
    return QStringLiteral("Alternate Forme");
  return std::nullopt;
}

QString Gen4LocationCatalog::name(std::int64_t location, quarn::GameVersion version)
{
  return modernCatalog::locationName(location, locationTable(version));
}

std::vector<NumberChoice> Gen4BallCatalog::options(quarn::GameVersion version, bool includeApricorn)
{
  std::vector<std::int64_t> balls;
  for (std::int64_t ball = 1; ball <= (includeApricorn ? 24 : 16); ++ball)
    balls.push_back(ball);
  return modernCatalog::ballChoices(version, balls, &ballItem);
}

QString Gen4BallCatalog::name(std::int64_t ball, quarn::GameVersion version)
{
  if (ball < 1 || ball > 24)
    return QStringLiteral("Ball #%1").arg(ball);
  return Gen4ItemCatalog::name(ballItem(ball), version);
}

const std::vector<NumberChoice>& Gen4Language::options()
{
  static const std::vector<NumberChoice> list{{1, QStringLiteral("Japanese")}, {2, QStringLiteral("English")},
                                              {3, QStringLiteral("French")},   {4, QStringLiteral("Italian")},
                                              {5, QStringLiteral("German")},   {7, QStringLiteral("Spanish")},
                                              {8, QStringLiteral("Korean")}};
  return list;
}

QString Gen4Language::name(std::int64_t language)
{
  for (const auto& choice : options())
    if (choice.id == language)
      return choice.name;
  return QStringLiteral("Lang #%1").arg(language);
}

const ModernGenerationCatalog& gen4Catalog()
{
  static const FunctionCatalog catalog({.itemOptions = &Gen4ItemCatalog::options,
                                        .itemName = &Gen4ItemCatalog::name,
                                        .moveOptions = &Gen4MoveCatalog::options,
                                        .formLabel = &Gen4FormName::label,
                                        .locationName = &Gen4LocationCatalog::name,
                                        .ballOptions = &Gen4BallCatalog::options,
                                        .ballName = &Gen4BallCatalog::name,
                                        .languages = &Gen4Language::options,
                                        .languageName = &Gen4Language::name});
  return catalog;
}

} // namespace ostrel
