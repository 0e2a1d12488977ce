#pragma once

#include <bit>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"

namespace ostrel::test {

// A walkthrough store over tables built in code.
class TableWalkthroughStore : public quarn::WalkthroughStore {
public:
  std::map<quarn::GameVersion, std::vector<quarn::WalkthroughChapter>> chapterLists;
  std::map<std::int64_t, std::vector<quarn::WalkthroughStep>> stepLists;
  std::map<std::int64_t, std::vector<quarn::WalkthroughSignal>> signalLists;
  std::map<std::int64_t, std::vector<quarn::Requirement>> requirementLists;
  std::map<std::int64_t, std::vector<quarn::WalkthroughReward>> rewardLists;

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
  std::vector<quarn::Requirement> requirements(quarn::GameVersion, std::int64_t stepID) const override
  {
    const auto it = requirementLists.find(stepID);
    return it == requirementLists.end() ? std::vector<quarn::Requirement>{} : it->second;
  }
  std::vector<quarn::WalkthroughReward> rewards(quarn::GameVersion, std::int64_t stepID) const override
  {
    const auto it = rewardLists.find(stepID);
    return it == rewardLists.end() ? std::vector<quarn::WalkthroughReward>{} : it->second;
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

// A root view over table sources in a temporary folder.
struct WalkthroughViewTest : ::testing::Test {
  quarn::test::TempDir dir;
  TableSources sources{dir.path()};
  std::vector<quarn::GameVersion> chosen;
  std::unique_ptr<ostrel::WalkthroughModel> model;
  std::unique_ptr<ostrel::WalkthroughRootView> view;

  // Start 1 (steps 11, 12), gym 2 (21, 22 with badge 1), story 3 (31 "Meet the rival"), gym 4 (41),
  // postgame 5 (51).
  void standardSpine(quarn::GameVersion version = quarn::GameVersion::emerald)
  {
    sources.walkthrough.chapterLists[version] = {chapter(1, "story", "Littleroot Town"), chapter(2, "gym"),
                                                 chapter(3, "story"), chapter(4, "gym"),
                                                 chapter(5, "postgame")};
    sources.walkthrough.stepLists = {{1, {step(11), step(12, "Pick a starter", true)}},
                                     {2, {step(21), step(22)}},
                                     {3, {step(31, "Meet the rival")}},
                                     {4, {step(41), step(42)}},
                                     {5, {step(51)}}};
    sources.walkthrough.signalLists = {{22, {quarn::WalkthroughSignal::badge(1)}},
                                       {42, {quarn::WalkthroughSignal::badge(2)}}};
  }

  void openEmerald(std::int64_t badges = 0)
  {
    quarn::GBASave save(
        quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).trainerIDs(4321, 1).build());
    save.setPlayTime(9, 5);
    sources.save = save;
    sources.url = QStringLiteral("/saves/emerald.sav");
    quarn::SaveState state;
    state.version = quarn::GameVersion::emerald;
    state.badges = badges;
    state.badgeCount = std::popcount(static_cast<std::uint64_t>(badges));
    sources.state = state;
  }

  ostrel::WalkthroughRootView& make()
  {
    model = std::make_unique<ostrel::WalkthroughModel>(sources);
    model->refresh();
    ostrel::WalkthroughViewHost host;
    host.setPreferredGame = [this](quarn::GameVersion version) {
      chosen.push_back(version);
      sources.preferred = version;
    };
    view = std::make_unique<ostrel::WalkthroughRootView>(*model, host);
    view->resize(1200, 800);
    return *view;
  }

  template <typename T = QWidget> T* find(const QString& name) const { return view->findChild<T*>(name); }
  void settle()
  {
    model->refresh();
    QCoreApplication::processEvents();
  }
};

} // namespace ostrel::test
