// Shops, item finds, item lists and item descriptions.

#include <string>
#include <utility>

#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

namespace {

using DozoduzRows::versionParam;

// The bag pocket of a Generation I or II item category (exact, case-sensitive match).
std::string gen1Pocket(std::string_view category)
{
  if (category == "ball")
    return "Poké Balls";
  if (category == "tm" || category == "hm")
    return "TMs & HMs";
  if (category == "key" || category == "badge")
    return "Key Items";
  return "Items";
}

// The bag pocket of a Generation IV or V item category (exact, case-sensitive match).
std::string gen4Pocket(std::string_view category)
{
  if (category == "medicine")
    return "Medicine";
  if (category == "berry")
    return "Berries";
  if (category == "mail")
    return "Mail";
  if (category == "battle")
    return "Battle Items";
  return gen1Pocket(category);
}

// A description column: nothing when there is no row, the column is NULL or the text is empty.
std::optional<std::string> description(const std::vector<SQLiteRow>& rows)
{
  if (rows.empty())
    return std::nullopt;
  auto text = rows.front().optionalText("description");
  if (!text || text->empty())
    return std::nullopt;
  return text;
}

} // namespace

std::vector<MartEntry> DozoduzSQLiteStore::martsSelling(GameVersion version, std::int64_t itemID) const
{
  const int gen = generation(version);
  std::string_view sql;
  switch (gen) {
  case 1:
    sql = DozoduzQueries::gen1MartsSelling;
    break;
  case 2:
    sql = DozoduzQueries::gen2MartsSelling;
    break;
  case 4:
    sql = DozoduzQueries::gen4MartsSelling;
    break;
  case 5:
    sql = DozoduzQueries::gen5MartsSelling;
    break;
  default:
    sql = DozoduzQueries::gen3MartsSelling;
    break;
  }

  std::vector<MartEntry> result;
  for (const auto& row : query(sql, {versionParam(version), itemID})) {
    // Only the Generation III shops name their place by ID.
    result.push_back(MartEntry{version, row.text("mart_key"), row.text("display_name"),
                               gen == 3 ? row.optionalInteger("location_id") : std::nullopt,
                               row.integer("price")});
  }
  return result;
}

std::vector<ItemFind> DozoduzSQLiteStore::itemFinds(GameVersion version, std::int64_t itemID) const
{
  std::string_view sql;
  switch (generation(version)) {
  case 1:
    sql = DozoduzQueries::gen1ItemFinds;
    break;
  case 2:
    sql = DozoduzQueries::gen2ItemFinds;
    break;
  case 4:
    sql = DozoduzQueries::gen4ItemFinds;
    break;
  case 5:
    sql = DozoduzQueries::gen5ItemFinds;
    break;
  default:
    break;
  }

  std::vector<ItemFind> result;
  if (sql.empty()) {
    for (const auto& row : query(DozoduzQueries::gen3ItemFinds, {versionParam(version), itemID})) {
      result.push_back(ItemFind{row.text("method"), row.text("location_name"),
                                row.optionalInteger("location_id"), row.integer("quantity"),
                                row.text("note")});
    }
    return result;
  }
  // The other generations only tell whether a find is hidden; each is a single item.
  for (const auto& row : query(sql, {versionParam(version), itemID})) {
    const bool hidden = row.optionalInteger("hidden").value_or(0) != 0;
    result.push_back(ItemFind{hidden ? "hidden" : "ground", row.text("location"), std::nullopt, 1, ""});
  }
  return result;
}

std::vector<LocatedItemFind> DozoduzSQLiteStore::itemFindsAtLocation(GameVersion version,
                                                                     std::int64_t locationID) const
{
  std::string_view sql;
  switch (generation(version)) {
  case 1:
    sql = DozoduzQueries::gen1ItemFindsAtLocation;
    break;
  case 2:
    sql = DozoduzQueries::gen2ItemFindsAtLocation;
    break;
  case 4:
    sql = DozoduzQueries::gen4ItemFindsAtLocation;
    break;
  case 5:
    sql = DozoduzQueries::gen5ItemFindsAtLocation;
    break;
  default:
    break;
  }
  std::vector<LocatedItemFind> result;
  if (!sql.empty()) {
    // Each find of the other generations is one item, hidden or lying out.
    for (const auto& row : query(sql, {versionParam(version), locationID})) {
      const bool hidden = row.optionalInteger("hidden").value_or(0) != 0;
      result.push_back(LocatedItemFind{row.integer("item_id"), hidden ? "hidden" : "ground", 1, ""});
    }
    return result;
  }
  for (const auto& row : query(DozoduzQueries::itemFindsAtLocation, {versionParam(version), locationID})) {
    result.push_back(LocatedItemFind{row.integer("item_id"), row.text("method"), row.integer("quantity"),
                                     row.text("note")});
  }
  return result;
}

bool DozoduzSQLiteStore::hasItemFinds(GameVersion version) const
{
  std::string_view sql;
  switch (generation(version)) {
  case 1:
    sql = DozoduzQueries::gen1HasItemFinds;
    break;
  case 2:
    sql = DozoduzQueries::gen2HasItemFinds;
    break;
  case 4:
    sql = DozoduzQueries::gen4HasItemFinds;
    break;
  case 5:
    sql = DozoduzQueries::gen5HasItemFinds;
    break;
  default:
    sql = DozoduzQueries::gen3HasItemFinds;
    break;
  }
  const auto rows = query(sql, {versionParam(version)});
  return !rows.empty() && rows.front().optionalInteger("e") == 1;
}

std::vector<ItemSummary> DozoduzSQLiteStore::searchableItems(GameVersion version) const
{
  const int gen = generation(version);
  std::vector<ItemSummary> result;
  if (gen == 3) {
    // The variant decides which items exist, the version whether a shop sells them.
    const auto family = variant(version).value_or(GameVariant::rubySapphire);
    for (const auto& row : query(DozoduzQueries::gen3SearchableItems,
                                 {versionParam(version), DozoduzRows::variantParam(family)})) {
      result.push_back(ItemSummary{row.integer("id"), row.text("name"), row.integer("price"),
                                   row.integer("is_sold") != 0, row.text("pocket")});
    }
    return result;
  }

  std::string_view sql;
  switch (gen) {
  case 1:
    sql = DozoduzQueries::gen1SearchableItems;
    break;
  case 2:
    sql = DozoduzQueries::gen2SearchableItems;
    break;
  case 4:
    sql = DozoduzQueries::gen4SearchableItems(version);
    break;
  default:
    sql = DozoduzQueries::gen5SearchableItems;
    break;
  }
  const auto pocket = gen <= 2 ? gen1Pocket : gen4Pocket;
  for (const auto& row : query(sql, {versionParam(version)})) {
    result.push_back(ItemSummary{row.integer("id"), row.text("name"), row.integer("price"),
                                 row.integer("is_sold") != 0, pocket(row.text("category"))});
  }
  return result;
}

bool DozoduzSQLiteStore::hasItems(GameVersion version) const
{
  std::vector<SQLiteRow> rows;
  switch (generation(version)) {
  case 1:
    rows = query(DozoduzQueries::gen1HasItems);
    break;
  case 2:
    rows = query(DozoduzQueries::gen2HasItems);
    break;
  case 4:
    rows = query(DozoduzQueries::gen4HasItems);
    break;
  case 5:
    rows = query(DozoduzQueries::gen5HasItems);
    break;
  default:
    rows = query(DozoduzQueries::gen3HasItems,
                 {DozoduzRows::variantParam(variant(version).value_or(GameVariant::rubySapphire))});
    break;
  }
  return !rows.empty() && rows.front().optionalInteger("e") == 1;
}

std::optional<std::string> DozoduzSQLiteStore::gen2ItemDescription(std::int64_t itemID) const
{
  return description(query(DozoduzQueries::gen2ItemDescription, {itemID}));
}

std::optional<std::string> DozoduzSQLiteStore::gen4ItemDescription(std::int64_t itemID,
                                                                   GameVersion version) const
{
  return description(query(DozoduzQueries::gen4ItemDescription, {versionParam(version), itemID, itemID}));
}

std::optional<std::string> DozoduzSQLiteStore::gen5ItemDescription(std::int64_t itemID) const
{
  return description(query(DozoduzQueries::gen5ItemDescription, {itemID}));
}

} // namespace quarn
