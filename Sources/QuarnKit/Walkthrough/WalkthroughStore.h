#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Walkthrough/WalkthroughModels.h"

namespace quarn {

// The walkthrough's read-only queries. None throws; a failed query is an empty result.
class WalkthroughStore {
public:
  virtual ~WalkthroughStore() = default;

  virtual std::vector<WalkthroughChapter> chapters(GameVersion version) const = 0;
  virtual std::vector<WalkthroughStep> steps(GameVersion version, std::int64_t chapterID) const = 0;
  // A step's signals ("signals" is a keyword where Qt is included).
  virtual std::vector<WalkthroughSignal> stepSignals(GameVersion version, std::int64_t stepID) const = 0;
  virtual std::vector<Requirement> requirements(GameVersion version, std::int64_t stepID) const = 0;
  virtual std::vector<WalkthroughReward> rewards(GameVersion version, std::int64_t stepID) const = 0;
  // The location of a Generation III map, or nothing.
  virtual std::optional<std::int64_t> mapLocation(GameVersion version, std::int64_t group,
                                                  std::int64_t num) const = 0;
};

} // namespace quarn
