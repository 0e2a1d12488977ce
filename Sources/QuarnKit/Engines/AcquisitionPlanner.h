#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"
#include "QuarnKit/Progress/SaveState.h"

namespace quarn {

// Tells, for one species in one game version, every way the store knows to obtain it, step by step, with
// each step judged against an optional save, and ranks the ways so that the one needing least comes first.
// Holds nothing but its store: every plan reads the store afresh. Never throws.
class AcquisitionPlanner {
public:
  // The wild location the planner names for a species: the one whose access the save meets best.
  struct BestLocation {
    std::string name;                            // the location's name, or "an unknown area"
    StepStatus status = StepStatus::unknown;     // of its access requirements; unknown without a save
    std::string levelText;                       // "Around Lv 5" or "Lv 3–7"
    std::optional<Requirement> badgeRequirement; // the lowest badge gating it

    friend bool operator==(const BestLocation&, const BestLocation&) = default;
  };

  // An orGroup with the status of one of its requirements.
  using GroupStatus = RequirementEvaluator::GroupStatus;

  explicit AcquisitionPlanner(std::shared_ptr<const DozoduzStore> store);

  const DozoduzStore& store() const { return *store_; }

  // The ranked paths of the species; paths is empty when the store holds no acquisition row for it.
  // saveEditOffered is true exactly when a save is given.
  AcquisitionPlan plan(GameVersion version, std::int64_t speciesKey, std::string_view formKey,
                       const std::optional<SaveState>& save) const;

  // Of the locations of the encounters, the one whose access requirements the save meets best (fewest
  // unmet, then unknown, then fewest requirements, then lowest id); absent exactly when encounters is empty.
  std::optional<BestLocation> bestLocation(GameVersion version, const std::vector<Encounter>& encounters,
                                           const std::optional<SaveState>& save) const;

  // Status of one optional requirement: without a requirement met (with a save) or descriptive (without);
  // without a save descriptive for a descriptive kind, unknown for any other.
  static StepStatus singleStatus(const std::optional<Requirement>& requirement,
                                 const std::optional<SaveState>& save);
  // Status of a list of requirements: requirements sharing an orGroup are alternatives, every group must
  // hold. Without a save descriptive when every kind is descriptive (an empty list included), else unknown.
  static StepStatus combinedStatus(const std::vector<Requirement>& requirements,
                                   const std::optional<SaveState>& save);
  // Per group: met > unknown > unmet > descriptive; then combineAND of the groups in first-seen order.
  static StepStatus combineByOrGroup(const std::vector<GroupStatus>& statuses);
  // unmet > unknown > met > descriptive; an empty list is met.
  static StepStatus combineAND(const std::vector<StepStatus>& statuses);
  // The kinds a save cannot express (time, pidBranch, contestStat, rod, bike).
  static const std::set<RequirementKind>& descriptiveKinds();
  static bool isDescriptiveKind(RequirementKind kind);

  // The values without repeats, each at the place of its first occurrence.
  static std::vector<std::int64_t> orderedUnique(const std::vector<std::int64_t>& values);

private:
  // One plan's view of the save: the evaluator (holding its own copy of the state) is built once per plan,
  // absent without a save.
  struct Judge {
    std::optional<RequirementEvaluator> evaluator;

    explicit Judge(const std::optional<SaveState>& state);
    StepStatus single(const std::optional<Requirement>& requirement) const;
    StepStatus combined(const std::vector<Requirement>& requirements) const;
  };

  std::vector<AcquisitionPath> buildPaths(GameVersion version, std::int64_t speciesKey,
                                          std::string_view formKey, const Judge& judge,
                                          const std::set<std::string>& visited) const;
  AcquisitionPath wildPath(const AcquisitionRow& row, GameVersion version, std::int64_t speciesKey,
                           std::string_view formKey, const Judge& judge) const;
  AcquisitionPath descriptivePath(const AcquisitionRow& row, GameVersion version, std::int64_t speciesKey,
                                  std::string_view formKey, const Judge& judge) const;
  AcquisitionPath evolutionPath(const AcquisitionRow& row, GameVersion version, std::int64_t speciesKey,
                                std::string_view formKey, const Judge& judge,
                                const std::set<std::string>& visited) const;
  // The step before an evolution whose pre-evolution the version records no way to get: met only when the
  // save owns one, unmet when it vouches for owning none, unknown otherwise.
  AcquisitionStep obtainStep(std::int64_t sourceKey, const std::string& preName, const Judge& judge) const;
  AcquisitionStep evolveStep(const AcquisitionRow& row, const std::string& preName, const Judge& judge) const;
  std::optional<BestLocation> bestLocation(GameVersion version, const std::vector<Encounter>& encounters,
                                           const Judge& judge) const;
  std::string speciesName(GameVersion version, std::int64_t speciesKey, std::string_view formKey) const;
  // Whether the save can breed the species now: a pair the Day Care would breed whose Egg is the species,
  // and the incense the game asks for held by a parent or at hand. The detail says what is missing.
  struct BreedingJudgement {
    StepStatus status = StepStatus::unknown;
    std::string detail;
  };
  BreedingJudgement judgeBreeding(GameVersion version, std::int64_t speciesKey, std::string_view formKey,
                                  const SaveState& save) const;

  static std::string defaultTitle(AcquisitionMethod method, const std::string& name);
  static std::string methodSummary(AcquisitionMethod method, const std::string& preName);
  static std::vector<AcquisitionPath> ranked(std::vector<AcquisitionPath> paths);
  static std::int64_t earliestAccess(const AcquisitionPath& path);

  std::shared_ptr<const DozoduzStore> store_;
};

} // namespace quarn
