#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DeferredSettle.h"
#include "OstrelTolv/Dozoduz/SpeciesListPipeline.h"
#include "OstrelTolv/Dozoduz/TolvBrowserOptions.h"
#include "OstrelTolv/Dozoduz/TolvCreateRecords.h"
#include "OstrelTolv/Services/TolvDetail.h"
#include "OstrelTolv/Services/TolvSelection.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Legality/ProvenanceMarker.h"
#include "QuarnKit/Legality/SpeciesPoolContext.h"
#include "QuarnKit/Legality/SpeciesPoolPolicy.h"
#include "QuarnKit/Progress/SaveState.h"

namespace ostrel {

class DozoduzProfile;
class DozoduzService;
class GameDataService;
class UserDefaults;

// The state of the Dozoduz tab and everything it decides without drawing: the species list of the resolved
// version and the browser's controls, the selection, the save's facts, the selection's detail bundle and
// the Create Legal One preflight, and the three writes to a Generation III save (create a legal Pokémon,
// add one from a recommended set, evolve a party member as if traded).
//
// Reloads are keyed: every change schedules one settle pass on the event loop, which reloads the list when
// the resolved version changed, reconciles the selection when the rows' species keys changed and reloads
// the context when its key (version, file, own writes, selection, save generation) changed. Anything whose
// key did not move is left alone, so one edit reloads once. Main thread only.
class DozoduzRootModel : public QObject {
  Q_OBJECT

public:
  // The identity of the context reload.
  struct ContextKey {
    quarn::GameVersion version = quarn::GameVersion::fireRed;
    std::optional<QString> url;
    std::int64_t revision = 0;
    std::optional<TolvSelection> selection;
    qint64 generation = 0;
    friend bool operator==(const ContextKey&, const ContextKey&) = default;
  };

  // All references must outlive the model. The first settle is scheduled at once.
  DozoduzRootModel(SaveDocument& document, DozoduzService& service, DozoduzProfile& profile,
                   GameDataService& data, UserDefaults& defaults, QObject* parent = nullptr);
  // Over the shared services and the standard user defaults.
  explicit DozoduzRootModel(SaveDocument& document, QObject* parent = nullptr);

  // "defaultLegalityStrict" when it holds a Boolean; true otherwise.
  static bool persistedLegalityStrict(const UserDefaults& defaults);
  static bool persistedLegalityStrict();
  // The same value, read through the model's defaults; both the card and the writes use it.
  bool legalityStrict() const;

  // --- State ----------------------------------------------------------------------------------------------

  const std::vector<quarn::TolvListItem>& allItems() const { return allItems_; }
  const std::vector<quarn::MoveType>& availableTypes() const { return availableTypes_; }
  const std::optional<quarn::SaveState>& saveState() const { return saveState_; }
  const std::optional<TolvDetail>& detail() const { return detail_; }
  const std::optional<TolvSelection>& selection() const { return selection_; }
  const QString& search() const { return controls_.search; }
  TolvFilter filter() const { return controls_.filter; }
  std::optional<quarn::MoveType> typeFilter() const { return controls_.typeFilter; }
  TolvSort sort() const { return controls_.sort; }
  TolvAcqTab acqTab() const { return acqTab_; }
  bool shiny() const { return shiny_; }
  bool browserShiny() const { return browserShiny_; }
  std::int64_t saveRevision() const { return saveRevision_; }
  const std::optional<TolvCreatePreflight>& createPreflight() const { return createPreflight_; }
  const std::vector<quarn::ProvenanceMarker>& routeMarkers() const { return routeMarkers_; }
  std::optional<std::int64_t> jumpTarget() const { return jumpTarget_; }

  // Each setter notifies and schedules a settle only when the value changes.
  void setSelection(std::optional<TolvSelection> selection);
  void setSearch(const QString& search);
  void setFilter(TolvFilter filter);
  void setTypeFilter(std::optional<quarn::MoveType> type);
  void setSort(TolvSort sort);
  void setAcqTab(TolvAcqTab tab);
  void setShiny(bool shiny);
  void setBrowserShiny(bool shiny);
  // The state the tab starts in: no search or filters, the save's default dex order, the first species
  // selected, the first acquisition tab, no shiny pictures.
  void showDefaultState();
  // A species key another feature asks the Dozoduz to show; taken (and cleared) by the next list reload.
  void setJumpTarget(std::optional<std::int64_t> speciesKey);

  bool hasStore() const;
  // No save loaded and no preferred game: the game chooser shows.
  bool isUnresolved() const;
  quarn::GameVersion resolvedVersion() const;
  ContextKey contextKey() const;

  // --- Species list (recomputed on every read) ------------------------------------------------------------

  std::vector<quarn::TolvListItem> dedupedItems() const;
  std::vector<quarn::TolvListItem> filteredItems() const;
  std::vector<std::int64_t> filteredSpeciesKeys() const;
  std::vector<quarn::TolvListItem> selectedForms() const;
  std::optional<QString> regionalScopeHint() const;

  // --- Reloads --------------------------------------------------------------------------------------------

  // Runs the keyed reloads whose keys moved, until nothing moves. Scheduled after every change; tests and
  // views that need the settled state at once may call it.
  void settle();
  void reloadList();
  void reloadContext();
  void reconcileSelection(const std::vector<std::int64_t>& keys);
  // National when the open Generation III, IV or V save has the National Pokédex, else regional.
  void applyDefaultDexSort();
  // The species' "base" form, else its first listed form; nothing when it is selected or not listed.
  void selectSpecies(std::int64_t speciesKey);
  void selectForm(const std::string& formKey);

  // --- Detail ---------------------------------------------------------------------------------------------

  // The selection's bundle through the service's cache; nothing without a selection.
  std::optional<TolvDetail> loadDetail(const std::optional<quarn::SaveState>& saveState);
  std::optional<TolvDetail> buildDetail(const TolvSelection& selection,
                                        const std::optional<quarn::SaveState>& saveState) const;

  // --- Create Legal One (DozoduzRootModelCreate.cpp) ------------------------------------------------------

  TolvCreateAvailability createAvailability();
  std::optional<TolvCreatePreflight> buildCreatePreflight(const std::optional<TolvDetail>& detail);
  std::optional<TolvCreateRecord> buildCreateRecord(const TolvDetail& detail, const quarn::GBASave& save);
  std::optional<quarn::SpeciesPoolContext> poolContext() const;
  std::optional<quarn::SpeciesPoolPolicy::Entry> poolEntry(std::int64_t speciesInternalID);
  // The last four distinct level-up moves known at the level, with their base PP; always four slots.
  std::pair<std::vector<std::uint16_t>, std::vector<std::uint8_t>> defaultMoves(const TolvDetail& detail,
                                                                                std::int64_t level);
  // The level of the species' first event acquisition row; 5 without one.
  std::int64_t distributionLevel(const TolvDetail& detail) const;
  QString createDescription(const TolvCreateSource& source, const TolvDetail& detail,
                            const quarn::Pk3::Template& recordTemplate);
  std::optional<SaveDocument::CreateDestination> firstFreeDestination() const;
  // Silent on every refusal; true when the Pokémon was placed.
  bool createLegalOne();

  // --- Recommended set and trade evolution (DozoduzRootModelTrade.cpp) ------------------------------------

  // Adds a level-100 Pokémon built from the set; silent on every refusal, true when it was placed.
  // Adds a level-100 Pokémon built from the set; on a refusal nothing changes and loadRefusal() says why
  // until the next load or context reload.
  bool loadCompetitiveSet(const quarn::CompetitiveSet& set);
  const std::optional<QString>& loadRefusal() const { return loadRefusal_; }
  TradeEvoAvailability tradeEvoAvailability();
  std::optional<TradeEvoMatch> tradeEvoMatch() const;
  void applyTradeEvo(const TradeEvoMatch& match);

signals:
  void listChanged();
  void controlsChanged();
  void selectionChanged();
  // The save state, the detail, the preflight or the route markers were reloaded.
  void contextChanged();
  void displayOptionsChanged();
  void jumpTargetChanged();
  void saveRevisionChanged();

private:
  void scheduleSettle();
  // The loaded Generation III save when the resolved version is of its family.
  const quarn::GBASave* matchingSave() const;
  const quarn::GBASave* gen3Save() const;
  // The first item of the species with form "base", else its first item.
  std::optional<quarn::TolvListItem> findSpeciesItem(std::int64_t speciesKey) const;
  // Adds the template through the document and moves the revision when it landed.
  bool place(const quarn::Pk3::Template& recordTemplate, const quarn::BaseStats& baseStats,
             std::int64_t growth);
  void bumpRevision();
  // The load itself: nothing when the Pokémon was placed, else the refusal in words.
  std::optional<QString> placeCompetitiveSet(const quarn::CompetitiveSet& set);

  SaveDocument& document_;
  DozoduzService& service_;
  DozoduzProfile& profile_;
  GameDataService& data_;
  UserDefaults& defaults_;

  std::vector<quarn::TolvListItem> allItems_;
  std::vector<quarn::MoveType> availableTypes_;
  std::optional<quarn::SaveState> saveState_;
  std::optional<TolvDetail> detail_;
  std::optional<TolvSelection> selection_;
  SpeciesListPipeline::Controls controls_;
  TolvAcqTab acqTab_ = TolvAcqTab::path;
  bool shiny_ = false;
  bool browserShiny_ = false;
  std::optional<std::int64_t> jumpTarget_;
  std::int64_t saveRevision_ = 0;
  std::optional<TolvCreatePreflight> createPreflight_;
  std::optional<QString> loadRefusal_;
  std::vector<quarn::ProvenanceMarker> routeMarkers_;

  // What the last settle saw.
  DeferredSettle settleQueue_;
  bool settledOnce_ = false;
  std::optional<quarn::GameVersion> listVersion_;
  std::optional<std::vector<std::int64_t>> lastKeys_;
  std::optional<ContextKey> lastContextKey_;
  std::optional<std::optional<QString>> lastFileURL_;
  bool jumpPending_ = false;
};

} // namespace ostrel
