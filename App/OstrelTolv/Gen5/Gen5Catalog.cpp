#include "OstrelTolv/Gen5/Gen5Catalog.h"

#include <map>

#include "OstrelTolv/Gen45/ModernCatalogCache.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

bool isBlackWhite2(quarn::GameVersion version)
{
  return version == quarn::GameVersion::black2 || version == quarn::GameVersion::white2;
}

// The store's location ID of every fixed code: the code plus the offset of its range.
const std::map<std::int64_t, std::int64_t>& fixedCodes()
{
  static const std::map<std::int64_t, std::int64_t> codes = [] {
    std::map<std::int64_t, std::int64_t> map;
    const auto add = [&map](std::int64_t first, std::int64_t last, std::int64_t offset) {
      for (std::int64_t code = first; code <= last; ++code)
        map[code] = code + offset;
    };
    for (const auto& [first, last] : std::vector<std::pair<int, int>>{{4, 8},
                                                                      {10, 10},
                                                                      {12, 12},
                                                                      {14, 39},
                                                                      {42, 42},
                                                                      {45, 45},
                                                                      {53, 54},
                                                                      {56, 57},
                                                                      {59, 59},
                                                                      {61, 63},
                                                                      {65, 65},
                                                                      {67, 68},
                                                                      {70, 74}})
      add(first, last, 342);
    for (const auto& [first, last] :
         std::vector<std::pair<int, int>>{{117, 119}, {122, 122}, {124, 133}, {136, 137}})
      add(first, last, 414);
    for (const auto& [first, last] : std::vector<std::pair<int, int>>{{141, 141}, {147, 147}, {149, 152}})
      add(first, last, 413);
    return map;
  }();
  return codes;
}

const std::map<std::int64_t, QString>& locationTable(quarn::GameVersion version)
{
  static modernCatalog::StoreCache<std::map<std::int64_t, QString>> cache;
  return cache.get(version, [version](const quarn::DozoduzStore* store) {
    std::map<std::int64_t, QString> byID; // the first row of an ID wins
    if (store)
      for (const auto& row : store->locations(version))
        byID.emplace(row.locationID, QString::fromStdString(row.name));
    std::map<std::int64_t, QString> table;
    for (const auto& [code, id] : fixedCodes())
      if (const auto it = byID.find(id); it != byID.end())
        table[code] = it->second;
    if (const auto id = Gen5LocationCatalog::storeLocation(isBlackWhite2(version) ? 134 : 40, version))
      if (const auto it = byID.find(*id); it != byID.end())
        table[isBlackWhite2(version) ? 134 : 40] = it->second;
    table[1] = QStringLiteral("Mystery Zone");
    table[2] = QStringLiteral("Faraway Place");
    return table;
  });
}

// A ball's item: 1–16 their own number, 17–24 the items 492–499, 25 item 576.
std::int64_t ballItem(std::int64_t ball)
{
  return ball <= 16 ? ball : (ball <= 24 ? ball + 475 : 576);
}

} // namespace

std::optional<QString> Gen5FormName::label(std::int64_t species, std::int64_t form)
{
  if (species == 201)
    return Gen4FormName::label(species, form);
  if (form == 0)
    return std::nullopt;
  static const modernCatalog::FormTable more{
      {550, {"", "Blue-Striped"}},
      {555, {"", "Zen Mode"}},
      {585, {"", "Summer", "Autumn", "Winter"}},
      {586, {"", "Summer", "Autumn", "Winter"}},
      {641, {"", "Therian Forme"}},
      {642, {"", "Therian Forme"}},
      {645, {"", "Therian Forme"}},
      {646, {"", "White Kyurem", "Black Kyurem"}},
      {647, {"", "Resolute Form"}},
      {648, {"", "Pirouette Forme"}},
  };
  if (auto name = modernCatalog::formName(species, form, more))
    return name;
  return QStringLiteral("Form %1").arg(form);
}

std::optional<std::int64_t> Gen5LocationCatalog::storeLocation(std::int64_t code, quarn::GameVersion version)
{
  if (const auto it = fixedCodes().find(code); it != fixedCodes().end())
    return it->second;
  if (code == 40 && !isBlackWhite2(version))
    return 382;
  if (code == 134 && isBlackWhite2(version))
    return 548;
  return std::nullopt;
}

QString Gen5LocationCatalog::name(std::int64_t code, quarn::GameVersion version)
{
  return modernCatalog::locationName(code, locationTable(version));
}

std::vector<NumberChoice> Gen5BallCatalog::options(quarn::GameVersion version, bool includeApricorn)
{
  std::vector<std::int64_t> balls;
  for (std::int64_t ball = 1; ball <= 25; ++ball)
    if (includeApricorn || ball <= 16 || ball == 25)
      balls.push_back(ball);
  return modernCatalog::ballChoices(version, balls, &ballItem);
}

QString Gen5BallCatalog::name(std::int64_t ball, quarn::GameVersion version)
{
  if (ball < 1 || ball > 25)
    return QStringLiteral("Ball #%1").arg(ball);
  return Gen4ItemCatalog::name(ballItem(ball), version);
}

const ModernGenerationCatalog& gen5Catalog()
{
  static const FunctionCatalog catalog({.itemOptions = &Gen5ItemCatalog::options,
                                        .itemName = &Gen5ItemCatalog::name,
                                        .moveOptions = &Gen5MoveCatalog::options,
                                        .formLabel = &Gen5FormName::label,
                                        .locationName = &Gen5LocationCatalog::name,
                                        .ballOptions = &Gen5BallCatalog::options,
                                        .ballName = &Gen5BallCatalog::name,
                                        .languages = &Gen5Language::options,
                                        .languageName = &Gen5Language::name});
  return catalog;
}

} // namespace ostrel
