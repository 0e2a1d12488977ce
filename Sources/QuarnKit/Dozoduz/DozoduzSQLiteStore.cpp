#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

#include <set>
#include <utility>

#include "QuarnKit/Dozoduz/DozoduzDecoding.h"
#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/GameData/SharedGameDataDatabase.h"

namespace quarn {

namespace {

using DozoduzRows::textOr;
using DozoduzRows::textView;
using DozoduzRows::versionParam;

std::vector<MoveType> typesFromTexts(const SQLiteRow& row)
{
  return DozoduzDecoding::gen1Types(textView(row, "type1"), textView(row, "type2"));
}

// The species list of Generation IV or V: one row per species, the regional number from the Pokédex the
// version's dex_kind names.
std::vector<TolvListItem> nationalList(const std::vector<SQLiteRow>& rows)
{
  std::vector<TolvListItem> items;
  items.reserve(rows.size());
  for (const auto& row : rows) {
    const auto key = row.integer("species_key");
    items.push_back(TolvListItem{key, "base", 0, key, row.optionalInteger("regional_num"), row.text("name"),
                                 typesFromTexts(row), 0});
  }
  return items;
}

} // namespace

DozoduzSQLiteStore::DozoduzSQLiteStore() : DozoduzSQLiteStore(SharedGameDataDatabase::shared()) {}

DozoduzSQLiteStore::DozoduzSQLiteStore(const std::filesystem::path& path, SQLiteDatabase::Access access)
    : DozoduzSQLiteStore(std::make_shared<SQLiteDatabase>(path.string(), access))
{
}

DozoduzSQLiteStore::DozoduzSQLiteStore(std::shared_ptr<SQLiteDatabase> db) : db_(std::move(db))
{
  StoreError::checkSchemaVersion(*db_);
}

std::vector<GameVersion> DozoduzSQLiteStore::versions() const
{
  std::set<GameVersion> seen;
  for (const auto& row : query(DozoduzQueries::versions)) {
    if (const auto version = gameVersionFromRawValue(row.text("version")))
      seen.insert(*version);
  }
  std::vector<GameVersion> result;
  for (const auto version : allGameVersions) {
    if (seen.contains(version))
      result.push_back(version);
  }
  return result;
}

std::vector<TolvListItem> DozoduzSQLiteStore::speciesList(GameVersion version) const
{
  std::vector<TolvListItem> items;
  switch (generation(version)) {
  case 1: {
    for (const auto& row : query(DozoduzQueries::gen1SpeciesList)) {
      const auto key = row.integer("species_key");
      items.push_back(TolvListItem{key, "base", 0, key, key, row.text("name"), typesFromTexts(row), 0});
    }
    return items;
  }
  case 2: {
    std::vector<std::pair<std::string, std::string>> unownForms;
    for (const auto& row : query(DozoduzQueries::gen2ListedForms, {SQLiteParam::integer(201)})) {
      unownForms.emplace_back(textOr(row, "form_key", "base"), row.text("name"));
    }
    for (const auto& row : query(DozoduzQueries::gen2SpeciesList)) {
      const auto key = row.integer("species_key");
      const auto regional = row.optionalInteger("regional_dex_num");
      auto types = typesFromTexts(row);
      if (key == 201 && !unownForms.empty()) {
        for (const auto& [formKey, formName] : unownForms)
          items.push_back(TolvListItem{key, formKey, 0, key, regional, formName, types, 0});
      } else {
        items.push_back(TolvListItem{key, "base", 0, key, regional, row.text("name"), std::move(types), 0});
      }
    }
    return items;
  }
  case 4:
    return nationalList(query(DozoduzQueries::gen4SpeciesList, {versionParam(version)}));
  case 5:
    return nationalList(query(DozoduzQueries::gen5SpeciesList, {versionParam(version)}));
  default:
    break;
  }

  for (const auto& row : query(DozoduzQueries::gen3SpeciesList, {versionParam(version)})) {
    items.push_back(TolvListItem{
        row.integer("species_key"), textOr(row, "form_key", "base"), row.integer("internal_id"),
        row.integer("national_dex"), row.optionalInteger("regional_dex_num"), row.text("name"),
        DozoduzDecoding::gen3Types(row.integer("type1"), row.integer("type2")), row.integer("body_color")});
  }
  return items;
}

} // namespace quarn
