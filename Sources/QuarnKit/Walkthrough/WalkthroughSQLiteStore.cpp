#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"

#include <string>
#include <utility>

#include "QuarnKit/GameData/SharedGameDataDatabase.h"

namespace quarn {

namespace {

constexpr std::string_view kChapters = "SELECT id, key, ord, title, kind FROM walkthrough_chapter\n"
                                       "WHERE version = ? ORDER BY ord";
constexpr std::string_view kSteps =
    "SELECT id, key, ord, title, body, location_id, missable, point_of_no_return, route_line,\n"
    "       glitch_tier, glitch_applies, glitch_patch, glitch_sources\n"
    "FROM walkthrough_step\n"
    "WHERE version = ? AND chapter_id = ? ORDER BY ord";
constexpr std::string_view kSignals = "SELECT kind, param, param2 FROM walkthrough_step_signal\n"
                                      "WHERE version = ? AND step_id = ? ORDER BY ord";
constexpr std::string_view kRequirements = "SELECT or_group, kind, param FROM walkthrough_step_requirement\n"
                                           "WHERE version = ? AND step_id = ? ORDER BY or_group, ord";
constexpr std::string_view kRewards = "SELECT kind, ref, label FROM walkthrough_step_reward\n"
                                      "WHERE version = ? AND step_id = ? ORDER BY ord";
constexpr std::string_view kMapLocation = "SELECT location_id FROM map_location\n"
                                          "WHERE version = ? AND map_group = ? AND map_num = ?";

std::shared_ptr<const SQLiteDatabase> checked(std::shared_ptr<const SQLiteDatabase> db)
{
  GameDataStoreError::checkSchemaVersion(*db);
  return db;
}

SQLiteParam versionParam(GameVersion version)
{
  return SQLiteParam::text(std::string(rawValue(version)));
}

} // namespace

WalkthroughSQLiteStore::WalkthroughSQLiteStore() : db_(checked(SharedGameDataDatabase::shared())) {}

WalkthroughSQLiteStore::WalkthroughSQLiteStore(const std::string& path)
    : db_(checked(std::make_shared<const SQLiteDatabase>(path)))
{
}

WalkthroughSQLiteStore::WalkthroughSQLiteStore(std::shared_ptr<const SQLiteDatabase> db)
    : db_(checked(std::move(db)))
{
}

std::vector<WalkthroughChapter> WalkthroughSQLiteStore::chapters(GameVersion version) const
{
  std::vector<WalkthroughChapter> out;
  for (const SQLiteRow& row : db_->query(kChapters, {versionParam(version)})) {
    out.push_back(
        {row.integer("id"), row.text("key"), row.integer("ord"), row.text("title"), row.text("kind")});
  }
  return out;
}

std::vector<WalkthroughStep> WalkthroughSQLiteStore::steps(GameVersion version, std::int64_t chapterID) const
{
  std::vector<WalkthroughStep> out;
  for (const SQLiteRow& row : db_->query(kSteps, {versionParam(version), SQLiteParam::integer(chapterID)})) {
    WalkthroughStep step;
    step.id = row.integer("id");
    step.key = row.text("key");
    step.ord = row.integer("ord");
    step.title = row.text("title");
    step.body = row.text("body");
    step.locationID = row.optionalInteger("location_id");
    step.missable = row.integer("missable") != 0;
    step.pointOfNoReturn = row.integer("point_of_no_return") != 0;
    step.routeLine = row.text("route_line");
    step.glitchTier = row.optionalText("glitch_tier");
    step.glitchApplies = row.optionalText("glitch_applies");
    step.glitchPatch = row.optionalText("glitch_patch");
    step.glitchSources = row.optionalText("glitch_sources");
    out.push_back(std::move(step));
  }
  return out;
}

std::vector<WalkthroughSignal> WalkthroughSQLiteStore::stepSignals(GameVersion version,
                                                                   std::int64_t stepID) const
{
  std::vector<WalkthroughSignal> out;
  for (const SQLiteRow& row : db_->query(kSignals, {versionParam(version), SQLiteParam::integer(stepID)})) {
    if (auto signal =
            WalkthroughSignal::fromRow(row.text("kind"), row.integer("param"), row.integer("param2")))
      out.push_back(*signal);
  }
  return out;
}

std::vector<Requirement> WalkthroughSQLiteStore::requirements(GameVersion version, std::int64_t stepID) const
{
  std::vector<Requirement> out;
  for (const SQLiteRow& row :
       db_->query(kRequirements, {versionParam(version), SQLiteParam::integer(stepID)})) {
    const auto kind = requirementKindFromRawValue(row.text("kind"));
    if (!kind)
      continue;
    Requirement requirement;
    requirement.kind = *kind;
    requirement.paramInt = row.integer("param");
    requirement.orGroup = row.integer("or_group");
    out.push_back(requirement);
  }
  return out;
}

std::vector<WalkthroughReward> WalkthroughSQLiteStore::rewards(GameVersion version, std::int64_t stepID) const
{
  std::vector<WalkthroughReward> out;
  for (const SQLiteRow& row : db_->query(kRewards, {versionParam(version), SQLiteParam::integer(stepID)})) {
    out.push_back({row.text("kind"), row.integer("ref"), row.text("label")});
  }
  return out;
}

std::optional<std::int64_t> WalkthroughSQLiteStore::mapLocation(GameVersion version, std::int64_t group,
                                                                std::int64_t num) const
{
  const auto rows = db_->query(
      kMapLocation, {versionParam(version), SQLiteParam::integer(group), SQLiteParam::integer(num)});
  if (rows.empty())
    return std::nullopt;
  return rows.front().optionalInteger("location_id");
}

} // namespace quarn
