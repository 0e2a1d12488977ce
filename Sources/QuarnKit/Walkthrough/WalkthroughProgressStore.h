#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "QuarnKit/Walkthrough/WalkthroughFiles.h"

namespace quarn {

// The hand ticks of each save identity and version: "<slug>-<version>.json" in the walkthrough folder.
class WalkthroughProgressStore {
public:
  explicit WalkthroughProgressStore(std::filesystem::path directory) : file_(std::move(directory)) {}

  const std::filesystem::path& directory() const { return file_.directory(); }

  // The ticks in file order; entries that do not decode are left out. Never fails.
  std::vector<ManualTick> ticks(const SaveIdentity& identity, GameVersion version) const;
  // Removes the key's ticks and, when `ticked`, appends a new one. Throws WalkthroughFileError.
  WalkthroughWriteOutcome setTicked(const std::string& stepKey, bool ticked, const SaveIdentity& identity,
                                    GameVersion version, std::int64_t totalPlayTimeMinutes, double date);

private:
  detail::WalkthroughJSONFile file_;
};

} // namespace quarn
