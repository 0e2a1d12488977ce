#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "OstrelTolv/Services/LoadedSave.h"
#include "OstrelTolv/Services/WalkthroughBoards.h"
#include "OstrelTolv/Services/WalkthroughMilestones.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Engines/CoachEngine.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Progress/SaveIdentity.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Walkthrough/SignalEvaluator.h"
#include "QuarnKit/Walkthrough/WalkthroughFiles.h"
#include "QuarnKit/Walkthrough/WalkthroughNotesStore.h"
#include "QuarnKit/Walkthrough/WalkthroughProgress.h"
#include "QuarnKit/Walkthrough/WalkthroughProgressStore.h"
#include "QuarnKit/Walkthrough/WalkthroughStore.h"

namespace ostrel {

class DozoduzProfile;
class GameDataService;
class SaveDocument;

// What the walkthrough model reads and writes outside itself: the open save, the profile's version, the
// walkthrough store with the tick and note files, and the encyclopedia. Tests supply fakes.
class WalkthroughSources {
public:
  virtual ~WalkthroughSources() = default;

  // The open document.
  virtual const LoadedSave& loaded() const = 0;
  virtual std::optional<QString> fileURL() const = 0;
  virtual std::int64_t saveGeneration() const = 0;

  // The profile.
  virtual quarn::GameVersion resolvedVersion() const = 0;
  virtual std::optional<quarn::GameVersion> preferredGame() const = 0;
  // Records the open save's version as owned.
  virtual void noteOpened() = 0;

  // Null when the walkthrough database did not open.
  virtual const quarn::WalkthroughStore* walkthroughStore() const = 0;
  virtual quarn::WalkthroughProgressStore& progressStore() = 0;
  virtual quarn::WalkthroughNotesStore& notesStore() = 0;

  // Null without an encyclopedia store.
  virtual const quarn::DozoduzStore* encyclopedia() const = 0;
  // The open save's facts for the version with the candidates read; nothing without a save or store.
  virtual std::optional<quarn::SaveState> saveState(quarn::GameVersion version,
                                                    const quarn::SignalEvaluator::Candidates& candidates) = 0;
  // Null without an encyclopedia store.
  virtual const quarn::AcquisitionPlanner* planner() const { return nullptr; }
  // The coach's ranked catch targets; empty without an encyclopedia store and score engine.
  // The frontier is the set of places the save is known to have reached (see CoachEngine).
  virtual std::vector<quarn::CatchTarget> catchTargets(quarn::GameVersion, const quarn::SaveState&,
                                                       const std::optional<std::set<std::int64_t>>&) const
  {
    return {};
  }
  // The game data's name of a Generation III species; nothing when unknown.
  virtual std::optional<std::string> speciesName(std::int64_t) const { return std::nullopt; }
  // The game-data service the coach's matchups read; null leaves the coach without a challenge.
  virtual GameDataService* gameData() const { return nullptr; }
};

// The sources of the running application: a document, the profile and the shared walkthrough and
// encyclopedia services.
class DocumentWalkthroughSources : public WalkthroughSources {
public:
  DocumentWalkthroughSources(SaveDocument& document, DozoduzProfile& profile);

  const LoadedSave& loaded() const override;
  std::optional<QString> fileURL() const override;
  std::int64_t saveGeneration() const override;
  quarn::GameVersion resolvedVersion() const override;
  std::optional<quarn::GameVersion> preferredGame() const override;
  void noteOpened() override;
  const quarn::WalkthroughStore* walkthroughStore() const override;
  quarn::WalkthroughProgressStore& progressStore() override;
  quarn::WalkthroughNotesStore& notesStore() override;
  const quarn::DozoduzStore* encyclopedia() const override;
  std::optional<quarn::SaveState> saveState(quarn::GameVersion version,
                                            const quarn::SignalEvaluator::Candidates& candidates) override;
  const quarn::AcquisitionPlanner* planner() const override;
  std::vector<quarn::CatchTarget>
  catchTargets(quarn::GameVersion version, const quarn::SaveState& state,
               const std::optional<std::set<std::int64_t>>& frontier) const override;
  std::optional<std::string> speciesName(std::int64_t internalID) const override;
  GameDataService* gameData() const override;

  SaveDocument& document() const { return document_; }
  DozoduzProfile& profile() const { return profile_; }

private:
  SaveDocument& document_;
  DozoduzProfile& profile_;
};

// A version's loaded walkthrough: chapters in order, each chapter's steps and each step's signals.
struct WalkthroughSpine {
  std::vector<quarn::WalkthroughChapter> chapters;
  std::unordered_map<std::int64_t, std::vector<quarn::WalkthroughStep>> stepsByChapter;
  std::unordered_map<std::int64_t, std::vector<quarn::WalkthroughSignal>> signalsByStep;
  // The version's places by name, for the places a step's route line passes through; empty without an
  // encyclopedia.
  std::map<std::string, std::int64_t> placeIDs;

  // The candidates of every signal, in reading order.
  quarn::SignalEvaluator::Candidates signalCandidates() const;
  // The chapter's steps; empty when it has none.
  const std::vector<quarn::WalkthroughStep>& steps(std::int64_t chapterID) const;
  const std::vector<quarn::WalkthroughSignal>& stepSignals(std::int64_t stepID) const;
  // The badge numbers the steps signal, each once, in reading order: the order the gyms are challenged in.
  std::vector<std::int64_t> badgeOrder() const;
  // The places a save with that many badges is known to have reached: those of the story's steps (never the
  // optional or glitch chapters; the postgame's only after the credits) and the places their route lines
  // pass through ("Pallet Town → Route 1 → Viridian City"), up to and including the step that wins the next
  // badge in badgeOrder().
  std::set<std::int64_t> frontier(std::int64_t badgeCount, bool postgame) const;
};

// Everything known about the player's progress through the spine.
struct StepGrader {
  std::optional<quarn::SaveState> saveState;
  std::set<std::string> tickedKeys;
  std::map<std::string, quarn::ManualTick> ticksByKey;
  std::optional<std::int64_t> currentPlayTimeMinutes;
  quarn::WalkthroughProgress progress;
};

// Display label and symbol name of a chapter kind.
namespace ChapterKind {
QString label(const std::string& kind);
QString glyph(const std::string& kind);
} // namespace ChapterKind

enum class WalkPhase { start = 0, main = 1, postgame = 2 };
enum class WalkLens { gyms, legendaries };

struct PhaseSummary {
  WalkPhase phase = WalkPhase::main;
  std::vector<quarn::WalkthroughChapter> chapters;
  int chaptersDone = 0;
  int stepsDone = 0;
  int stepsTotal = 0;
};

// The selected step's detail.
struct WalkthroughStepDetail {
  quarn::WalkthroughStep step;
  std::vector<quarn::Requirement> requirements;
  std::vector<quarn::WalkthroughReward> rewards;
  std::optional<std::string> locationName;
  std::vector<quarn::LocationEncounterSpecies> encounters;
  std::vector<quarn::GymTeam> battleTeams;
  std::vector<quarn::LocatedItemFind> locatedItems;
  std::vector<quarn::TrainerInfo> routeTrainers;
  std::vector<std::int64_t> partyLevels;
};

// The chapter and step of the next objective.
struct WalkthroughNextObjective {
  std::string chapterTitle;
  std::string stepTitle;
  friend bool operator==(const WalkthroughNextObjective&, const WalkthroughNextObjective&) = default;
};

// The search test of the walkthrough: the trimmed, lower-cased query in the step's title, body or chapter
// title; a blank query matches everything.
namespace WalkthroughFilterLogic {
bool matchesSearch(const QString& query, const quarn::WalkthroughStep& step, const std::string& chapterTitle);
} // namespace WalkthroughFilterLogic

// One row of the miss report.
struct WalkMissReportRow {
  enum class Kind { missableStep, versionExclusive, unclaimedReward };
  std::string id;
  Kind kind = Kind::missableStep;
  std::string title;
  std::string subtitle;
  std::optional<std::int64_t> chapterID;
  std::optional<std::int64_t> stepID;
  std::optional<std::int64_t> speciesKey;
  friend bool operator==(const WalkMissReportRow&, const WalkMissReportRow&) = default;
};

// What the player may have missed: passed missable steps, uncaught version exclusives and the rewards of
// missable steps not yet complete.
struct WalkMissReport {
  std::vector<WalkMissReportRow> missableSteps;
  std::vector<WalkMissReportRow> versionExclusives;
  std::vector<WalkMissReportRow> unclaimedRewards;
  friend bool operator==(const WalkMissReport&, const WalkMissReport&) = default;
};

namespace WalkMissReportBuilder {
using OrderedSteps = std::vector<std::pair<quarn::WalkthroughStep, std::vector<quarn::WalkthroughSignal>>>;
std::vector<WalkMissReportRow> missableRows(const WalkthroughSpine& spine, const StepGrader& grader,
                                            const OrderedSteps& ordered);
// One row per species key (the first form listed), sorted by title in natural order: the uncaught species
// this version has a way to obtain, now or later, and no other version of its generation has.
std::vector<WalkMissReportRow> versionExclusiveRows(quarn::GameVersion version,
                                                    const std::optional<quarn::SaveState>& saveState,
                                                    const quarn::DozoduzStore* store,
                                                    const quarn::AcquisitionPlanner* planner);
std::vector<WalkMissReportRow> unclaimedRewardRows(quarn::GameVersion version, const WalkthroughSpine& spine,
                                                   const StepGrader& grader,
                                                   const quarn::WalkthroughStore* store);
} // namespace WalkMissReportBuilder

// A species the coach suggests catching first.
struct CatchPick {
  std::int64_t speciesKey = 0;
  std::string name;
  std::string locationName;
  friend bool operator==(const CatchPick&, const CatchPick&) = default;
};

// The worst type matchup of one party member against the opposing team: the opponent's type hits it
// four-fold (severity 4) or double (2).
struct MatchupThreat {
  std::string partyName;
  std::string opponentName;
  quarn::MoveType type = quarn::MoveType::normal;
  std::int64_t severity = 2;
  friend bool operator==(const MatchupThreat&, const MatchupThreat&) = default;
};

// The next gym or Elite Four challenge of a Generation III save and how the party fares against it.
struct CoachChallenge {
  std::string label; // "Next Gym" or "Elite Four"
  std::string leader;
  std::optional<MatchupThreat> headline;
  std::int64_t extraThreatCount = 0;
  std::int64_t partyCount = 0;
  std::optional<std::int64_t> partyAvgLevel;
  std::int64_t opponentPeakLevel = 0;
  friend bool operator==(const CoachChallenge&, const CoachChallenge&) = default;

  // The first-battle team of ord badgeCount + 1 (9, the first Elite Four battle, from 8 badges on) with the
  // party's threats and levels; nothing without a store or such a team. Species and the type chart come
  // from `gameData`.
  static std::optional<CoachChallenge> build(quarn::GameVersion version, const quarn::SaveState& state,
                                             const quarn::GBASave& save, const quarn::DozoduzStore* store,
                                             GameDataService& gameData);
};

// The coach card: the next objective, the next challenge and the best catches.
struct CoachSummary {
  std::optional<WalkthroughNextObjective> objective;
  std::optional<CoachChallenge> challenge;
  std::vector<CatchPick> topPicks;
  friend bool operator==(const CoachSummary&, const CoachSummary&) = default;
};

// A place with catches left behind.
struct MissedRoute {
  std::int64_t locationID = 0;
  std::string locationName;
  std::vector<std::int64_t> species;
  std::int64_t bestGrade = 0;
  friend bool operator==(const MissedRoute&, const MissedRoute&) = default;

  // One route per location (first target's name, species in target order, highest grade), best grade
  // first, then most species; further ties keep the order of first appearance.
  static std::vector<MissedRoute> group(const std::vector<quarn::CatchTarget>& targets);
};

// The remaining steps as a Markdown task list.
namespace WalkChecklistExport {
std::string markdown(const WalkthroughSpine& spine, quarn::GameVersion version, const StepGrader& grader);
} // namespace WalkChecklistExport

// Everything the walkthrough tab knows and does, without widgets. It loads in three keyed layers — the
// spine (per version), the context (save state, ticks, notes and what derives from them) and the selected
// step's detail — and runs a layer's reload only when its key changed. Input changes are coalesced into one
// queued refresh. Main thread only; lives as long as the tab's pane, which may be kept while another tab
// shows.
class WalkthroughModel : public QObject {
  Q_OBJECT

public:
  struct ContextKey {
    quarn::GameVersion version = quarn::GameVersion::fireRed;
    std::optional<QString> url;
    std::int64_t revision = 0;
    std::int64_t generation = 0;
    std::int64_t notesRevision = 0;
    friend bool operator==(const ContextKey&, const ContextKey&) = default;
  };
  struct DetailKey {
    quarn::GameVersion version = quarn::GameVersion::fireRed;
    std::optional<std::int64_t> stepID;
    friend bool operator==(const DetailKey&, const DetailKey&) = default;
  };

  // `sources` must outlive the model. Nothing loads until refresh() or the first queued refresh.
  explicit WalkthroughModel(WalkthroughSources& sources, QObject* parent = nullptr);
  // Over a document and the profile: their changes queue a refresh, and one is queued at once.
  static WalkthroughModel* forDocument(SaveDocument& document, DozoduzProfile& profile, QObject* parent);

  // --- Keyed loading -------------------------------------------------------------------------------------

  quarn::GameVersion version() const { return sources_.resolvedVersion(); }
  const WalkthroughSources& sources() const { return sources_; }
  ContextKey contextKey() const;
  DetailKey detailKey() const;
  // Queues one refresh; any number of calls before it runs give one.
  void scheduleRefresh();
  // Runs the reloads whose keys changed (the spine reload runs the context reload itself).
  void refresh();
  // While away, a queued refresh waits: the pane is hidden and catches up when shown again.
  void setAway(bool away);
  bool isAway() const { return away_; }
  // Catches up with the sources and returns to the state a new model settles in over them: no lens, search
  // or filters, and the selection a new model resolves (over the spine alone, then with the save's facts).
  // The loaded layers are reused while their keys hold; nothing is signalled when nothing moved.
  void showDefaultState();
  void reloadSpine();
  void reloadContext();
  void reloadDetail();

  // --- State ---------------------------------------------------------------------------------------------

  const std::optional<WalkthroughSpine>& spine() const { return spine_; }
  const StepGrader& grader() const { return grader_; }
  const std::optional<quarn::SaveState>& saveState() const { return saveState_; }
  const std::vector<quarn::ManualTick>& manualTicks() const { return manualTicks_; }
  const std::map<std::string, quarn::StepNote>& notesByKey() const { return notesByKey_; }
  const std::optional<WalkthroughMilestones>& milestones() const { return milestones_; }
  const std::optional<std::int64_t>& currentLocationID() const { return currentLocationID_; }
  const std::optional<WalkthroughStepDetail>& detail() const { return detail_; }
  std::optional<std::int64_t> selectedChapterID() const { return selectedChapterID_; }
  std::optional<std::int64_t> selectedStepID() const { return selectedStepID_; }
  std::optional<WalkLens> lens() const { return lens_; }
  std::int64_t progressRevision() const { return progressRevision_; }
  std::int64_t notesRevision() const { return notesRevision_; }
  const std::optional<QString>& tickError() const { return tickError_; }
  const std::optional<QString>& noteError() const { return noteError_; }
  void clearTickError();
  void clearNoteError();
  const QString& searchText() const { return searchText_; }
  void setSearchText(const QString& text);
  bool searchExpanded() const { return searchExpanded_; }
  void setSearchExpanded(bool expanded);
  bool filterIncomplete() const { return filterIncomplete_; }
  void setFilterIncomplete(bool on);
  bool filterMissables() const { return filterMissables_; }
  void setFilterMissables(bool on);
  void selectStep(std::optional<std::int64_t> stepID);

  // --- Spine and grader ----------------------------------------------------------------------------------

  std::vector<std::pair<quarn::WalkthroughStep, std::vector<quarn::WalkthroughSignal>>>
  orderedSpineSteps() const;
  std::optional<quarn::SaveIdentity> saveIdentity() const;
  std::optional<std::int64_t> currentPlayTimeMinutes() const;
  void rebuildGrader();
  // A grader over the spine with the given facts and ticks.
  StepGrader makeGrader(const std::optional<quarn::SaveState>& saveState,
                        const std::vector<quarn::ManualTick>& ticks) const;
  bool isUnresolved() const;

  // --- Phases, lenses and navigation ---------------------------------------------------------------------

  std::map<WalkPhase, std::vector<quarn::WalkthroughChapter>> chaptersByPhase() const;
  std::vector<PhaseSummary> phaseSummaries() const;
  WalkPhase selectedPhase() const;
  std::vector<quarn::WalkthroughChapter> scrubberChapters() const;
  std::optional<std::int64_t> currentChapterID() const;
  std::optional<std::int64_t> playerChapterID() const;
  std::optional<quarn::WalkthroughChapter> selectedChapter() const;
  std::vector<quarn::WalkthroughStep> filteredSteps(const quarn::WalkthroughChapter& chapter) const;
  bool searchActive() const;
  std::optional<std::int64_t> landingStepID(const std::vector<quarn::WalkthroughStep>& steps) const;

  void selectPhase(WalkPhase phase);
  void toggleLens(WalkLens lens);
  void selectChapter(std::optional<std::int64_t> chapterID);
  void selectSearchResult(std::int64_t chapterID, std::int64_t stepID);
  void navigateChapter(int delta);
  void navigateStep(int delta);
  void resolveSelection(bool withSave);
  std::optional<std::int64_t> resolveCurrentLocation() const;

  // --- Ticks, notes, checklist, objective ----------------------------------------------------------------

  // Ticks or unticks the step for this save; a step carrying signals may only be unticked.
  void toggleManual(const quarn::WalkthroughStep& step);
  // The space key: the selected, visible, signal-free step of an open save.
  void toggleManualIfAllowed();
  void saveNote(const std::string& stepKey, const std::string& text);
  // The Markdown checklist of what is left; nothing without a spine.
  std::optional<std::string> remainingChecklist() const;
  std::optional<WalkthroughNextObjective> nextObjective() const;

  // Built once per context key and version; three empty lists without a spine.
  const WalkMissReport& missReport() const;
  // The legendaries board's rows, built once per version, file and save generation.
  const std::vector<LegendaryRow>& legendaryRows() const;

  // Recomputes the coach and the missed routes (Generation III saves only).
  void rebuildCoach();
  const std::optional<CoachSummary>& coach() const { return coach_; }
  const std::vector<MissedRoute>& missedRoutes() const { return missedRoutes_; }

  // --- Battle teams --------------------------------------------------------------------------------------

  std::vector<quarn::GymTeam> resolveBattleTeams(const quarn::WalkthroughStep& step) const;

  // How many spine and context reloads ran (diagnostics and tests).
  int spineLoads() const { return spineLoads_; }
  int contextLoads() const { return contextLoads_; }
  int detailLoads() const { return detailLoads_; }
  int missReportBuilds() const { return missReportBuilds_; }
  int legendaryRowBuilds() const { return legendaryRowBuilds_; }

signals:
  // Any state above changed.
  void changed();

private:
  WalkthroughModel(std::unique_ptr<WalkthroughSources> sources, QObject* parent);
  bool isComplete(std::int64_t stepID) const;
  // The reloads whose keys changed.
  void reloadStale();
  // Resolves the selection from nothing, as a new model does over its first loads.
  void resolveAsNew();
  const quarn::WalkthroughStep* findStep(std::int64_t stepID) const;

  std::unique_ptr<WalkthroughSources> ownedSources_;
  WalkthroughSources& sources_;
  bool refreshQueued_ = false;
  bool away_ = false;
  std::optional<quarn::GameVersion> spineKey_;
  std::optional<ContextKey> loadedContextKey_;
  std::optional<DetailKey> loadedDetailKey_;

  std::optional<WalkthroughSpine> spine_;
  StepGrader grader_;
  std::optional<quarn::SaveState> saveState_;
  std::vector<quarn::ManualTick> manualTicks_;
  std::map<std::string, quarn::StepNote> notesByKey_;
  std::optional<WalkthroughMilestones> milestones_;
  std::optional<CoachSummary> coach_;
  std::vector<MissedRoute> missedRoutes_;
  std::optional<std::int64_t> currentLocationID_;
  std::optional<WalkthroughStepDetail> detail_;
  std::optional<std::int64_t> selectedChapterID_;
  std::optional<std::int64_t> selectedStepID_;
  std::optional<WalkLens> lens_;
  bool didResolveWithSave_ = false;
  std::int64_t progressRevision_ = 0;
  std::int64_t notesRevision_ = 0;
  std::optional<QString> tickError_;
  std::optional<QString> noteError_;
  QString searchText_;
  bool searchExpanded_ = false;
  bool filterIncomplete_ = false;
  bool filterMissables_ = false;
  mutable std::optional<std::pair<ContextKey, WalkMissReport>> missReportCache_;
  mutable int missReportBuilds_ = 0;
  mutable std::optional<std::pair<ContextKey, std::vector<LegendaryRow>>> legendaryRowsCache_;
  mutable int legendaryRowBuilds_ = 0;
  int spineLoads_ = 0;
  int contextLoads_ = 0;
  int detailLoads_ = 0;
};

} // namespace ostrel
