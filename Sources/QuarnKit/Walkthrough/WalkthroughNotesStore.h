#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "QuarnKit/Walkthrough/WalkthroughFiles.h"

namespace quarn {

// The step notes of each save identity and version: "<slug>-<version>-notes.json" in the walkthrough folder.
class WalkthroughNotesStore {
public:
  explicit WalkthroughNotesStore(std::filesystem::path directory) : file_(std::move(directory)) {}

  const std::filesystem::path& directory() const { return file_.directory(); }

  // The notes in file order; entries that do not decode are left out. Never fails.
  std::vector<StepNote> notes(const SaveIdentity& identity, GameVersion version) const;
  // Replaces the key's note with the trimmed text, whatever its length; a blank text deletes it. Throws
  // WalkthroughFileError.
  WalkthroughWriteOutcome setNote(const std::string& stepKey, const std::string& text,
                                  const SaveIdentity& identity, GameVersion version, double date);

private:
  detail::WalkthroughJSONFile file_;
};

} // namespace quarn
