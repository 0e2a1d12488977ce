#pragma once

#include <memory>
#include <string>

#include "QuarnKit/GameData/GameDataStoreError.h"
#include "QuarnKit/GameData/SQLiteDatabase.h"
#include "QuarnKit/Walkthrough/WalkthroughStore.h"

namespace quarn {

// The walkthrough tables of gamedata.sqlite. Stateless apart from its connection; every call runs one query.
class WalkthroughSQLiteStore final : public WalkthroughStore {
public:
  // Wrong schema versions throw GameDataStoreError::schemaVersionMismatch, described as
  // "gamedata.sqlite schema version <found> != expected 28".
  static constexpr std::int64_t expectedSchemaVersion = GameDataStoreError::expectedSchemaVersion;

  // Over the process-wide shared connection; its errors propagate.
  WalkthroughSQLiteStore();
  // Over its own read-only connection to the file; SQLiteDatabase::OpenError propagates.
  explicit WalkthroughSQLiteStore(const std::string& path);
  explicit WalkthroughSQLiteStore(std::shared_ptr<const SQLiteDatabase> db);

  std::vector<WalkthroughChapter> chapters(GameVersion version) const override;
  std::vector<WalkthroughStep> steps(GameVersion version, std::int64_t chapterID) const override;
  std::vector<WalkthroughSignal> stepSignals(GameVersion version, std::int64_t stepID) const override;
  std::vector<Requirement> requirements(GameVersion version, std::int64_t stepID) const override;
  std::vector<WalkthroughReward> rewards(GameVersion version, std::int64_t stepID) const override;
  std::optional<std::int64_t> mapLocation(GameVersion version, std::int64_t group,
                                          std::int64_t num) const override;

private:
  std::shared_ptr<const SQLiteDatabase> db_;
};

} // namespace quarn
