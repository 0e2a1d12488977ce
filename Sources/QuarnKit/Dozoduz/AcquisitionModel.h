#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/AcquisitionMethod.h"

// How a species can be obtained in one version (the stored side: acquisition rows and their requirements)
// and the plan the acquisition planner presents (paths of steps with a verdict against a save).
namespace quarn {

// One stored way to obtain a species (a row of the acquisition table).
struct AcquisitionRow {
  std::int64_t acqID = 0; // the row's key; its requirements are found by it
  AcquisitionMethod method = AcquisitionMethod::wild;
  std::optional<std::int64_t> sourceLocationID;
  std::optional<std::int64_t> sourceSpeciesKey;
  std::optional<std::string> sourceFormKey;
  std::optional<GameVersion> sourceVersion; // also absent when the stored text names no version
  std::optional<std::string> exclusionGroup;
  std::optional<std::int64_t> levelMin;
  std::optional<std::int64_t> levelMax;
  std::optional<std::string> note;

  friend bool operator==(const AcquisitionRow&, const AcquisitionRow&) = default;
};

// A requirement's verdict against a save.
enum class StepStatus : std::uint8_t {
  met,         // the save satisfies it
  unmet,       // the save does not
  unknown,     // the save cannot tell
  descriptive, // the save cannot express it; shown as advice
};

// The kind of a condition; raw values are the requirement tables' `kind` texts.
enum class RequirementKind : std::uint8_t {
  badge,
  hm,
  keyItem,
  storyFlag,
  storyFlagUnset, // the story flag paramInt is still clear: a part of the game the story has not yet changed
  nationalDex,
  regionalDex, // the first paramInt species of the version's regional Pokédex caught
  safariArea,  // HeartGold/SoulSilver: area paramInt stands in the save's Safari Zone layout
  time,
  rod,
  bike,
  trade,
  giveSpecies,
  event,
  versionExclusive,
  postgame,
  starterChoice,
  contestStat,
  pidBranch,
  friendship,
  level,
  item,
  money,
};

inline constexpr std::array<RequirementKind, 23> allRequirementKinds = {
    RequirementKind::badge,
    RequirementKind::hm,
    RequirementKind::keyItem,
    RequirementKind::storyFlag,
    RequirementKind::storyFlagUnset,
    RequirementKind::nationalDex,
    RequirementKind::regionalDex,
    RequirementKind::safariArea,
    RequirementKind::time,
    RequirementKind::rod,
    RequirementKind::bike,
    RequirementKind::trade,
    RequirementKind::giveSpecies,
    RequirementKind::event,
    RequirementKind::versionExclusive,
    RequirementKind::postgame,
    RequirementKind::starterChoice,
    RequirementKind::contestStat,
    RequirementKind::pidBranch,
    RequirementKind::friendship,
    RequirementKind::level,
    RequirementKind::item,
    RequirementKind::money,
};

namespace detail {
inline constexpr std::array<std::string_view, 23> requirementKindRawValues = {
    "badge",
    "hm",
    "key_item",
    "story_flag",
    "story_flag_unset",
    "national_dex",
    "regional_dex",
    "safari_area",
    "time",
    "rod",
    "bike",
    "trade",
    "give_species",
    "event",
    "version_exclusive",
    "postgame",
    "starter_choice",
    "contest_stat",
    "pid_branch",
    "friendship",
    "level",
    "item",
    "money",
};
} // namespace detail

constexpr std::string_view rawValue(RequirementKind kind)
{
  return detail::requirementKindRawValues[static_cast<std::size_t>(kind)];
}

// Exact, case-sensitive match of the raw texts; nothing for any other text.
constexpr std::optional<RequirementKind> requirementKindFromRawValue(std::string_view text)
{
  for (std::size_t i = 0; i < allRequirementKinds.size(); ++i) {
    if (detail::requirementKindRawValues[i] == text)
      return allRequirementKinds[i];
  }
  return std::nullopt;
}

// One condition. Requirements of one way that share an orGroup are alternatives; every group must hold.
struct Requirement {
  RequirementKind kind = RequirementKind::badge;
  std::int64_t paramInt = 0;
  std::optional<std::int64_t> param2Int;
  std::int64_t orGroup = 0;

  friend bool operator==(const Requirement&, const Requirement&) = default;
};

// What one area of a place, or one encounter method, needs beyond the place's own access requirements. A rule
// without an area holds in every area and one without a method for every method; a rule with an area covers
// only the encounters of that area. Its requirements read like a place's: those sharing an orGroup are
// alternatives, the groups must all hold.
struct EncounterAccessRule {
  std::optional<std::string> area;
  std::optional<std::string> method;
  std::vector<Requirement> requirements;

  bool covers(const std::optional<std::string>& encounterArea, std::string_view encounterMethod) const
  {
    return (!area || area == encounterArea) && (!method || *method == encounterMethod);
  }

  friend bool operator==(const EncounterAccessRule&, const EncounterAccessRule&) = default;
};

// The picture of a step.
enum class StepIcon : std::uint8_t { seen, location, level, trade, item, evolve, breed, roam, event, gift };

// One step of a path.
struct AcquisitionStep {
  std::int64_t id = 0; // position in its path, from 0
  std::string title;
  std::string detail;
  std::optional<Requirement> requirement; // absent for a plain instruction
  StepStatus status = StepStatus::unknown;
  StepIcon icon = StepIcon::seen;

  friend bool operator==(const AcquisitionStep&, const AcquisitionStep&) = default;
};

// One way to obtain the species, ready to show.
struct AcquisitionPath {
  std::int64_t id = 0; // acqID of the row the path was built from
  AcquisitionMethod method = AcquisitionMethod::wild;
  std::vector<AcquisitionStep> steps;
  std::string summary;
  std::int64_t unmetCount = 0;
  std::int64_t unknownCount = 0;

  // A path whose steps are renumbered 0, 1, ... and whose counts are taken from the steps' statuses.
  static AcquisitionPath make(std::int64_t id, AcquisitionMethod method, std::vector<AcquisitionStep> steps,
                              std::string summary);

  friend bool operator==(const AcquisitionPath&, const AcquisitionPath&) = default;
};

// Ranked paths, best first; saveEditOffered when the plan was made against a save.
struct AcquisitionPlan {
  std::vector<AcquisitionPath> paths;
  bool saveEditOffered = false;

  friend bool operator==(const AcquisitionPlan&, const AcquisitionPlan&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::RequirementKind> {
  std::size_t operator()(quarn::RequirementKind k) const noexcept
  {
    return std::hash<std::string_view>{}(quarn::rawValue(k));
  }
};

template <> struct std::hash<quarn::AcquisitionRow> {
  std::size_t operator()(const quarn::AcquisitionRow& v) const noexcept
  {
    return quarn::detail::hashFields(v.acqID, v.method, v.sourceLocationID, v.sourceSpeciesKey,
                                     v.sourceFormKey, v.sourceVersion, v.exclusionGroup, v.levelMin,
                                     v.levelMax, v.note);
  }
};

template <> struct std::hash<quarn::Requirement> {
  std::size_t operator()(const quarn::Requirement& v) const noexcept
  {
    return quarn::detail::hashFields(v.kind, v.paramInt, v.param2Int, v.orGroup);
  }
};

template <> struct std::hash<quarn::AcquisitionStep> {
  std::size_t operator()(const quarn::AcquisitionStep& v) const noexcept
  {
    return quarn::detail::hashFields(v.id, v.title, v.detail, v.requirement, v.status, v.icon);
  }
};

template <> struct std::hash<quarn::AcquisitionPath> {
  std::size_t operator()(const quarn::AcquisitionPath& v) const noexcept
  {
    return quarn::detail::hashFields(v.id, v.method, quarn::detail::hashRange(v.steps), v.summary,
                                     v.unmetCount, v.unknownCount);
  }
};
