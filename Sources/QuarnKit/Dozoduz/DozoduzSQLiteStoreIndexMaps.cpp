// The cartridges' internal species indices and the species headers of Generations I, II, IV and V.

#include "QuarnKit/Dozoduz/DozoduzDecoding.h"
#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

namespace {

using DozoduzRows::firstInteger;

using TypeByteMap = std::optional<std::int64_t> (*)(std::string_view);

// A single type is stored twice, so a second type the numbering lacks (or none) repeats the first.
std::optional<SpeciesHeader> header(const std::vector<SQLiteRow>& rows, TypeByteMap typeByte)
{
  if (rows.empty())
    return std::nullopt;
  const auto& row = rows.front();
  const std::int64_t type1 = typeByte(row.text("type1")).value_or(0);
  const std::int64_t type2 = typeByte(row.text("type2")).value_or(type1);
  return SpeciesHeader{type1, type2, row.integer("catch_rate")};
}

SQLiteParam intParam(std::int64_t value)
{
  return SQLiteParam::integer(value);
}

} // namespace

std::optional<std::int64_t> DozoduzSQLiteStore::gen1NationalDex(std::int64_t internalIndex) const
{
  return firstInteger(query(DozoduzQueries::gen1NationalDex, {intParam(internalIndex)}), "species_key");
}

std::optional<std::int64_t> DozoduzSQLiteStore::gen1InternalIndex(std::int64_t nationalDex) const
{
  return firstInteger(query(DozoduzQueries::gen1InternalIndex, {intParam(nationalDex)}), "internal_id");
}

std::optional<SpeciesHeader> DozoduzSQLiteStore::gen1SpeciesHeader(std::int64_t nationalDex) const
{
  return header(query(DozoduzQueries::gen1SpeciesHeader, {intParam(nationalDex)}),
                &DozoduzDecoding::gen1TypeByte);
}

std::optional<std::int64_t> DozoduzSQLiteStore::gen2NationalDex(std::int64_t internalIndex) const
{
  return firstInteger(query(DozoduzQueries::gen2NationalDex, {intParam(internalIndex)}), "species_key");
}

std::optional<std::int64_t> DozoduzSQLiteStore::gen2InternalIndex(std::int64_t nationalDex) const
{
  return firstInteger(query(DozoduzQueries::gen2InternalIndex, {intParam(nationalDex)}), "internal_id");
}

std::optional<SpeciesHeader> DozoduzSQLiteStore::gen2SpeciesHeader(std::int64_t nationalDex) const
{
  return header(query(DozoduzQueries::gen2SpeciesHeader, {intParam(nationalDex)}),
                &DozoduzDecoding::gen2TypeByte);
}

std::optional<std::int64_t> DozoduzSQLiteStore::gen4NationalDex(std::int64_t internalIndex) const
{
  return firstInteger(query(DozoduzQueries::gen4NationalDex, {intParam(internalIndex)}), "species_key");
}

std::optional<std::int64_t> DozoduzSQLiteStore::gen4InternalIndex(std::int64_t nationalDex) const
{
  return firstInteger(query(DozoduzQueries::gen4InternalIndex, {intParam(nationalDex)}), "internal_id");
}

std::optional<SpeciesHeader> DozoduzSQLiteStore::gen4SpeciesHeader(std::int64_t nationalDex) const
{
  return header(query(DozoduzQueries::gen4SpeciesHeader, {intParam(nationalDex)}),
                &DozoduzDecoding::gen4TypeByte);
}

std::optional<std::int64_t> DozoduzSQLiteStore::gen5NationalDex(std::int64_t internalIndex) const
{
  return firstInteger(query(DozoduzQueries::gen5NationalDex, {intParam(internalIndex)}), "species_key");
}

std::optional<std::int64_t> DozoduzSQLiteStore::gen5InternalIndex(std::int64_t nationalDex) const
{
  return firstInteger(query(DozoduzQueries::gen5InternalIndex, {intParam(nationalDex)}), "internal_id");
}

std::optional<SpeciesHeader> DozoduzSQLiteStore::gen5SpeciesHeader(std::int64_t nationalDex) const
{
  return header(query(DozoduzQueries::gen5SpeciesHeader, {intParam(nationalDex)}),
                &DozoduzDecoding::gen4TypeByte);
}

} // namespace quarn
