// Species entries of every generation and the Generation III internal index.

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "QuarnKit/Dozoduz/DozoduzDecoding.h"
#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

namespace {

using DozoduzRows::textOr;
using DozoduzRows::textView;
using DozoduzRows::versionParam;

std::int64_t statTotal(const BaseStats& s)
{
  return s.hp + s.attack + s.defense + s.speed + s.specialAttack + s.specialDefense;
}

// Egg groups of Generations II, IV and V: each decodable name once, in column order.
std::vector<std::int64_t> eggGroupsFromNames(const SQLiteRow& row)
{
  std::vector<std::int64_t> groups;
  for (const char* column : {"egg_group1", "egg_group2"}) {
    const auto number = DozoduzDecoding::gen2EggGroupID(row.text(column));
    if (number && std::find(groups.begin(), groups.end(), *number) == groups.end())
      groups.push_back(*number);
  }
  return groups;
}

// Pokédex text of Generations I, II, IV and V: present only with a non-empty flavor_text.
std::optional<SpeciesFlavor> flavorFromRow(const SQLiteRow& row)
{
  const auto text = row.optionalText("flavor_text");
  if (!text || text->empty())
    return std::nullopt;
  return SpeciesFlavor{*text, row.integer("height_dm"), row.integer("weight_hg"), row.text("category")};
}

// Abilities of Generations IV and V: each resolved, non-zero ID once, in column order.
std::vector<std::int64_t> abilitiesFromRow(const SQLiteRow& row)
{
  std::vector<std::int64_t> abilities;
  for (const char* column : {"ability1_id", "ability2_id"}) {
    const auto id = row.optionalInteger(column);
    if (id && *id != 0 && std::find(abilities.begin(), abilities.end(), *id) == abilities.end())
      abilities.push_back(*id);
  }
  return abilities;
}

// The fields Generations I, II, IV and V fill alike.
DozoduzEntry listedEntry(GameVersion version, std::int64_t speciesKey, std::int64_t internalID,
                         const SQLiteRow& row)
{
  DozoduzEntry entry;
  entry.version = version;
  entry.speciesKey = speciesKey;
  entry.formKey = "base";
  entry.internalID = internalID;
  entry.nationalDex = speciesKey;
  entry.name = row.text("name");
  entry.types = DozoduzDecoding::gen1Types(textView(row, "type1"), textView(row, "type2"));
  entry.catchRate = row.integer("catch_rate");
  entry.baseExp = row.integer("base_exp");
  entry.growthRate = row.integer("growth_rate");
  entry.flavor = flavorFromRow(row);
  return entry;
}

// Split-Special stats, breeding and the two held items of Generations II, IV and V.
void fillSplitSpecialFields(DozoduzEntry& entry, const SQLiteRow& row)
{
  entry.baseStats = BaseStats{row.integer("hp"),  row.integer("atk"),    row.integer("def"),
                              row.integer("spd"), row.integer("sp_atk"), row.integer("sp_def")};
  entry.bst = statTotal(entry.baseStats);
  entry.genderRatio = row.integer("gender_ratio");
  entry.eggCycles = row.integer("egg_cycles");
  entry.eggGroups = eggGroupsFromNames(row);
  entry.heldCommonItem = row.optionalInteger("held1_id");
  entry.heldRareItem = row.optionalInteger("held2_id");
}

// The fields Generations IV and V fill alike.
DozoduzEntry modernEntry(GameVersion version, std::int64_t speciesKey, const SQLiteRow& row)
{
  auto entry = listedEntry(version, speciesKey, speciesKey, row);
  fillSplitSpecialFields(entry, row);
  entry.regionalDexNum = row.optionalInteger("regional_num");
  entry.abilityIDs = abilitiesFromRow(row);
  entry.evYield = BaseStats{row.integer("ev_hp"),  row.integer("ev_atk"),    row.integer("ev_def"),
                            row.integer("ev_spd"), row.integer("ev_sp_atk"), row.integer("ev_sp_def")};
  entry.baseFriendship = row.integer("base_friendship");
  return entry;
}

std::optional<std::int64_t> nonZero(std::optional<std::int64_t> value)
{
  return value && *value != 0 ? value : std::nullopt;
}

} // namespace

std::optional<DozoduzEntry> DozoduzSQLiteStore::entry(GameVersion version, std::int64_t speciesKey,
                                                      std::string_view formKey) const
{
  switch (generation(version)) {
  case 1:
    return gen1Entry(version, speciesKey);
  case 2:
    return gen2Entry(version, speciesKey, formKey);
  case 4:
    return gen4Entry(version, speciesKey);
  case 5:
    return gen5Entry(version, speciesKey);
  default:
    return gen3Entry(version, speciesKey, formKey);
  }
}

std::optional<DozoduzEntry> DozoduzSQLiteStore::gen3Entry(GameVersion version, std::int64_t speciesKey,
                                                          std::string_view formKey) const
{
  const auto rows = query(DozoduzQueries::gen3Entry, {versionParam(version), SQLiteParam::integer(speciesKey),
                                                      SQLiteParam::text(std::string(formKey))});
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();

  DozoduzEntry entry;
  entry.version = version;
  entry.speciesKey = row.integer("species_key");
  entry.formKey = textOr(row, "form_key", "base");
  entry.internalID = row.integer("internal_id");
  entry.nationalDex = row.integer("national_dex");
  entry.regionalDexNum = row.optionalInteger("regional_dex_num");
  entry.name = row.text("name");
  entry.types = DozoduzDecoding::gen3Types(row.integer("type1"), row.integer("type2"));
  entry.baseStats =
      BaseStats{row.integer("resolved_hp"),  row.integer("resolved_atk"), row.integer("resolved_def"),
                row.integer("resolved_spe"), row.integer("resolved_spa"), row.integer("resolved_spd")};
  entry.bst = statTotal(entry.baseStats);
  entry.abilityIDs = {row.integer("ability1")};
  if (const auto second = nonZero(row.optionalInteger("ability2")))
    entry.abilityIDs.push_back(*second);
  entry.genderRatio = row.integer("gender_ratio");
  entry.catchRate = row.integer("catch_rate");
  entry.baseExp = row.integer("base_exp");
  entry.growthRate = row.integer("growth_rate");
  entry.evYield = BaseStats{row.integer("ev_hp"),  row.integer("ev_atk"), row.integer("ev_def"),
                            row.integer("ev_spe"), row.integer("ev_spa"), row.integer("ev_spd")};
  entry.eggCycles = row.integer("egg_cycles");
  entry.eggGroups = {row.integer("egg_group1")};
  if (const auto second = row.integer("egg_group2"); second != entry.eggGroups.front())
    entry.eggGroups.push_back(second);
  entry.baseFriendship = row.integer("base_friendship");
  entry.heldCommonItem = nonZero(row.optionalInteger("held_common_item"));
  entry.heldRareItem = nonZero(row.optionalInteger("held_rare_item"));
  entry.flavor = flavor(version, speciesKey, formKey);
  return entry;
}

std::optional<SpeciesFlavor> DozoduzSQLiteStore::flavor(GameVersion version, std::int64_t speciesKey,
                                                        std::string_view formKey) const
{
  const auto rows =
      query(DozoduzQueries::gen3Flavor, {versionParam(version), SQLiteParam::integer(speciesKey),
                                         SQLiteParam::text(std::string(formKey))});
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();
  return SpeciesFlavor{row.text("text"), row.integer("height_dm"), row.integer("weight_hg"),
                       row.text("category")};
}

std::optional<std::int64_t> DozoduzSQLiteStore::internalID(GameVersion version, std::int64_t speciesKey,
                                                           std::string_view formKey) const
{
  const auto rows =
      query(DozoduzQueries::gen3InternalID, {versionParam(version), SQLiteParam::integer(speciesKey),
                                             SQLiteParam::text(std::string(formKey))});
  if (rows.empty())
    return std::nullopt;
  return rows.front().integer("internal_id");
}

std::optional<DozoduzEntry> DozoduzSQLiteStore::gen1Entry(GameVersion version, std::int64_t speciesKey) const
{
  const auto rows =
      query(DozoduzQueries::gen1Entry, {versionParam(version), SQLiteParam::integer(speciesKey)});
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();

  auto entry = listedEntry(version, speciesKey, 0, row);
  entry.regionalDexNum = speciesKey;
  const auto special = row.integer("special");
  entry.baseStats = BaseStats{
      row.integer("hp"), row.integer("atk"), row.integer("def"), row.integer("spd"), special, special};
  // One Special stat: counted once in the total.
  entry.bst =
      entry.baseStats.hp + entry.baseStats.attack + entry.baseStats.defense + entry.baseStats.speed + special;
  entry.genderRatio = 255;
  entry.eggGroups = {15};
  return entry;
}

std::optional<DozoduzEntry> DozoduzSQLiteStore::gen2Entry(GameVersion version, std::int64_t speciesKey,
                                                          std::string_view formKey) const
{
  const auto rows =
      query(DozoduzQueries::gen2Entry, {versionParam(version), SQLiteParam::integer(speciesKey)});
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();

  auto entry = listedEntry(version, speciesKey, 0, row);
  // Unown's letters share one species row; the entry keeps the letter asked for and names it.
  if (speciesKey == 201 && formKey != "base") {
    entry.formKey = std::string(formKey);
    std::string letters(formKey);
    for (auto& c : letters)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    entry.name = "Unown " + letters;
  }
  entry.regionalDexNum = row.optionalInteger("regional_dex_num");
  fillSplitSpecialFields(entry, row);
  entry.baseFriendship = 70;
  return entry;
}

std::optional<DozoduzEntry> DozoduzSQLiteStore::gen4Entry(GameVersion version, std::int64_t speciesKey) const
{
  const auto v = versionParam(version);
  const auto rows = query(DozoduzQueries::gen4Entry, {v, v, v, SQLiteParam::integer(speciesKey)});
  if (rows.empty())
    return std::nullopt;
  return modernEntry(version, speciesKey, rows.front());
}

std::optional<DozoduzEntry> DozoduzSQLiteStore::gen5Entry(GameVersion version, std::int64_t speciesKey) const
{
  const auto v = versionParam(version);
  const auto rows = query(DozoduzQueries::gen5Entry, {v, v, v, v, SQLiteParam::integer(speciesKey)});
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();
  auto entry = modernEntry(version, speciesKey, row);
  entry.hiddenAbilityID = nonZero(row.optionalInteger("hidden_ability_id"));
  entry.heldGuaranteedItem = row.optionalInteger("held0_id");
  entry.heldVeryRareItem = row.optionalInteger("held3_id");
  return entry;
}

} // namespace quarn
