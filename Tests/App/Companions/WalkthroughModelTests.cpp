/*
 * Drives the walkthrough model through fake sources and checks what it loads, selects, records and
 * reports. A test fills the public tables of the fakes, calls refresh, then reads the model's
 * state or its load counters. The model keeps three layers, spine, context and detail, and reloads
 * one when its key changes: the version for the spine, the version or save generation for the
 * context, the selected step for the detail. A test that edits the save state after a refresh
 * therefore has to raise the generation or switch version before refreshing again. Ticks and notes
 * go through real stores in a temporary folder.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/WalkthroughService.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/TempDir.h"

namespace {

using ostrel::WalkLens;
using ostrel::WalkPhase;
using ostrel::WalkthroughModel;
using quarn::GameVersion;
using quarn::WalkthroughChapter;
using quarn::WalkthroughSignal;
using quarn::WalkthroughStep;

// A walkthrough store over tables built in code, counting its chapter queries.
class FakeWalkthroughStore : public quarn::WalkthroughStore {
public:
  // Chapters are kept per version, but steps, signals and rewards are looked up by bare ID. Two
  // versions that list the same chapter ID therefore share its steps, which lets a test add a
  // second game with one line.
  std::map<GameVersion, std::vector<WalkthroughChapter>> chapterLists;
  std::map<std::int64_t, std::vector<WalkthroughStep>> stepLists;
  std::map<std::int64_t, std::vector<WalkthroughSignal>> signalLists;
  std::map<std::int64_t, std::vector<quarn::WalkthroughReward>> rewardLists;
  // Mutable because the query is const. It shows whether the spine was really read again,
  // independently of the model's own counters.
  mutable int chapterQueries = 0;

  std::vector<WalkthroughChapter> chapters(GameVersion version) const override
  {
    ++chapterQueries;
    const auto it = chapterLists.find(version);
    return it == chapterLists.end() ? std::vector<WalkthroughChapter>{} : it->second;
  }
  std::vector<WalkthroughStep> steps(GameVersion, std::int64_t chapterID) const override
  {
    const auto it = stepLists.find(chapterID);
    return it == stepLists.end() ? std::vector<WalkthroughStep>{} : it->second;
  }
  std::vector<WalkthroughSignal> stepSignals(GameVersion, std::int64_t stepID) const override
  {
    const auto it = signalLists.find(stepID);
    return it == signalLists.end() ? std::vector<WalkthroughSignal>{} : it->second;
  }
  std::vector<quarn::Requirement> requirements(GameVersion, std::int64_t) const override { return {}; }
  std::vector<quarn::WalkthroughReward> rewards(GameVersion, std::int64_t stepID) const override
  {
    const auto it = rewardLists.find(stepID);
    return it == rewardLists.end() ? std::vector<quarn::WalkthroughReward>{} : it->second;
  }
  std::optional<std::int64_t> mapLocation(GameVersion, std::int64_t, std::int64_t) const override
  {
    return std::nullopt;
  }
};

// Holds every input of the model as a public field that a test can change. Nothing here tells the
// model about a change: it is noticed at the next refresh, and only if the key of the layer
// concerned has moved. The progress and notes stores are real ones, so their files can be checked
// on disk.
class FakeSources : public ostrel::WalkthroughSources {
public:
  explicit FakeSources(const std::filesystem::path& folder) : progress(folder), notes(folder) {}

  ostrel::LoadedSave save;
  std::optional<QString> url;
  // Part of the context key. Tests raise it by hand after changing the save, its state or the
  // progress store.
  std::int64_t generation = 0;
  GameVersion versionValue = GameVersion::emerald;
  std::optional<GameVersion> preferred;
  FakeWalkthroughStore walkthrough;
  bool hasWalkthrough = true;
  quarn::test::FakeDozoduzStore encyclopediaStore;
  bool hasEncyclopedia = true;
  std::optional<quarn::SaveState> state;
  quarn::WalkthroughProgressStore progress;
  quarn::WalkthroughNotesStore notes;
  int saveStateReads = 0;

  const ostrel::LoadedSave& loaded() const override { return save; }
  std::optional<QString> fileURL() const override { return url; }
  std::int64_t saveGeneration() const override { return generation; }
  GameVersion resolvedVersion() const override { return versionValue; }
  std::optional<GameVersion> preferredGame() const override { return preferred; }
  void noteOpened() override {}
  const quarn::WalkthroughStore* walkthroughStore() const override
  {
    // A null pointer stands for a game database without a walkthrough, which the model has to
    // accept.
    return hasWalkthrough ? &walkthrough : nullptr;
  }
  quarn::WalkthroughProgressStore& progressStore() override { return progress; }
  quarn::WalkthroughNotesStore& notesStore() override { return notes; }
  const quarn::DozoduzStore* encyclopedia() const override
  {
    return hasEncyclopedia ? &encyclopediaStore : nullptr;
  }
  std::optional<quarn::SaveState> saveState(GameVersion, const quarn::SignalEvaluator::Candidates&) override
  {
    ++saveStateReads;
    // The state is handed out only while a save is loaded, so setting the state alone still looks
    // like having no save.
    return std::holds_alternative<std::monostate>(save) ? std::nullopt : state;
  }
};

WalkthroughChapter chapter(std::int64_t id, const std::string& kind)
{
  return WalkthroughChapter{id, "c" + std::to_string(id), id, "Chapter " + std::to_string(id), kind};
}

// The key is built from the ID, as "s11" for 11, and is what ticks, notes and report rows are
// stored under. Signals are not part of a step; they are looked up by its ID.
WalkthroughStep step(std::int64_t id, std::optional<std::int64_t> location = std::nullopt)
{
  WalkthroughStep s;
  s.id = id;
  s.key = "s" + std::to_string(id);
  s.ord = id;
  s.title = "Step " + std::to_string(id);
  s.locationID = location;
  return s;
}

struct WalkthroughModelTest : ::testing::Test {
  quarn::test::TempDir dir;
  FakeSources sources{dir.path()};

  // Story 1 (steps 11, 12), gym 2 (21 with badge 1, 22), story 3 (31), postgame 4 (41), gym 5 (51).
  void standardSpine(GameVersion version = GameVersion::emerald)
  {
    // The postgame chapter stands before the last gym on purpose, so that code which cuts the list
    // at the first postgame chapter would lose chapter 5.
    sources.walkthrough.chapterLists[version] = {chapter(1, "story"), chapter(2, "gym"), chapter(3, "story"),
                                                 chapter(4, "postgame"), chapter(5, "gym")};
    sources.walkthrough.stepLists = {{1, {step(11), step(12)}},
                                     {2, {step(21), step(22)}},
                                     {3, {step(31)}},
                                     {4, {step(41)}},
                                     {5, {step(51)}}};
    // Only steps 21 and 51 can be verified from a save. The other five have no signal and depend
    // on a hand tick or on being passed.
    sources.walkthrough.signalLists = {{21, {WalkthroughSignal::badge(1)}},
                                       {51, {WalkthroughSignal::badge(2)}}};
  }

  // Loads a save with no badges and no party. It leaves the generation alone, so a test that calls
  // it after the first refresh must raise the generation itself.
  void openEmerald()
  {
    sources.save = quarn::GBASave(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).build());
    sources.url = QStringLiteral("/saves/emerald.sav");
    quarn::SaveState state;
    state.version = GameVersion::emerald;
    sources.state = state;
  }

  std::vector<std::int64_t> ids(const std::vector<WalkthroughChapter>& chapters)
  {
    std::vector<std::int64_t> out;
    for (const auto& c : chapters)
      out.push_back(c.id);
    return out;
  }
};

// --- Keyed loading -----------------------------------------------------------------------------------------

TEST_F(WalkthroughModelTest, WithoutASaveTheSpineLoadsAndEveryStepIsOpen)
{
  standardSpine();
  WalkthroughModel model(sources);
  model.refresh();
  ASSERT_TRUE(model.spine());
  // Two steps each in chapters 1 and 2 and one each in the other three make seven.
  EXPECT_EQ(model.orderedSpineSteps().size(), 7u);
  EXPECT_FALSE(model.saveState());
  EXPECT_TRUE(model.manualTicks().empty());
  EXPECT_TRUE(model.notesByKey().empty());
  EXPECT_FALSE(model.milestones());
  for (const auto& [s, stepSignals] : model.orderedSpineSteps())
    EXPECT_EQ(model.grader().progress.state(s.id), quarn::WalkthroughStepState::open) << s.id;
  // Reading without a save must not leave an empty progress or notes file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(model.spineLoads(), 1);
  EXPECT_EQ(model.contextLoads(), 1);
  // The first context load places the selection on the current chapter and its landing step.
  EXPECT_EQ(model.selectedChapterID(), 1);
  EXPECT_EQ(model.selectedStepID(), 11);
  ASSERT_TRUE(model.detail());
  EXPECT_EQ(model.detail()->step.id, 11);
}

TEST_F(WalkthroughModelTest, ReloadsOnlyTheLayerWhoseKeyChanged)
{
  standardSpine();
  openEmerald();
  WalkthroughModel model(sources);
  model.refresh();
  // The count is taken after the first load as a baseline, so the check below does not depend on
  // how many queries one load makes.
  const int chapterQueries = sources.walkthrough.chapterQueries;
  model.refresh();
  EXPECT_EQ(model.contextLoads(), 1);
  EXPECT_EQ(model.detailLoads(), 1);

  // An edit reloads the context, not the spine.
  ++sources.generation;
  model.refresh();
  // The store's own counter confirms that the chapters were not fetched again, whatever the model
  // reports.
  EXPECT_EQ(sources.walkthrough.chapterQueries, chapterQueries);
  EXPECT_EQ(model.spineLoads(), 1);
  EXPECT_EQ(model.contextLoads(), 2);
  // The context was rebuilt, but the selected step is the same, so its detail is kept.
  EXPECT_EQ(model.detailLoads(), 1);

  // Selecting a step reloads only the detail.
  model.selectStep(12);
  model.refresh();
  EXPECT_EQ(model.contextLoads(), 2);
  EXPECT_EQ(model.detailLoads(), 2);
  EXPECT_EQ(model.detail()->step.id, 12);
}

TEST_F(WalkthroughModelTest, ABurstOfChangesGivesOneQueuedRefresh)
{
  standardSpine();
  WalkthroughModel model(sources);
  model.refresh();
  // Each pass moves the context key and asks for a refresh. Five separate refreshes would bring
  // the load count to 6; one shared refresh brings it to 2.
  for (int i = 0; i < 5; ++i) {
    ++sources.generation;
    model.scheduleRefresh();
  }
  // The scheduled refresh waits in the event queue, and no event loop runs in a test, so the queue
  // has to be emptied by hand.
  QCoreApplication::processEvents();
  EXPECT_EQ(model.contextLoads(), 2);
}

TEST_F(WalkthroughModelTest, ANewVersionClearsAMissingChapterAndResolvesTheSelectionOnce)
{
  standardSpine();
  // Ruby has chapter 3 alone, so a selection of chapter 5 cannot survive the switch.
  sources.walkthrough.chapterLists[GameVersion::ruby] = {chapter(3, "story")};
  WalkthroughModel model(sources);
  model.refresh();
  model.selectChapter(5);
  model.refresh();
  EXPECT_EQ(model.selectedChapterID(), 5);
  // Later context loads keep the user's selection.
  ++sources.generation;
  model.refresh();
  EXPECT_EQ(model.selectedChapterID(), 5);

  // The generation is left as it was: a changed version is enough to reload both the spine and the
  // context.
  sources.versionValue = GameVersion::ruby;
  model.refresh();
  EXPECT_EQ(model.spineLoads(), 2);
  // The three loads are the first refresh, the raised generation and the new version. Selecting a
  // chapter adds none.
  EXPECT_EQ(model.contextLoads(), 3);
  EXPECT_EQ(model.selectedChapterID(), 3);
  EXPECT_EQ(model.selectedStepID(), 31);
}

TEST_F(WalkthroughModelTest, WithoutAWalkthroughStoreNothingLoadsButTheContext)
{
  // The context does not depend on the spine, so it still loads once when there are no chapters to
  // show.
  sources.hasWalkthrough = false;
  WalkthroughModel model(sources);
  model.refresh();
  EXPECT_FALSE(model.spine());
  EXPECT_TRUE(model.orderedSpineSteps().empty());
  EXPECT_FALSE(model.detail());
  EXPECT_EQ(model.contextLoads(), 1);
}

TEST_F(WalkthroughModelTest, UnresolvedOnlyWithoutSaveAndPreferredGame)
{
  WalkthroughModel model(sources);
  // No refresh has run, so the answer comes straight from the sources, and each change below shows
  // at once.
  EXPECT_TRUE(model.isUnresolved());
  sources.preferred = GameVersion::ruby;
  EXPECT_FALSE(model.isUnresolved());
  sources.preferred.reset();
  openEmerald();
  EXPECT_FALSE(model.isUnresolved());
}

TEST(WalkthroughChapterKind, LabelsAndGlyphsMatchExactly)
{
  EXPECT_EQ(ostrel::ChapterKind::label("gym"), QStringLiteral("Gym"));
  EXPECT_EQ(ostrel::ChapterKind::glyph("glitch"), QStringLiteral("exclamationmark.triangle.fill"));
  // Matching is case-sensitive: "Gym" is an unknown kind and falls back to the story label and
  // glyph.
  EXPECT_EQ(ostrel::ChapterKind::label("Gym"), QStringLiteral("Story"));
  EXPECT_EQ(ostrel::ChapterKind::glyph("Gym"), QStringLiteral("book.closed.fill"));
}

// --- Phases and navigation ---------------------------------------------------------------------------------

TEST_F(WalkthroughModelTest, PhasesSplitAtTheFirstGymAndKeepPostgameApart)
{
  standardSpine();
  WalkthroughModel model(sources);
  model.refresh();
  auto phases = model.chaptersByPhase();
  // The start phase is what precedes the first gym chapter, here chapter 1 alone.
  EXPECT_EQ(ids(phases[WalkPhase::start]), (std::vector<std::int64_t>{1}));
  // Chapter 5 follows the postgame chapter in the list but still belongs to the main phase, since
  // postgame chapters are picked out by kind and not by position.
  EXPECT_EQ(ids(phases[WalkPhase::main]), (std::vector<std::int64_t>{2, 3, 5}));
  EXPECT_EQ(ids(phases[WalkPhase::postgame]), (std::vector<std::int64_t>{4}));

  // Without a gym chapter there is no point to split at, so the story chapters all fall into the
  // main phase and the start phase is empty.
  sources.walkthrough.chapterLists[GameVersion::ruby] = {chapter(1, "story"), chapter(3, "story"),
                                                         chapter(4, "postgame")};
  sources.versionValue = GameVersion::ruby;
  model.refresh();
  phases = model.chaptersByPhase();
  EXPECT_TRUE(phases[WalkPhase::start].empty());
  EXPECT_EQ(ids(phases[WalkPhase::main]), (std::vector<std::int64_t>{1, 3}));
  // Choosing the empty phase changes nothing, not even the lens.
  model.toggleLens(WalkLens::legendaries);
  const auto before = model.selectedChapterID();
  model.selectPhase(WalkPhase::start);
  EXPECT_EQ(model.selectedChapterID(), before);
  EXPECT_EQ(model.lens(), WalkLens::legendaries);
}

TEST_F(WalkthroughModelTest, NavigationStopsAtBothEndsAndRecoversAHiddenStep)
{
  standardSpine();
  WalkthroughModel model(sources);
  model.refresh();
  model.selectChapter(2);
  model.navigateChapter(+1);
  EXPECT_EQ(model.selectedChapterID(), 3);
  // Navigation moves within the phase, so the step from 3 goes to 5 and skips the postgame chapter
  // 4 between them.
  model.navigateChapter(+1);
  EXPECT_EQ(model.selectedChapterID(), 5);
  model.navigateChapter(+1); // last of the main phase
  EXPECT_EQ(model.selectedChapterID(), 5);
  model.selectChapter(2);
  model.navigateChapter(-1); // first of the main phase
  // Chapter 1 comes earlier in the story but belongs to the start phase, so chapter 2 is the lower
  // end here.
  EXPECT_EQ(model.selectedChapterID(), 2);

  // Choosing a chapter also moves the step selection to that chapter's landing step.
  EXPECT_EQ(model.selectedStepID(), 21);
  model.navigateStep(-1);
  EXPECT_EQ(model.selectedStepID(), 21);
  model.navigateStep(+1);
  EXPECT_EQ(model.selectedStepID(), 22);
  model.navigateStep(+1);
  EXPECT_EQ(model.selectedStepID(), 22);

  // A selected step hidden by the search: the next key press selects the first visible step.
  model.setSearchText(QStringLiteral("  step 21 "));
  // The text is trimmed and compared without regard to case, so "  step 21 " finds "Step 21" and
  // hides step 22, which is still selected.
  EXPECT_TRUE(model.searchActive());
  // Counting on from the hidden step 22 would have no valid result, so the key press selects 21
  // even though it asks to go forward.
  model.navigateStep(+1);
  EXPECT_EQ(model.selectedStepID(), 21);
  model.setSearchText(QStringLiteral("   "));
  // Blank text counts as no search, otherwise spaces alone could hide steps.
  EXPECT_FALSE(model.searchActive());
}

TEST_F(WalkthroughModelTest, GymsLensPicksTheFirstIncompleteGymThenTheLastAndToggles)
{
  standardSpine();
  openEmerald();
  WalkthroughModel model(sources);
  model.refresh();
  model.selectChapter(1);
  model.toggleLens(WalkLens::gyms);
  EXPECT_EQ(model.lens(), WalkLens::gyms);
  // No badge is held, so chapter 2 is the first gym still open.
  EXPECT_EQ(model.selectedChapterID(), 2);
  model.toggleLens(WalkLens::gyms);
  EXPECT_FALSE(model.lens());
  // Switching the lens off does not bring back chapter 1, which was selected before it was
  // switched on.
  EXPECT_EQ(model.selectedChapterID(), 2);

  // Every gym complete (both badges held): the last gym chapter.
  sources.state->badges = 3;
  // The mask 3 is binary 11, badges 1 and 2, which meets the signals of steps 21 and 51. Step 22
  // has no signal, yet chapter 2 still counts as complete.
  sources.state->badgeCount = 2;
  ++sources.generation;
  model.refresh();
  model.selectChapter(1);
  model.toggleLens(WalkLens::gyms);
  EXPECT_EQ(model.selectedChapterID(), 5);
}

// --- Ticks and notes ---------------------------------------------------------------------------------------

TEST_F(WalkthroughModelTest, TicksNeedASaveAndBumpTheRevision)
{
  standardSpine();
  WalkthroughModel model(sources);
  model.refresh();
  model.toggleManual(step(11));
  model.saveNote("s11", "hello");
  // Without a save there is nothing to file a tick or note under, so both calls do nothing: no
  // revision, no error and no file.
  EXPECT_EQ(model.progressRevision(), 0);
  EXPECT_EQ(model.notesRevision(), 0);
  EXPECT_FALSE(model.tickError());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));

  openEmerald();
  ++sources.generation;
  model.refresh();
  model.toggleManual(step(11));
  // The revision rises as soon as the tick is written. The grader is part of the context and shows
  // the tick only after the next refresh.
  EXPECT_EQ(model.progressRevision(), 1);
  model.refresh();
  EXPECT_TRUE(model.grader().tickedKeys.contains("s11"));
  EXPECT_EQ(model.grader().progress.state(11), quarn::WalkthroughStepState::ticked);
  // The same call takes the tick away again.
  model.toggleManual(step(11));
  model.refresh();
  EXPECT_FALSE(model.grader().tickedKeys.contains("s11"));

  model.saveNote("s12", "Take the bike");
  model.refresh();
  EXPECT_EQ(model.notesRevision(), 1);
  EXPECT_EQ(model.notesByKey().at("s12").text, "Take the bike");
  // A note of spaces alone deletes the stored one, so the key disappears instead of holding an
  // empty text.
  model.saveNote("s12", "  ");
  model.refresh();
  EXPECT_FALSE(model.notesByKey().contains("s12"));
}

TEST_F(WalkthroughModelTest, AFailedTickWriteSetsTheMessageAndKeepsTheRevision)
{
  standardSpine();
  openEmerald();
  // A regular file stands where the store folder's parent should be, so the folder cannot be
  // created. This makes writes fail without relying on file permissions.
  const auto blocker = dir.path() / "file";
  std::ofstream(blocker) << "x";
  FakeSources broken(blocker / "walkthrough");
  // The same spine, save and state are copied over, so the folder is the difference that makes the
  // write fail.
  broken.walkthrough = sources.walkthrough;
  broken.save = sources.save;
  broken.state = sources.state;
  WalkthroughModel model(broken);
  model.refresh();
  model.toggleManual(step(11));
  ASSERT_TRUE(model.tickError());
  EXPECT_TRUE(model.tickError()->startsWith(QStringLiteral("Couldn’t record that step: ")));
  // The message must go on past the fixed prefix, so that the cause of the failure reaches the
  // user.
  EXPECT_GT(model.tickError()->size(), QStringLiteral("Couldn’t record that step: ").size());
  EXPECT_EQ(model.progressRevision(), 0);
  model.saveNote("s11", "x");
  ASSERT_TRUE(model.noteError());
  EXPECT_TRUE(model.noteError()->startsWith(QStringLiteral("Couldn’t save that note: ")));
  EXPECT_EQ(model.notesRevision(), 0);
}

TEST_F(WalkthroughModelTest, SpaceKeyRefusesSignalledHiddenAndSavelessSteps)
{
  standardSpine();
  WalkthroughModel model(sources);
  model.refresh();
  model.selectChapter(1);
  model.toggleManualIfAllowed(); // no save
  EXPECT_EQ(model.progressRevision(), 0);

  openEmerald();
  ++sources.generation;
  model.refresh();
  model.selectChapter(2); // lands on 21, a badge step
  ASSERT_EQ(model.selectedStepID(), 21);
  // Step 21 is judged by its badge signal, so the space key must not tick it by hand.
  model.toggleManualIfAllowed();
  EXPECT_EQ(model.progressRevision(), 0);

  model.selectStep(22);
  // Step 22 is not missable, so the filter hides it while it stays selected. A key press must not
  // change a step the user cannot see.
  model.setFilterMissables(true); // hides 22
  model.toggleManualIfAllowed();
  EXPECT_EQ(model.progressRevision(), 0);
  model.setFilterMissables(false);
  model.toggleManualIfAllowed();
  EXPECT_EQ(model.progressRevision(), 1);

  // A hand tick on a signalled step is not removed by the space key either.
  sources.progress.setTicked("s21", true, *model.saveIdentity(), GameVersion::emerald, 5, 0);
  // The tick was written straight to the store, past the model, so its revision did not move.
  // Raising the generation makes the context read the ticks again.
  ++sources.generation;
  model.refresh();
  model.selectStep(21);
  model.toggleManualIfAllowed();
  // The revision is still 1, from the tick on step 22, which shows that the key press wrote
  // nothing.
  EXPECT_EQ(model.progressRevision(), 1);
  EXPECT_TRUE(model.grader().tickedKeys.contains("s21"));
}

TEST_F(WalkthroughModelTest, AManualTickFlipsAnyStep)
{
  // The tick itself does not look at signals: the callers (the status control, the space key) decide.
  standardSpine();
  WalkthroughModel model(sources);
  openEmerald();
  ++sources.generation;
  model.refresh();
  model.toggleManual(step(21)); // a badge step
  model.refresh();
  EXPECT_EQ(model.progressRevision(), 1);
  EXPECT_TRUE(model.grader().tickedKeys.contains("s21"));
  model.toggleManual(step(21));
  model.refresh();
  // Setting and removing a tick are both writes, so each raises the revision by one.
  EXPECT_EQ(model.progressRevision(), 2);
  EXPECT_FALSE(model.grader().tickedKeys.contains("s21"));
}

// --- Battle teams ------------------------------------------------------------------------------------------

quarn::GymTeam team(std::int64_t ord, const std::string& leader, const std::string& bracket,
                    bool rematch = false)
{
  quarn::GymTeam t;
  t.ord = ord;
  t.leader = leader;
  t.bracket = bracket;
  t.rematch = rematch;
  return t;
}

TEST_F(WalkthroughModelTest, BattleTeamsByBadgeOrByTitle)
{
  standardSpine();
  // With two badge signals the first one decides: badge 3 gives Wattson, and Norman's badge 5 is
  // not added. Wattson's rematch row has the same ord and is left out too.
  sources.walkthrough.signalLists[21] = {WalkthroughSignal::badge(3), WalkthroughSignal::badge(5)};
  // No gym row has ord 7. The step below also carries a title naming Sidney, to show that a badge
  // step does not fall back to its title.
  sources.walkthrough.signalLists[22] = {WalkthroughSignal::badge(7)};
  sources.walkthrough.signalLists[51] = {WalkthroughSignal::badge(11)};
  sources.encyclopediaStore.gymTeamLists[GameVersion::emerald] = {team(3, "Wattson", "gym"),
                                                                  team(3, "Wattson", "gym", true),
                                                                  team(5, "Norman", "gym"),
                                                                  team(6, "Tate", "gym"),
                                                                  team(6, "Liza", "gym"),
                                                                  team(1, "Sidney", "elite4"),
                                                                  team(2, "Champion Wallace", "champion"),
                                                                  team(1, "Sidney", "elite4", true),
                                                                  team(11, "Lt. Surge", "gym")};
  WalkthroughModel model(sources);
  model.refresh();
  // A rematch row is marked with a star, so one that slipped through would appear as "Sidney*" and
  // fail the comparison.
  const auto leaders = [](const std::vector<quarn::GymTeam>& teams) {
    std::vector<std::string> out;
    for (const auto& t : teams)
      out.push_back(t.leader + (t.rematch ? "*" : ""));
    return out;
  };
  EXPECT_EQ(leaders(model.resolveBattleTeams(step(21))), (std::vector<std::string>{"Wattson"}));
  auto sidney = step(22);
  sidney.title = "Beat Sidney";
  EXPECT_TRUE(model.resolveBattleTeams(sidney).empty()); // badge 7 has no gym row
  EXPECT_EQ(leaders(model.resolveBattleTeams(step(51))), (std::vector<std::string>{"Lt. Surge"}));

  // ID 99 is not in the spine and so has no badge signal, which leaves the title as the way to
  // find teams.
  auto e4 = step(99);
  e4.title = "Elite Four: SIDNEY and the Champion";
  // Names match without regard to case. The champion is found although the title does not say
  // Wallace, and the teams come in the order of the rows.
  EXPECT_EQ(leaders(model.resolveBattleTeams(e4)), (std::vector<std::string>{"Sidney", "Champion Wallace"}));
  auto gymTitle = step(98);
  gymTitle.title = "Wattson's gym";
  // Titles are matched against Elite Four and champion rows. A gym leader's name in the title is
  // not enough without the badge signal.
  EXPECT_TRUE(model.resolveBattleTeams(gymTitle).empty());

  // A double battle gives both rows.
  sources.walkthrough.signalLists[21] = {WalkthroughSignal::badge(6)};
  // Signals are read along with the spine, so the changed one would not be seen under the same
  // version. Switching to Ruby forces a new spine load.
  sources.versionValue = GameVersion::ruby;
  sources.walkthrough.chapterLists[GameVersion::ruby] =
      sources.walkthrough.chapterLists[GameVersion::emerald];
  sources.encyclopediaStore.gymTeamLists[GameVersion::ruby] =
      sources.encyclopediaStore.gymTeamLists[GameVersion::emerald];
  model.refresh();
  EXPECT_EQ(leaders(model.resolveBattleTeams(step(21))), (std::vector<std::string>{"Tate", "Liza"}));

  // No refresh follows: the encyclopedia is asked at the time of the call, so its absence takes
  // effect at once.
  sources.hasEncyclopedia = false;
  EXPECT_TRUE(model.resolveBattleTeams(step(21)).empty());
}

// --- Checklist and objective -------------------------------------------------------------------------------

TEST_F(WalkthroughModelTest, ChecklistText)
{
  ostrel::WalkthroughSpine empty;
  EXPECT_EQ(ostrel::WalkChecklistExport::markdown(empty, GameVersion::emerald, {}),
            "# Remaining Walkthrough Checklist\n\n_All steps complete for progress._");

  // Chapter 2 has no steps, so the checklist below must not print a heading for it.
  sources.walkthrough.chapterLists[GameVersion::emerald] = {chapter(1, "story"), chapter(2, "gym")};
  auto starred = step(12);
  starred.title = "Get *the* [bike]_";
  sources.walkthrough.stepLists = {{1, {step(11), starred}}, {2, {}}};
  openEmerald();
  WalkthroughModel model(sources);
  // Before the first refresh there is no spine, which is told apart from a finished walkthrough by
  // returning nothing at all.
  EXPECT_FALSE(model.remainingChecklist());
  model.refresh();
  model.toggleManual(step(11));
  model.refresh();
  // The ticked step 11 is gone, and the title's Markdown characters are copied as they stand,
  // without escaping. Unlike the text for a finished walkthrough, this one ends in a line break.
  EXPECT_EQ(*model.remainingChecklist(), "# Remaining Walkthrough Checklist\n\n## Chapter 1\n"
                                         "- [ ] Get *the* [bike]_ \u2014 Chapter 1\n");
  ASSERT_TRUE(model.nextObjective());
  EXPECT_EQ(*model.nextObjective(), (ostrel::WalkthroughNextObjective{"Chapter 1", "Get *the* [bike]_"}));
}

} // namespace

namespace {

// --- Miss report -------------------------------------------------------------------------------------------

// At 3 badges every uncaught White exclusive is listed, whether the save could catch it now, only after the
// postgame or the eighth badge, or cannot tell; a caught one is not.
TEST(WalkMissReportExclusives, EveryUncaughtExclusiveIsListedWhateverTheSaveCanCatchNow)
{
  // The planner shares ownership of the store and is created while the store is still empty, so
  // the rows added below must be visible through the shared object.
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  const quarn::AcquisitionPlanner planner(store);
  std::vector<quarn::TolvListItem> list;
  const std::vector<std::pair<std::int64_t, std::vector<quarn::Requirement>>> species = {
      {1, {}},                                                       // a gift open now
      {2, {{quarn::RequirementKind::postgame, 0, std::nullopt, 0}}}, // after the credits
      {3, {{quarn::RequirementKind::badge, 8, std::nullopt, 0}}},    // behind the eighth badge
      {4, {{quarn::RequirementKind::event, 0, std::nullopt, 0}}},    // the save cannot tell
      {5, {}},                                                       // caught already
  };
  for (const auto& [key, requirements] : species) {
    quarn::TolvListItem item;
    item.speciesKey = key;
    list.push_back(item);
    quarn::AcquisitionRow row;
    // Requirements are looked up by acquisition ID, so using the species key as that ID ties each
    // row to its own requirement list.
    row.acqID = key;
    row.method = quarn::AcquisitionMethod::gift;
    store->acquisitionLists[{GameVersion::white, key, "base"}] = {row};
    store->requirementLists[key] = requirements;
  }
  store->speciesLists[GameVersion::white] = list;
  quarn::SaveState state;
  state.version = GameVersion::white;
  // The mask has badges 1 to 3 set, so the eighth badge that species 3 needs is not held.
  state.badges = 0b111;
  state.badgeCount = 3;
  state.caughtSpecies = {5};
  std::vector<std::int64_t> keys;
  for (const auto& row :
       ostrel::WalkMissReportBuilder::versionExclusiveRows(GameVersion::white, state, store.get(), &planner))
    keys.push_back(*row.speciesKey);
  // Sorting leaves the order of the rows out of the check; only which species are listed matters.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::int64_t>{1, 2, 3, 4}));
}

// Exclusive means no other version of the generation has it: Emerald's starters are in Ruby and Sapphire
// too, and only what none of Ruby, Sapphire, FireRed and LeafGreen has is Emerald's own.
TEST(WalkMissReportExclusives, OnlyWhatNoOtherVersionOfTheGenerationHas)
{
  auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
  const quarn::AcquisitionPlanner planner(store);
  struct Case {
    std::int64_t key;
    std::vector<GameVersion> alsoIn;
  };
  const std::vector<Case> cases = {
      {258, {GameVersion::ruby, GameVersion::sapphire}}, // Mudkip
      {270, {GameVersion::sapphire}},                    // Lotad
      {273, {GameVersion::ruby}},                        // Seedot
      {1, {GameVersion::fireRed, GameVersion::leafGreen}},
      {23, {GameVersion::fireRed}},
      {43, {GameVersion::leafGreen}},
      {251, {GameVersion::crystal}}, // another generation's version does not count
      {385, {}},
  };
  std::vector<quarn::TolvListItem> list;
  quarn::AcquisitionRow gift;
  // One gift row serves all species and versions. No requirements are stored for it, so
  // availability plays no part in the result.
  gift.acqID = 1;
  gift.method = quarn::AcquisitionMethod::gift;
  for (const Case& c : cases) {
    quarn::TolvListItem item;
    item.speciesKey = c.key;
    list.push_back(item);
    store->acquisitionLists[{GameVersion::emerald, c.key, "base"}] = {gift};
    // A species counts as present in another version simply by having an acquisition row there;
    // the species list is filled for Emerald alone.
    for (const GameVersion other : c.alsoIn)
      store->acquisitionLists[{other, c.key, "base"}] = {gift};
  }
  store->speciesLists[GameVersion::emerald] = list;
  quarn::SaveState state;
  // Nothing is marked as caught, so a species missing from the result was dropped for not being
  // exclusive.
  state.version = GameVersion::emerald;
  std::vector<std::int64_t> keys;
  for (const auto& row :
       ostrel::WalkMissReportBuilder::versionExclusiveRows(GameVersion::emerald, state, store.get(), &planner)) {
    keys.push_back(*row.speciesKey);
    EXPECT_EQ(row.subtitle, "Exclusive to Emerald");
  }
  std::sort(keys.begin(), keys.end());
  // Six of the eight species have a row in another version of the same generation. That leaves
  // 251, shared only with Crystal, and 385, shared with none.
  EXPECT_EQ(keys, (std::vector<std::int64_t>{251, 385}));
}

TEST_F(WalkthroughModelTest, MissReportIsEmptyWithoutASpineAndBuiltOncePerContext)
{
  sources.hasWalkthrough = false;
  {
    WalkthroughModel model(sources);
    model.refresh();
    // An empty report is returned directly and does not count as a build.
    EXPECT_EQ(model.missReport(), ostrel::WalkMissReport{});
    EXPECT_EQ(model.missReportBuilds(), 0);
  }
  sources.hasWalkthrough = true;
  standardSpine();
  auto missable = step(12);
  missable.missable = true;
  sources.walkthrough.stepLists[1] = {step(11), missable};
  sources.walkthrough.rewardLists[12] = {{"item", 1, "Master Ball"}, {"item", 2, "Nugget"}};
  openEmerald();
  sources.state->badges = 1; // step 21 verified: 11 and 12 lie behind the frontier
  sources.state->badgeCount = 1;
  WalkthroughModel model(sources);
  model.refresh();
  // The report is built when first asked for and then kept with the context, so repeated calls
  // while drawing cost one build.
  for (int repaint = 0; repaint < 3; ++repaint)
    model.missReport();
  EXPECT_EQ(model.missReportBuilds(), 1);
  const auto& report = model.missReport();
  EXPECT_TRUE(report.missableSteps.empty()) << "a passed step without signals is presumed";
  // A raised generation replaces the context and drops the kept report, so the next call builds it
  // anew.
  ++sources.generation;
  model.refresh();
  model.missReport();
  EXPECT_EQ(model.missReportBuilds(), 2);

  // Nothing verified: the missable step is open at the frontier of -1, so only its rewards are listed.
  sources.state->badges = 0;
  ++sources.generation;
  model.refresh();
  const auto& open = model.missReport();
  EXPECT_TRUE(open.missableSteps.empty());
  // Step 12 has two rewards but gives a single row, named after the step's key, with the item
  // names joined by a comma.
  ASSERT_EQ(open.unclaimedRewards.size(), 1u);
  EXPECT_EQ(open.unclaimedRewards[0].id, "reward-s12");
  EXPECT_EQ(open.unclaimedRewards[0].subtitle, "Master Ball, Nugget");
  EXPECT_EQ(open.unclaimedRewards[0].chapterID, 1);

  // A missable step behind the frontier whose signal the save shows unmet.
  auto unmet = step(22);
  unmet.missable = true;
  sources.walkthrough.stepLists[2] = {step(21), unmet};
  sources.walkthrough.signalLists[22] = {WalkthroughSignal::badge(8)};
  // Mask 3 verifies steps 21 and 51, so step 22 lies between verified steps and has been passed.
  // Its own signal wants badge 8, which the mask lacks, so it is reported as missed instead of
  // presumed done.
  sources.state->badges = 3;
  // Steps and signals belong to the spine, which a raised generation does not reload; a new
  // version does, and it reloads the context as well.
  sources.versionValue = GameVersion::sapphire; // a new spine
  sources.walkthrough.chapterLists[GameVersion::sapphire] =
      sources.walkthrough.chapterLists[GameVersion::emerald];
  model.refresh();
  const auto& passed = model.missReport();
  ASSERT_EQ(passed.missableSteps.size(), 1u);
  // The row takes its ID from the step key and its subtitle from the chapter title, then carries
  // chapter ID 2 and step ID 22. The last field is empty because no species is involved.
  EXPECT_EQ(passed.missableSteps[0],
            (ostrel::WalkMissReportRow{"miss-s22", ostrel::WalkMissReportRow::Kind::missableStep, "Step 22",
                                       "Chapter 2", 2, 22, std::nullopt}));
}

} // namespace

namespace {

TEST_F(WalkthroughModelTest, MilestonesCountKantoNumbersEvenWhereTheGameHasARegionalDex)
{
  standardSpine();
  openEmerald();
  // Species 300 has no entry in the list below but still counts toward the national total of 3.
  sources.state->caughtSpecies = {1, 252, 300};
  quarn::TolvListItem treecko;
  treecko.speciesKey = 252;
  treecko.nationalDex = 252;
  // Regional number 1 is the trap: counting Kanto by regional numbers would include Treecko and
  // give 2, while its national number 252 is out of range.
  treecko.regionalDexNum = 1;
  sources.encyclopediaStore.speciesLists[GameVersion::emerald] = {treecko};
  WalkthroughModel model(sources);
  model.refresh();
  ASSERT_TRUE(model.milestones());
  EXPECT_EQ(model.milestones()->kantoCaught, 1) << "only national number 1";
  EXPECT_EQ(model.milestones()->nationalCaught, 3);
}

} // namespace

namespace {

// --- Coach -------------------------------------------------------------------------------------------------

class CoachSources : public FakeSources {
public:
  using FakeSources::FakeSources;
  // Returned in full whatever frontier is given, so a test that sets it controls the coach's input
  // directly.
  std::vector<quarn::CatchTarget> targets;
  // Records the place set of the latest call. It is mutable because the query is const, and stays
  // empty until the model has asked for targets.
  mutable std::optional<std::set<std::int64_t>> frontier;
  std::vector<quarn::CatchTarget>
  catchTargets(GameVersion, const quarn::SaveState&,
               const std::optional<std::set<std::int64_t>>& given) const override
  {
    frontier = given;
    return targets;
  }
  std::optional<std::string> speciesName(std::int64_t internalID) const override
  {
    // Names are asked for by internal ID, not by species key: 277 is the ID that a test below
    // assigns to species 252.
    return internalID == 277 ? std::optional<std::string>("Treecko") : std::nullopt;
  }
};

quarn::CatchTarget target(std::int64_t species, std::int64_t location, std::int64_t grade)
{
  quarn::CatchTarget t;
  t.speciesKey = species;
  t.locationID = location;
  t.locationName = "Route " + std::to_string(location);
  t.grade = grade;
  return t;
}

// The coach only sends a save to places the story has reached: at 0 badges FireRed's Pallet Town, Viridian
// Forest and Pewter City's gym, never Mt. Moon beyond it, an optional cave or the postgame.
TEST(WalkthroughCoach, CatchesAreSoughtWithinTheStorysFrontier)
{
  quarn::test::TempDir dir;
  CoachSources sources(dir.path());
  sources.versionValue = GameVersion::fireRed;
  sources.walkthrough.chapterLists[GameVersion::fireRed] = {chapter(1, "story"),    chapter(2, "gym"),
                                                            chapter(3, "optional"), chapter(4, "story"),
                                                            chapter(5, "gym"),      chapter(6, "postgame")};
  // The second number of each step is its place. Place 91 appears twice, after the first badge in
  // step 22 and again at step 51, so it must enter through whichever step is reached first.
  sources.walkthrough.stepLists = {{1, {step(11, 88), step(12, 126)}},
                                   {2, {step(21, 90), step(22, 91)}},
                                   {3, {step(31, 181)}},
                                   {4, {step(41, 127)}},
                                   {5, {step(51, 91)}},
                                   {6, {step(61, 169)}}};
  sources.walkthrough.signalLists = {{21, {WalkthroughSignal::badge(1)}},
                                     {51, {WalkthroughSignal::badge(2)}}};
  sources.save = quarn::GBASave(quarn::test::Gen3ImageBuilder(quarn::GameVariant::fireRedLeafGreen).build());
  quarn::SaveState state;
  state.version = GameVersion::fireRed;
  sources.state = state;
  WalkthroughModel model(sources);
  model.refresh();
  // The frontier runs up to and including step 21, which gives the first badge: places 88, 126 and
  // 90. Step 22 is in the same chapter but comes after the badge, so 91 is still out.
  EXPECT_EQ(sources.frontier, (std::set<std::int64_t>{88, 126, 90}));

  // Only the count is raised and the mask stays at its default, so the frontier is driven by the
  // number of badges. The sources hold a copy of the state, which is why it is assigned again
  // after each change.
  state.badgeCount = 1;
  sources.state = state;
  ++sources.generation;
  model.refresh();
  // One badge opens step 22 at 91 and step 41 at 127, and runs on to step 51, the next gym, whose
  // place 91 is already in the set.
  EXPECT_EQ(sources.frontier, (std::set<std::int64_t>{88, 126, 90, 91, 127}));

  state.badgeCount = 2;
  state.postgameComplete = true;
  sources.state = state;
  ++sources.generation;
  model.refresh();
  // The finished postgame adds 169. Place 181 stays out even now, because its chapter is optional.
  EXPECT_EQ(sources.frontier, (std::set<std::int64_t>{88, 126, 90, 91, 127, 169}));
}

TEST(WalkthroughCoach, PicksTheFirstThreeAndGroupsEveryTargetByRoute)
{
  quarn::test::TempDir dir;
  CoachSources sources(dir.path());
  sources.walkthrough.chapterLists[GameVersion::emerald] = {chapter(1, "story")};
  sources.walkthrough.stepLists = {{1, {step(11)}}};
  // These entries set up the naming cases: 252 leads to an ID with a name, 999 to ID 0 and 300 to
  // an ID without a name, while 7 and 280 have no entry.
  sources.encyclopediaStore.internalIDs[{GameVersion::emerald, 252, "base"}] = 277;
  sources.encyclopediaStore.internalIDs[{GameVersion::emerald, 999, "base"}] = 0;
  sources.encyclopediaStore.internalIDs[{GameVersion::emerald, 300, "base"}] = 320;
  sources.targets = {target(252, 101, 90), target(7, 102, 80), target(999, 103, 80), target(300, 103, 70),
                     target(280, 104, 80)};
  WalkthroughModel model(sources);
  model.refresh();
  EXPECT_FALSE(model.coach()) << "no save";

  sources.save = quarn::GBASave(quarn::test::Gen3ImageBuilder(quarn::GameVariant::emerald).build());
  sources.state = quarn::SaveState{};
  ++sources.generation;
  model.refresh();
  ASSERT_TRUE(model.coach());
  const auto& picks = model.coach()->topPicks;
  // Five targets give three picks, taken from the front in the order the engine delivered them.
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[0].name, "Treecko");
  // A species without an internal ID shows its number padded to three digits, and one mapped to ID
  // 0 shows a dash.
  EXPECT_EQ(picks[1].name, "#007");
  EXPECT_EQ(picks[2].name, "\u2014");
  EXPECT_EQ(model.coach()->objective, (ostrel::WalkthroughNextObjective{"Chapter 1", "Step 11"}));

  std::vector<std::int64_t> routes;
  for (const auto& route : model.missedRoutes())
    routes.push_back(route.locationID);
  // 101 (grade 90); then grade 80: 103 with two species before 102 and 104 with one.
  EXPECT_EQ(routes, (std::vector<std::int64_t>{101, 103, 102, 104}));
  // Within a route the species keep the order of the targets, here grade 80 before grade 70.
  EXPECT_EQ(model.missedRoutes()[1].species, (std::vector<std::int64_t>{999, 300}));

  // With fewer than three targets the list is simply shorter and is not padded.
  sources.targets.resize(2);
  ++sources.generation;
  model.refresh();
  EXPECT_EQ(model.coach()->topPicks.size(), 2u);
}

} // namespace

namespace {

// --- Wiring to the document and the profile ----------------------------------------------------------------

TEST(WalkthroughModelWiring, DocumentAndProfileChangesQueueOneRefresh)
{
  quarn::test::TempDir dir;
  // The model created below is given no walkthrough store, so the shared service has to be
  // installed before it. The store it builds has different chapters for each game, which lets the
  // selected chapter show which game was loaded.
  ostrel::WalkthroughService::installShared(std::make_unique<ostrel::WalkthroughService>(
      [] {
        auto store = std::make_unique<FakeWalkthroughStore>();
        store->chapterLists[GameVersion::fireRed] = {chapter(1, "story")};
        store->chapterLists[GameVersion::ruby] = {chapter(2, "gym")};
        return store;
      },
      dir.path()));
  // Settings are kept in a file in the temporary folder, so the test does not touch the user's
  // own.
  ostrel::UserDefaults defaults(QString::fromStdString((dir.path() / "defaults.ini").string()));
  ostrel::DozoduzProfile profile(defaults);
  ostrel::SaveDocument document;
  // The model is declared last and so destroyed first, while the document and profile it was given
  // still exist.
  std::unique_ptr<WalkthroughModel> model(WalkthroughModel::forDocument(document, profile, nullptr));
  EXPECT_FALSE(model->spine()) << "nothing loads before the queued refresh";
  QCoreApplication::processEvents();
  ASSERT_TRUE(model->spine());
  // With no save and no preferred game, FireRed's chapter is the one loaded.
  EXPECT_EQ(model->selectedChapterID(), 1);

  profile.setPreferredGame(GameVersion::ruby);
  QCoreApplication::processEvents();
  // The changed preference costs one load of each layer, so both counters go from 1 to 2.
  EXPECT_EQ(model->spineLoads(), 2);
  EXPECT_EQ(model->contextLoads(), 2);
  EXPECT_EQ(model->selectedChapterID(), 2);
}

} // namespace

namespace {

// --- Step detail -------------------------------------------------------------------------------------------

TEST_F(WalkthroughModelTest, DetailReadsThePlaceOnlyForAStepWithALocation)
{
  sources.walkthrough.chapterLists[GameVersion::emerald] = {chapter(1, "story")};
  // The three steps cover no place, a place with a name (77) and a place that the location list
  // does not contain (78).
  sources.walkthrough.stepLists = {{1, {step(11), step(12, 77), step(13, 78)}}};
  sources.walkthrough.rewardLists[11] = {{"item", 4, "Poke Ball"}};
  quarn::TolvLocation route;
  route.locationID = 77;
  route.name = "Route 104";
  sources.encyclopediaStore.locationLists[GameVersion::emerald] = {route};
  quarn::LocationEncounterSpecies wurmple;
  wurmple.speciesKey = 265;
  sources.encyclopediaStore.locationEncounterLists[{GameVersion::emerald, 77}] = {wurmple};
  // Two entries here against one for place 77 make the count tell which place was read.
  sources.encyclopediaStore.locationEncounterLists[{GameVersion::emerald, 78}] = {wurmple, wurmple};
  WalkthroughModel model(sources);
  model.refresh();

  ASSERT_TRUE(model.detail());
  EXPECT_EQ(model.detail()->step.id, 11);
  EXPECT_FALSE(model.detail()->locationName);
  EXPECT_TRUE(model.detail()->encounters.empty());
  EXPECT_EQ(model.detail()->rewards.size(), 1u);
  // A step without a place must not query the encyclopedia at all; an empty result alone would not
  // prove that.
  EXPECT_EQ(sources.encyclopediaStore.calls("encountersAtLocation"), 0);
  // No save is loaded, so there is no party to take levels from.
  EXPECT_TRUE(model.detail()->partyLevels.empty());

  model.selectStep(12);
  model.refresh();
  EXPECT_EQ(model.detail()->locationName, "Route 104");
  EXPECT_EQ(model.detail()->encounters.size(), 1u);

  // A location the encyclopedia does not name is still asked for its encounters.
  model.selectStep(13);
  model.refresh();
  EXPECT_FALSE(model.detail()->locationName);
  EXPECT_EQ(model.detail()->encounters.size(), 2u);

  model.selectStep(999);
  model.refresh();
  // An ID that is not in the spine clears the detail, so the panel does not go on showing step 13.
  EXPECT_FALSE(model.detail());
}

} // namespace
