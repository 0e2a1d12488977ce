#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QString>

#include "OstrelTolv/Services/WalkthroughModel.h"
#include "Support/FakeDozoduzStore.h"

namespace ostrel::test {

// A walkthrough store over tables built in code.
class TableWalkthroughStore : public quarn::WalkthroughStore {
public:
  std::map<quarn::GameVersion, std::vector<quarn::WalkthroughChapter>> chapterLists;
  std::map<std::int64_t, std::vector<quarn::WalkthroughStep>> stepLists;
  std::map<std::int64_t, std::vector<quarn::WalkthroughSignal>> signalLists;

  std::vector<quarn::WalkthroughChapter> chapters(quarn::GameVersion version) const override
  {
    const auto it = chapterLists.find(version);
    return it == chapterLists.end() ? std::vector<quarn::WalkthroughChapter>{} : it->second;
  }
  std::vector<quarn::WalkthroughStep> steps(quarn::GameVersion, std::int64_t chapterID) const override
  {
    const auto it = stepLists.find(chapterID);
    return it == stepLists.end() ? std::vector<quarn::WalkthroughStep>{} : it->second;
  }
  std::vector<quarn::WalkthroughSignal> stepSignals(quarn::GameVersion, std::int64_t stepID) const override
  {
    const auto it = signalLists.find(stepID);
    return it == signalLists.end() ? std::vector<quarn::WalkthroughSignal>{} : it->second;
  }
  std::vector<quarn::Requirement> requirements(quarn::GameVersion, std::int64_t) const override { return {}; }
  std::vector<quarn::WalkthroughReward> rewards(quarn::GameVersion, std::int64_t) const override
  {
    return {};
  }
  std::optional<std::int64_t> mapLocation(quarn::GameVersion, std::int64_t, std::int64_t) const override
  {
    return std::nullopt;
  }
};

// Sources whose save, version, store and save state a test sets directly.
class TableSources : public WalkthroughSources {
public:
  explicit TableSources(const std::filesystem::path& folder) : progress(folder), notes(folder) {}

  LoadedSave save;
  std::optional<QString> url;
  std::int64_t generation = 0;
  quarn::GameVersion versionValue = quarn::GameVersion::emerald;
  std::optional<quarn::GameVersion> preferred;
  TableWalkthroughStore walkthrough;
  bool hasWalkthrough = true;
  quarn::test::FakeDozoduzStore encyclopediaStore;
  std::optional<quarn::SaveState> state;
  quarn::WalkthroughProgressStore progress;
  quarn::WalkthroughNotesStore notes;

  const LoadedSave& loaded() const override { return save; }
  std::optional<QString> fileURL() const override { return url; }
  std::int64_t saveGeneration() const override { return generation; }
  quarn::GameVersion resolvedVersion() const override
  {
    return std::holds_alternative<std::monostate>(save) && preferred ? *preferred : versionValue;
  }
  std::optional<quarn::GameVersion> preferredGame() const override { return preferred; }
  void noteOpened() override {}
  const quarn::WalkthroughStore* walkthroughStore() const override
  {
    return hasWalkthrough ? &walkthrough : nullptr;
  }
  quarn::WalkthroughProgressStore& progressStore() override { return progress; }
  quarn::WalkthroughNotesStore& notesStore() override { return notes; }
  const quarn::DozoduzStore* encyclopedia() const override { return &encyclopediaStore; }
  std::optional<quarn::SaveState> saveState(quarn::GameVersion,
                                            const quarn::SignalEvaluator::Candidates&) override
  {
    return std::holds_alternative<std::monostate>(save) ? std::nullopt : state;
  }
};

inline quarn::WalkthroughChapter chapter(std::int64_t id, const std::string& kind,
                                         const std::string& title = {})
{
  return {id, "c" + std::to_string(id), id, title.empty() ? "Chapter " + std::to_string(id) : title, kind};
}

inline quarn::WalkthroughStep step(std::int64_t id, const std::string& title = {}, bool missable = false)
{
  quarn::WalkthroughStep s;
  s.id = id;
  s.key = "s" + std::to_string(id);
  s.ord = id;
  s.title = title.empty() ? "Step " + std::to_string(id) : title;
  s.missable = missable;
  return s;
}

} // namespace ostrel::test
