#include "QuarnKit/GameData/SQLiteGameDataStore.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

#include "QuarnKit/Core/LibraryResources.h"
#include "QuarnKit/GameData/GameDataQueries.h"
#include "QuarnKit/GameData/SharedGameDataDatabase.h"

namespace quarn {

namespace Q = GameDataQueries;

namespace {

SQLiteParam text(std::string_view value)
{
  return SQLiteParam::text(std::string(value));
}
SQLiteParam text(GameVariant variant)
{
  return text(rawValue(variant));
}
SQLiteParam text(GameVersion version)
{
  return text(rawValue(version));
}

std::optional<SQLiteRow> firstRow(std::vector<SQLiteRow> rows)
{
  if (rows.empty())
    return std::nullopt;
  return std::move(rows.front());
}

SpeciesInfo readSpecies(const SQLiteRow& row)
{
  SpeciesInfo info;
  info.internalID = row.integer("internal_id");
  info.nationalDex = row.integer("national_dex");
  info.name = row.text("name");
  info.baseStats = {row.integer("hp"),    row.integer("attack"),    row.integer("defense"),
                    row.integer("speed"), row.integer("sp_attack"), row.integer("sp_defense")};
  info.evYield = {row.integer("ev_hp"),  row.integer("ev_atk"), row.integer("ev_def"),
                  row.integer("ev_spe"), row.integer("ev_spa"), row.integer("ev_spd")};
  const auto type1 = row.integer("type1");
  const auto type2 = row.integer("type2");
  info.types.push_back(moveTypeFromGen3Number(type1));
  if (type2 != type1)
    info.types.push_back(moveTypeFromGen3Number(type2));
  info.abilityIDs.push_back(row.integer("ability1"));
  if (const auto ability2 = row.integer("ability2"); ability2 != 0)
    info.abilityIDs.push_back(ability2);
  info.genderRatio = row.integer("gender_ratio");
  const auto egg1 = row.integer("egg_group1");
  const auto egg2 = row.integer("egg_group2");
  info.eggGroups.push_back(egg1);
  if (egg2 != egg1)
    info.eggGroups.push_back(egg2);
  return info;
}

MoveInfo readGen3Move(const SQLiteRow& row)
{
  MoveInfo info;
  info.id = row.integer("id");
  info.name = row.text("name");
  info.type = moveTypeFromGen3Number(row.integer("type"));
  info.power = row.integer("power");
  info.pp = row.integer("pp");
  info.accuracy = row.integer("accuracy");
  info.effect = row.text("description");
  info.effectID = row.integer("effect");
  info.priority = row.integer("priority");
  info.secondaryChance = row.integer("secondary_chance");
  info.targetRaw = row.integer("target");
  info.flagsRaw = row.integer("flags");
  return info;
}

// A Generation IV or V row as a MoveInfo without its id and name; nothing when the type text is unknown.
std::optional<MoveInfo> readLaterGenerationMove(const SQLiteRow& row, const std::string& accuracyColumn)
{
  const auto type = moveTypeFromRawValue(row.text("type"));
  if (!type)
    return std::nullopt;
  MoveInfo info;
  info.type = *type;
  info.power = row.integer("power");
  info.pp = row.integer("pp");
  info.accuracy = row.integer(accuracyColumn);
  info.effect = row.text("effect");
  info.effectID = 0;
  info.priority = row.integer("priority");
  info.secondaryChance = row.integer("secondary_chance");
  info.targetRaw = row.integer("target");
  info.flagsRaw = row.integer("flags");
  info.damageClassOverride = damageClassFromRawValue(row.text("damage_class"));
  return info;
}

std::uint8_t clampByte(std::int64_t value)
{
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

std::vector<std::int64_t> integers(const std::vector<SQLiteRow>& rows, const std::string& column)
{
  std::vector<std::int64_t> values;
  values.reserve(rows.size());
  for (const auto& row : rows)
    values.push_back(row.integer(column));
  return values;
}

std::set<std::int64_t> integerSet(const std::vector<SQLiteRow>& rows, const std::string& column)
{
  std::set<std::int64_t> values;
  for (const auto& row : rows)
    values.insert(row.integer(column));
  return values;
}

std::vector<CompetitiveSet> readOtherGenerationSets(const std::vector<SQLiteRow>& rows)
{
  std::vector<CompetitiveSet> sets;
  sets.reserve(rows.size());
  for (const auto& row : rows) {
    CompetitiveSet set;
    set.speciesInternalID = row.integer("species_key");
    set.order = row.integer("ord");
    set.name = row.text("name");
    set.format = row.text("format");
    set.moves = {row.integer("move1"), row.integer("move2"), row.integer("move3"), row.integer("move4")};
    set.item = row.integer("item");
    set.abilitySlot = row.integer("ability_slot");
    set.nature = row.integer("nature");
    set.evs = {clampByte(row.integer("ev_hp")),  clampByte(row.integer("ev_atk")),
               clampByte(row.integer("ev_def")), clampByte(row.integer("ev_spe")),
               clampByte(row.integer("ev_spa")), clampByte(row.integer("ev_spd"))};
    // Individual values the row leaves out are 15.
    const auto iv = [&row](const std::string& column) {
      return clampByte(row.optionalInteger(column).value_or(15));
    };
    set.ivs = {iv("iv_hp"), iv("iv_atk"), iv("iv_def"), iv("iv_spe"), iv("iv_spa"), iv("iv_spd")};
    set.note = row.text("note");
    sets.push_back(std::move(set));
  }
  return sets;
}

std::optional<std::int64_t> nationalDex(const SQLiteDatabase& db, std::string_view sql,
                                        std::int64_t internalIndex)
{
  const auto row = firstRow(db.query(sql, {internalIndex}));
  if (!row)
    return std::nullopt;
  return row->integer("species_key");
}

std::optional<GenerationMoveStats> generationMove(const SQLiteDatabase& db, std::string_view sql,
                                                  std::int64_t id)
{
  const auto row = firstRow(db.query(sql, {id}));
  if (!row)
    return std::nullopt;
  const auto type = moveTypeFromRawValue(row->text("type"));
  if (!type)
    return std::nullopt;
  return GenerationMoveStats{*type, row->integer("power"), row->integer("accuracy"), row->integer("pp")};
}

std::optional<GenerationMoveEffect> generationMoveEffect(const SQLiteDatabase& db, std::string_view sql,
                                                         std::int64_t id)
{
  const auto row = firstRow(db.query(sql, {id}));
  if (!row)
    return std::nullopt;
  return GenerationMoveEffect{row->text("description"), row->integer("secondary_chance")};
}

// Text of a column, nothing when absent or empty.
std::optional<std::string> nonEmptyText(const std::optional<SQLiteRow>& row, const std::string& column)
{
  if (!row)
    return std::nullopt;
  auto value = row->optionalText(column);
  if (!value || value->empty())
    return std::nullopt;
  return value;
}

} // namespace

// Creation

std::optional<std::filesystem::path> SQLiteGameDataStore::bundledDatabaseURL()
{
  return LibraryResources::locate("gamedata.sqlite");
}

SQLiteGameDataStore::SQLiteGameDataStore() : SQLiteGameDataStore(SharedGameDataDatabase::shared()) {}

SQLiteGameDataStore::SQLiteGameDataStore(const std::filesystem::path& path, SQLiteDatabase::Access access)
    : SQLiteGameDataStore(std::make_shared<SQLiteDatabase>(path.string(), access))
{
}

SQLiteGameDataStore::SQLiteGameDataStore(std::shared_ptr<SQLiteDatabase> db) : db_(std::move(db))
{
  StoreError::checkSchemaVersion(*db_);
}

// Species, moves and names

std::optional<SpeciesInfo> SQLiteGameDataStore::species(std::int64_t internalID) const
{
  {
    std::scoped_lock guard(speciesCacheLock_);
    if (auto it = speciesCache_.find(internalID); it != speciesCache_.end())
      return it->second;
  }
  const auto row = firstRow(db_->query(Q::speciesByID, {internalID}));
  if (!row)
    return std::nullopt;
  auto info = readSpecies(*row);
  std::scoped_lock guard(speciesCacheLock_);
  speciesCache_[internalID] = info;
  return info;
}

std::optional<SpeciesInfo> SQLiteGameDataStore::species(std::int64_t internalID, GameVersion version) const
{
  auto info = species(internalID);
  if (!info)
    return std::nullopt;
  if (const auto row = firstRow(db_->query(Q::speciesStatOverride, {text(version), internalID}))) {
    info->baseStats = {row->integer("hp"),  row->integer("atk"), row->integer("def"),
                       row->integer("spe"), row->integer("spa"), row->integer("spd")};
  }
  return info;
}

std::vector<SpeciesInfo> SQLiteGameDataStore::allSpecies(GameVariant) const
{
  std::vector<SpeciesInfo> result;
  const auto rows = db_->query(Q::allSpecies);
  result.reserve(rows.size());
  for (const auto& row : rows)
    result.push_back(readSpecies(row));
  // The same rows species(_:) and growthRate(_:) would read one by one.
  std::scoped_lock guard(speciesCacheLock_);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    speciesCache_.try_emplace(result[i].internalID, result[i]);
    growthRateCache_.try_emplace(result[i].internalID, rows[i].integer("growth_rate"));
  }
  return result;
}

std::optional<MoveInfo> SQLiteGameDataStore::move(std::int64_t id) const
{
  {
    std::scoped_lock guard(moveCacheLock_);
    if (auto it = moveCache_.find(id); it != moveCache_.end())
      return it->second;
  }
  const auto row = firstRow(db_->query(Q::moveByID, {id}));
  if (!row)
    return std::nullopt;
  MoveInfo info = readGen3Move(*row);
  std::scoped_lock guard(moveCacheLock_);
  moveCache_.emplace(id, info);
  return info;
}

std::vector<MoveInfo> SQLiteGameDataStore::allMoves() const
{
  std::vector<MoveInfo> result;
  for (const auto& row : db_->query(Q::allMoves))
    result.push_back(readGen3Move(row));
  return result;
}

std::optional<ContestMoveInfo> SQLiteGameDataStore::contestMove(std::int64_t moveID) const
{
  const auto row = firstRow(db_->query(Q::contestMove, {moveID}));
  if (!row)
    return std::nullopt;
  return ContestMoveInfo{row->integer("move_id"), row->integer("category"), row->integer("appeal"),
                         row->integer("jam")};
}

std::optional<ContestMoveInfo> SQLiteGameDataStore::gen4ContestMove(std::int64_t moveID) const
{
  const auto row = firstRow(db_->query(Q::gen4ContestMove, {moveID}));
  if (!row)
    return std::nullopt;
  static constexpr std::array<std::string_view, 5> kCategories = {"cool", "beauty", "cute", "smart", "tough"};
  const auto categoryText = row->text("category");
  std::int64_t category = 0;
  for (std::size_t i = 0; i < kCategories.size(); ++i) {
    if (kCategories[i] == categoryText)
      category = static_cast<std::int64_t>(i);
  }
  return ContestMoveInfo{moveID, category, row->integer("appeal"), 0};
}

std::optional<BerryInfo> SQLiteGameDataStore::berry(std::int64_t itemID) const
{
  const auto row = firstRow(db_->query(Q::berry, {itemID}));
  if (!row)
    return std::nullopt;
  return BerryInfo{row->integer("item_id"),   row->integer("firmness"),  row->integer("size"),
                   row->integer("min_yield"), row->integer("max_yield"), row->integer("spicy"),
                   row->integer("dry"),       row->integer("sweet"),     row->integer("bitter"),
                   row->integer("sour"),      row->integer("smoothness")};
}

std::optional<NatureFlavor> SQLiteGameDataStore::natureFlavor(std::int64_t natureID) const
{
  const auto row = firstRow(db_->query(Q::natureFlavor, {natureID}));
  if (!row)
    return std::nullopt;
  return NatureFlavor{row->integer("nature_id"), row->integer("spicy"),  row->integer("dry"),
                      row->integer("sweet"),     row->integer("bitter"), row->integer("sour")};
}

std::int64_t SQLiteGameDataStore::growthRate(std::int64_t speciesInternalID) const
{
  {
    std::scoped_lock guard(speciesCacheLock_);
    if (auto it = growthRateCache_.find(speciesInternalID); it != growthRateCache_.end())
      return it->second;
  }
  const auto row = firstRow(db_->query(Q::growthRate, {speciesInternalID}));
  if (!row)
    return 0;
  const std::int64_t rate = row->integer("growth_rate");
  std::scoped_lock guard(speciesCacheLock_);
  growthRateCache_.emplace(speciesInternalID, rate);
  return rate;
}

std::optional<std::string> SQLiteGameDataStore::abilityName(std::int64_t id) const
{
  const auto row = firstRow(db_->query(Q::abilityName, {id}));
  if (!row)
    return std::nullopt;
  return row->optionalText("name");
}

std::optional<std::string> SQLiteGameDataStore::abilityDescription(std::int64_t id) const
{
  return nonEmptyText(firstRow(db_->query(Q::abilityDescription, {id})), "description");
}

std::optional<std::string> SQLiteGameDataStore::itemName(std::int64_t id) const
{
  const auto row = firstRow(db_->query(Q::itemName, {id}));
  if (!row)
    return std::nullopt;
  auto name = row->optionalText("name");
  if (!name || name->starts_with('?'))
    return std::nullopt;
  return name;
}

std::optional<std::string> SQLiteGameDataStore::itemDescription(std::int64_t id) const
{
  return nonEmptyText(firstRow(db_->query(Q::itemDescription, {id})), "description");
}

std::vector<std::int64_t> SQLiteGameDataStore::availableItemIDs(GameVariant variant) const
{
  return integers(db_->query(Q::availableItemIDs, {text(variant)}), "item_id");
}

std::optional<std::string> SQLiteGameDataStore::ballName(std::int64_t itemID) const
{
  return itemName(itemID);
}

// Learnsets, evolutions and species sources

namespace {
std::vector<LevelUpMove> readLevelUpMoves(const std::vector<SQLiteRow>& rows)
{
  std::vector<LevelUpMove> moves;
  moves.reserve(rows.size());
  for (const auto& row : rows)
    moves.push_back({row.integer("level"), row.integer("move_id")});
  return moves;
}
} // namespace

std::vector<LevelUpMove> SQLiteGameDataStore::levelUpMoves(std::int64_t speciesInternalID,
                                                           GameVariant variant) const
{
  return readLevelUpMoves(db_->query(Q::levelUpMoves, {text(variant), speciesInternalID}));
}

std::vector<LevelUpMove> SQLiteGameDataStore::levelUpMoves(std::int64_t speciesInternalID,
                                                           GameVersion version) const
{
  return readLevelUpMoves(db_->query(Q::versionLevelUpMoves, {text(version), speciesInternalID}));
}

std::vector<std::int64_t> SQLiteGameDataStore::machineMoves(std::int64_t speciesInternalID,
                                                            GameVariant variant) const
{
  return integers(db_->query(Q::machineMoves, {text(variant), speciesInternalID}), "move_id");
}

std::vector<std::int64_t> SQLiteGameDataStore::tutorMoves(std::int64_t speciesInternalID,
                                                          GameVariant variant) const
{
  return integers(db_->query(Q::tutorMoves, {text(variant), speciesInternalID}), "move_id");
}

std::vector<std::int64_t> SQLiteGameDataStore::specialMoves(std::int64_t speciesInternalID,
                                                            GameVariant variant) const
{
  return integers(db_->query(Q::specialMovesByVariant, {text(variant), speciesInternalID}), "move_id");
}

std::vector<std::int64_t> SQLiteGameDataStore::specialMoves(std::int64_t speciesInternalID,
                                                            GameVersion version) const
{
  return integers(db_->query(Q::specialMovesByVersion, {text(version), speciesInternalID}), "move_id");
}

std::vector<std::int64_t> SQLiteGameDataStore::eggMoves(std::int64_t speciesInternalID) const
{
  return integers(db_->query(Q::eggMoves, {speciesInternalID}), "move_id");
}

namespace {
// (species, move) pairs, row after row.
SpeciesMoveTable speciesMoveTable(const std::vector<std::int64_t>& pairs)
{
  SpeciesMoveTable table;
  for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
    table[pairs[i]].push_back(pairs[i + 1]);
  return table;
}

std::set<std::int64_t> integerSet(const std::vector<std::int64_t>& values)
{
  return {values.begin(), values.end()};
}

// machineMoves of every species: each compatible bit joined with the moves on that bit.
SpeciesMoveTable machineMoveTable(const SQLiteDatabase& db, GameVariant variant)
{
  std::map<std::int64_t, std::vector<std::int64_t>> movesByBit;
  const auto bits = db.integerQuery(Q::allMachineMoveBits, {text(variant)});
  for (std::size_t i = 0; i + 1 < bits.size(); i += 2)
    movesByBit[bits[i]].push_back(bits[i + 1]);
  SpeciesMoveTable table;
  const auto compat = db.integerQuery(Q::allMachineCompat, {text(variant)});
  for (std::size_t i = 0; i + 1 < compat.size(); i += 2)
    if (const auto it = movesByBit.find(compat[i + 1]); it != movesByBit.end())
      table[compat[i]].insert(table[compat[i]].end(), it->second.begin(), it->second.end());
  return table;
}

// tutorMoves of every species: the compatible moves the family's tutors teach.
SpeciesMoveTable tutorMoveTable(const SQLiteDatabase& db, GameVariant variant)
{
  const std::set<std::int64_t> taught = integerSet(db.integerQuery(Q::allTutorMoves, {text(variant)}));
  SpeciesMoveTable table;
  const auto compat = db.integerQuery(Q::allTutorCompat, {text(variant)});
  for (std::size_t i = 0; i + 1 < compat.size(); i += 2)
    if (taught.contains(compat[i + 1]))
      table[compat[i]].push_back(compat[i + 1]);
  return table;
}
} // namespace

std::optional<LearnsetTables> SQLiteGameDataStore::learnsetTables(GameVersion version) const
{
  LearnsetTables tables;
  tables.levelUp = speciesMoveTable(db_->integerQuery(Q::allVersionLevelUpMoves, {text(version)}));
  if (const auto family = variant(version); family && generation(version) == 3) {
    tables.machine = machineMoveTable(*db_, *family);
    tables.tutor = tutorMoveTable(*db_, *family);
  }
  tables.special = speciesMoveTable(db_->integerQuery(Q::allSpecialMovesByVersion, {text(version)}));
  tables.egg = speciesMoveTable(db_->integerQuery(Q::allEggMoves));
  tables.moveIDs = integerSet(db_->integerQuery(Q::allMoveIDs));
  return tables;
}

std::optional<LearnsetTables> SQLiteGameDataStore::learnsetTables(GameVariant variant) const
{
  LearnsetTables tables;
  tables.levelUp = speciesMoveTable(db_->integerQuery(Q::allLevelUpMoves, {text(variant)}));
  tables.machine = machineMoveTable(*db_, variant);
  tables.tutor = tutorMoveTable(*db_, variant);
  tables.special = speciesMoveTable(db_->integerQuery(Q::allSpecialMovesByVariant, {text(variant)}));
  tables.egg = speciesMoveTable(db_->integerQuery(Q::allEggMoves));
  tables.moveIDs = integerSet(db_->integerQuery(Q::allMoveIDs));
  return tables;
}

std::vector<EvolutionInfo> SQLiteGameDataStore::evolutions(std::int64_t speciesInternalID) const
{
  std::vector<EvolutionInfo> result;
  for (const auto& row : db_->query(Q::evolutions, {speciesInternalID}))
    result.push_back({row.integer("method"), row.integer("parameter"), row.integer("target_id")});
  return result;
}

std::vector<EvolutionPair> SQLiteGameDataStore::evolutionEdges() const
{
  std::vector<EvolutionPair> result;
  for (const auto& row : db_->query(Q::evolutionEdges))
    result.push_back({row.integer("species_id"), row.integer("target_id")});
  return result;
}

std::set<std::int64_t> SQLiteGameDataStore::wildSpecies(GameVariant variant) const
{
  return integerSet(db_->query(Q::wildSpecies, {text(variant)}), "species_id");
}

std::set<std::int64_t> SQLiteGameDataStore::staticObtainableSpecies(GameVariant variant) const
{
  return integerSet(db_->query(Q::staticSpecies, {text(variant)}), "species_id");
}

std::set<std::int64_t> SQLiteGameDataStore::regionalDexSpecies(GameVariant variant) const
{
  return integerSet(db_->query(Q::regionalDexSpecies, {text(variant)}), "species_id");
}

std::set<std::int64_t> SQLiteGameDataStore::encounterSpecies(GameVersion version) const
{
  return integerSet(db_->query(Q::encounterSpecies, {text(version)}), "internal_id");
}

std::vector<SpeciesAcquisition> SQLiteGameDataStore::acquisitions(GameVersion version) const
{
  std::vector<SpeciesAcquisition> result;
  for (const auto& row : db_->query(Q::acquisitions, {text(version)})) {
    const auto methodText = row.optionalText("method");
    const auto method = methodText ? acquisitionMethodFromRawValue(*methodText) : std::nullopt;
    if (!method)
      continue;
    result.push_back(SpeciesAcquisition{row.integer("internal_id"), *method, row.optionalInteger("level_min"),
                                        row.optionalInteger("level_max"), row.text("note"),
                                        row.optionalInteger("source_location_id")});
  }
  return result;
}

std::vector<EncounterRange> SQLiteGameDataStore::encounterRanges(GameVersion version) const
{
  std::vector<EncounterRange> result;
  for (const auto& row : db_->query(Q::encounterRanges, {text(version)}))
    result.push_back({row.integer("internal_id"), row.integer("location_id"), row.integer("min_level"),
                      row.optionalInteger("max_level")});
  return result;
}

// Other generations, competitive sets, mechanics profiles and type charts

std::optional<MechanicsProfile> SQLiteGameDataStore::mechanicsProfile(std::int64_t generation) const
{
  const auto row = firstRow(db_->query(Q::mechanicsProfile, {generation}));
  if (!row)
    return std::nullopt;
  MechanicsProfile profile;
  profile.generation = generation;
  profile.statModel = row->text("stat_model") == "combined_special"
                          ? MechanicsProfile::StatModel::combinedSpecial
                          : MechanicsProfile::StatModel::splitSpecial;
  profile.damageClassRule = row->optionalText("damage_class_rule").value_or("by_type");
  profile.typeChartID = row->text("type_chart_id");
  profile.hasAbilities = row->integer("has_abilities") != 0;
  profile.hasNatures = row->integer("has_natures") != 0;
  profile.hasHeldItems = row->integer("has_held_items") != 0;
  profile.hasBreeding = row->integer("has_breeding") != 0;
  profile.hasGenders = row->integer("has_genders") != 0;
  profile.hasShiny = row->integer("has_shiny") != 0;
  profile.hasFriendship = row->integer("has_friendship") != 0;
  profile.tmReusable = row->integer("tm_reusable") != 0;
  profile.hasTimeOfDay = row->integer("has_time_of_day") != 0;
  profile.hasSeasons = row->integer("has_seasons") != 0;
  return profile;
}

std::vector<TypeMatchup> SQLiteGameDataStore::typeChart(std::string_view id) const
{
  std::vector<TypeMatchup> result;
  for (const auto& row : db_->query(Q::typeChart, {text(id)})) {
    const auto attacking = moveTypeFromRawValue(row.text("attacking_type"));
    const auto defending = moveTypeFromRawValue(row.text("defending_type"));
    if (!attacking || !defending)
      continue;
    result.push_back({*attacking, *defending, static_cast<double>(row.integer("multiplier")) / 100.0});
  }
  return result;
}

std::optional<GenerationMoveStats> SQLiteGameDataStore::gen1Move(std::int64_t id) const
{
  return generationMove(*db_, Q::gen1Move, id);
}

std::optional<GenerationMoveStats> SQLiteGameDataStore::gen2Move(std::int64_t id) const
{
  return generationMove(*db_, Q::gen2Move, id);
}

std::optional<GenerationMoveEffect> SQLiteGameDataStore::gen1MoveEffect(std::int64_t id) const
{
  return generationMoveEffect(*db_, Q::gen1MoveEffect, id);
}

std::optional<GenerationMoveEffect> SQLiteGameDataStore::gen2MoveEffect(std::int64_t id) const
{
  return generationMoveEffect(*db_, Q::gen2MoveEffect, id);
}

std::optional<MoveInfo> SQLiteGameDataStore::namedLaterGenerationMove(const std::optional<SQLiteRow>& row,
                                                                      std::int64_t id,
                                                                      const std::string& accuracyColumn) const
{
  if (!row)
    return std::nullopt;
  auto info = readLaterGenerationMove(*row, accuracyColumn);
  if (!info)
    return std::nullopt;
  info->id = id;
  info->name = row->text("name");
  if (info->name.empty()) {
    if (const auto gen3 = move(id))
      info->name = gen3->name;
  }
  return info;
}

std::optional<MoveInfo> SQLiteGameDataStore::gen4MoveForVersionText(std::int64_t id,
                                                                    const std::string& version) const
{
  const auto row = firstRow(db_->query(Q::gen4MoveForVersion, {SQLiteParam::text(version), id}));
  return namedLaterGenerationMove(row, id, "eff_accuracy");
}

std::optional<MoveInfo> SQLiteGameDataStore::gen4Move(std::int64_t id) const
{
  return gen4MoveForVersionText(id, "");
}

std::optional<MoveInfo> SQLiteGameDataStore::gen4Move(std::int64_t id, GameVersion version) const
{
  return gen4MoveForVersionText(id, std::string(rawValue(version)));
}

std::vector<MoveInfo> SQLiteGameDataStore::allGen4MovesForVersionText(const std::string& version) const
{
  return namedLaterGenerationMoves(db_->query(Q::allGen4Moves, {SQLiteParam::text(version)}), "eff_accuracy");
}

std::vector<MoveInfo> SQLiteGameDataStore::allGen5Moves() const
{
  return namedLaterGenerationMoves(db_->query(Q::allGen5Moves), "accuracy");
}

std::vector<MoveInfo> SQLiteGameDataStore::namedLaterGenerationMoves(const std::vector<SQLiteRow>& rows,
                                                                     const std::string& accuracyColumn)
{
  std::vector<MoveInfo> result;
  for (const auto& row : rows) {
    auto info = readLaterGenerationMove(row, accuracyColumn);
    if (!info)
      continue;
    info->id = row.integer("move_id");
    info->name = row.text("name");
    if (info->name.empty())
      info->name = "Move #" + std::to_string(info->id);
    result.push_back(std::move(*info));
  }
  return result;
}

std::vector<MoveInfo> SQLiteGameDataStore::allGen4Moves() const
{
  return allGen4MovesForVersionText("");
}

std::vector<MoveInfo> SQLiteGameDataStore::allGen4Moves(GameVersion version) const
{
  return allGen4MovesForVersionText(std::string(rawValue(version)));
}

std::optional<MoveInfo> SQLiteGameDataStore::gen5Move(std::int64_t id) const
{
  return namedLaterGenerationMove(firstRow(db_->query(Q::gen5Move, {id})), id, "accuracy");
}

std::vector<CompetitiveSet> SQLiteGameDataStore::gen1CompetitiveSets(std::int64_t speciesKey) const
{
  return readOtherGenerationSets(db_->query(Q::gen1CompetitiveSets, {speciesKey}));
}

std::vector<CompetitiveSet> SQLiteGameDataStore::gen2CompetitiveSets(std::int64_t speciesKey) const
{
  return readOtherGenerationSets(db_->query(Q::gen2CompetitiveSets, {speciesKey}));
}

std::vector<CompetitiveSet> SQLiteGameDataStore::gen4CompetitiveSets(std::int64_t speciesKey) const
{
  return readOtherGenerationSets(db_->query(Q::gen4CompetitiveSets, {speciesKey}));
}

std::vector<CompetitiveSet> SQLiteGameDataStore::gen5CompetitiveSets(std::int64_t speciesKey) const
{
  return readOtherGenerationSets(db_->query(Q::gen5CompetitiveSets, {speciesKey}));
}

std::vector<CompetitiveSet> SQLiteGameDataStore::competitiveSets(std::int64_t speciesInternalID,
                                                                 GameVariant variant) const
{
  std::vector<CompetitiveSet> sets;
  for (const auto& row : db_->query(Q::competitiveSets, {text(variant), speciesInternalID})) {
    CompetitiveSet set;
    set.speciesInternalID = row.integer("species_id");
    set.order = row.integer("ord");
    set.name = row.text("name");
    set.format = row.text("format");
    set.moves = {row.integer("move1"), row.integer("move2"), row.integer("move3"), row.integer("move4")};
    set.item = row.integer("item");
    set.abilitySlot = row.integer("ability_slot");
    set.nature = row.integer("nature");
    set.evs = {clampByte(row.integer("ev_hp")),  clampByte(row.integer("ev_atk")),
               clampByte(row.integer("ev_def")), clampByte(row.integer("ev_spe")),
               clampByte(row.integer("ev_spa")), clampByte(row.integer("ev_spd"))};
    set.ivs = {clampByte(row.integer("iv_hp")),  clampByte(row.integer("iv_atk")),
               clampByte(row.integer("iv_def")), clampByte(row.integer("iv_spe")),
               clampByte(row.integer("iv_spa")), clampByte(row.integer("iv_spd"))};
    set.note.clear(); // this table's note is not read
    sets.push_back(std::move(set));
  }
  return sets;
}

std::optional<std::int64_t> SQLiteGameDataStore::gen1NationalDex(std::int64_t internalIndex) const
{
  return nationalDex(*db_, Q::gen1NationalDex, internalIndex);
}

std::optional<std::int64_t> SQLiteGameDataStore::gen2NationalDex(std::int64_t internalIndex) const
{
  return nationalDex(*db_, Q::gen2NationalDex, internalIndex);
}

std::optional<std::int64_t> SQLiteGameDataStore::gen4NationalDex(std::int64_t internalIndex) const
{
  return nationalDex(*db_, Q::gen4NationalDex, internalIndex);
}

std::optional<std::int64_t> SQLiteGameDataStore::gen5NationalDex(std::int64_t internalIndex) const
{
  return nationalDex(*db_, Q::gen5NationalDex, internalIndex);
}

} // namespace quarn
