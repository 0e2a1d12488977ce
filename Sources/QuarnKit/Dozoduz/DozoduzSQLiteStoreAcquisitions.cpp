// Acquisition rows, their requirements and place access.

#include <optional>
#include <utility>

#include "QuarnKit/Dozoduz/DozoduzQueries.h"
#include "QuarnKit/Dozoduz/DozoduzRows.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace quarn {

namespace {

using DozoduzRows::versionParam;

// One requirement row; nothing when its kind names no RequirementKind (the row is then left out).
std::optional<Requirement> requirement(const SQLiteRow& row)
{
  const auto kind = requirementKindFromRawValue(row.text("kind"));
  if (!kind)
    return std::nullopt;
  return Requirement{*kind, row.integer("param_int"), row.optionalInteger("param2_int"),
                     row.integer("or_group")};
}

std::vector<Requirement> requirementsFrom(const std::vector<SQLiteRow>& rows)
{
  std::vector<Requirement> result;
  for (const auto& row : rows) {
    if (auto r = requirement(row))
      result.push_back(*r);
  }
  return result;
}

} // namespace

std::vector<AcquisitionRow> DozoduzSQLiteStore::acquisitions(GameVersion version, std::int64_t speciesKey,
                                                             std::string_view formKey) const
{
  std::vector<AcquisitionRow> result;
  for (const auto& row : query(DozoduzQueries::acquisitions, {versionParam(version), speciesKey, formKey})) {
    // A method this build does not know drops the row; its neighbours stay.
    const auto method = acquisitionMethodFromRawValue(row.text("method"));
    if (!method)
      continue;
    AcquisitionRow acquisition;
    acquisition.acqID = row.integer("acq_id");
    acquisition.method = *method;
    acquisition.sourceLocationID = row.optionalInteger("source_location_id");
    acquisition.sourceSpeciesKey = row.optionalInteger("source_species_key");
    acquisition.sourceFormKey = row.optionalText("source_form_key");
    if (const auto source = row.optionalText("source_version"))
      acquisition.sourceVersion = gameVersionFromRawValue(*source);
    acquisition.exclusionGroup = row.optionalText("exclusion_group");
    acquisition.levelMin = row.optionalInteger("level_min");
    acquisition.levelMax = row.optionalInteger("level_max");
    acquisition.note = row.optionalText("note");
    result.push_back(std::move(acquisition));
  }
  return result;
}

std::vector<Requirement> DozoduzSQLiteStore::requirements(std::int64_t acqID) const
{
  return requirementsFrom(query(DozoduzQueries::acquisitionRequirements, {acqID}));
}

std::vector<Requirement> DozoduzSQLiteStore::locationAccess(GameVersion version,
                                                            std::int64_t locationID) const
{
  return requirementsFrom(query(DozoduzQueries::locationAccess, {versionParam(version), locationID}));
}

std::vector<EncounterAccessRule> DozoduzSQLiteStore::encounterAccess(GameVersion version,
                                                                     std::int64_t locationID) const
{
  std::vector<EncounterAccessRule> rules;
  std::optional<std::int64_t> current;
  for (const auto& row : query(DozoduzQueries::encounterAccess, {versionParam(version), locationID})) {
    const std::int64_t rule = row.integer("rule");
    if (rule != current) {
      rules.push_back({row.optionalText("area"), row.optionalText("method"), {}});
      current = rule;
    }
    if (auto r = requirement(row))
      rules.back().requirements.push_back(*r);
  }
  return rules;
}

} // namespace quarn
