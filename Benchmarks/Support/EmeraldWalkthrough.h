#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"
#include "Support/TempDir.h"

namespace benchmark {
class State;
}

namespace ostrel::bench {

// A synthetic walkthrough of full size: 40 chapters of 15 steps, every fifth chapter a gym and the eighth
// step of each missable, without requirements, rewards or map places. Titles, bodies and signals are the
// subclass's.
class FullSizeWalkthrough : public quarn::WalkthroughStore {
public:
  std::vector<quarn::WalkthroughChapter> chapters(quarn::GameVersion) const override;
  std::vector<quarn::WalkthroughStep> steps(quarn::GameVersion, std::int64_t chapterID) const override;
  std::vector<quarn::Requirement> requirements(quarn::GameVersion, std::int64_t) const override { return {}; }
  std::vector<quarn::WalkthroughReward> rewards(quarn::GameVersion, std::int64_t) const override
  {
    return {};
  }
  std::optional<std::int64_t> mapLocation(quarn::GameVersion, std::int64_t, std::int64_t) const override
  {
    return std::nullopt;
  }

protected:
  virtual std::string chapterTitle(std::int64_t chapterID) const = 0;
  virtual std::string stepTitle(std::int64_t stepID) const = 0;
  virtual std::string stepBody(std::int64_t) const { return {}; }
};

// The walkthrough's sources over the generated database with an Emerald save that has `flags` set. The
// walkthrough is the database's own unless `replacement` is given.
class EmeraldWalkthroughSources : public WalkthroughSources {
public:
  EmeraldWalkthroughSources(const std::filesystem::path& database, const std::filesystem::path& folder,
                            std::initializer_list<std::size_t> flags);

  quarn::WalkthroughSQLiteStore walkthrough;
  quarn::DozoduzSQLiteStore dozoduz;
  std::unique_ptr<quarn::WalkthroughStore> replacement;
  quarn::WalkthroughProgressStore progress;
  quarn::WalkthroughNotesStore notes;
  LoadedSave save;

  const LoadedSave& loaded() const override { return save; }
  std::optional<QString> fileURL() const override;
  std::int64_t saveGeneration() const override { return 1; }
  quarn::GameVersion resolvedVersion() const override { return quarn::GameVersion::emerald; }
  std::optional<quarn::GameVersion> preferredGame() const override { return std::nullopt; }
  void noteOpened() override {}
  const quarn::WalkthroughStore* walkthroughStore() const override;
  quarn::WalkthroughProgressStore& progressStore() override { return progress; }
  quarn::WalkthroughNotesStore& notesStore() override { return notes; }
  const quarn::DozoduzStore* encyclopedia() const override { return &dozoduz; }
  std::optional<quarn::SaveState> saveState(quarn::GameVersion version,
                                            const quarn::SignalEvaluator::Candidates& c) override;
};

// The model over the sources, refreshed; destroyed before the sources and their folder.
struct EmeraldWalkthrough {
  quarn::test::TempDir folder;
  std::unique_ptr<EmeraldWalkthroughSources> sources;
  std::unique_ptr<WalkthroughModel> model;
};

// Makes the walkthrough to replace the database's one from the open encyclopedia.
using WalkthroughReplacement =
    std::function<std::unique_ptr<quarn::WalkthroughStore>(const quarn::DozoduzSQLiteStore&)>;

// The refreshed model over the generated database, reading `replacement`'s walkthrough when given; nothing,
// with the state skipped, without the database, when the stores do not open, or when the spine has no
// chapter (skipped with `noWalkthrough`).
std::unique_ptr<EmeraldWalkthrough> openEmeraldWalkthrough(benchmark::State& state,
                                                           std::initializer_list<std::size_t> flags,
                                                           const WalkthroughReplacement& replacement,
                                                           const char* noWalkthrough);

} // namespace ostrel::bench
