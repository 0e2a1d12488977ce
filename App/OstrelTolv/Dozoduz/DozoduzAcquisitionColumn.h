#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "OstrelTolv/Dozoduz/TolvBrowserOptions.h"
#include "OstrelTolv/Dozoduz/TolvCreateRecords.h"
#include "OstrelTolv/Services/TolvDetail.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/Legality/ProvenanceMarker.h"

class QAbstractButton;
class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

class TolvMiniMap;
class TolvSprite;
class TolvTabButton;

// The right column: how to get the selected species (Path), the save edits offered for it (Actions) and the
// recommended sets (Competitive). A view over the root's detail and availabilities; it runs no queries and
// keeps only whether the other routes are shown.
class DozoduzAcquisitionColumn : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    std::optional<TolvDetail> detail;
    bool hasSave = false;
    // The open save belongs to the shown game (sets can be loaded).
    bool hasSaveState = false;
    bool shiny = false;
    TolvAcqTab tab = TolvAcqTab::path;
    TolvCreateAvailability create;
    TradeEvoAvailability tradeEvo;
    // Why the last set load was refused, until the next load or context change.
    std::optional<QString> loadRefusal;
  };
  struct Callbacks {
    std::function<void(TolvAcqTab)> setTab;
    std::function<void(const QString& guideID)> openGuide;
    std::function<void(const quarn::CompetitiveSet&)> loadSet;
  };

  DozoduzAcquisitionColumn(Callbacks callbacks, QWidget* parent = nullptr);

  void setInputs(Inputs inputs);
  bool showAllPaths() const { return showAllPaths_; }
  TolvMiniMap* miniMap() const { return miniMap_; }
  void setShowAllPaths(bool shown);

private:
  void rebuild();
  void showPlaceholder();
  void buildSpecies();
  void updateHeader(const quarn::DozoduzEntry& entry);
  void updateTabContent(const TolvDetail& detail);
  void buildPathTab();
  void updatePathTab(const TolvDetail& detail);
  void rebuildBestBlock(const TolvDetail& detail, bool animateRoutes);
  void updateNotes();
  void updatePlaces(const TolvDetail& detail);
  void updateFooter();
  QWidget* tabStrip();
  QWidget* actionsTab(const TolvDetail& detail);
  QWidget* competitiveTab(const TolvDetail& detail) const;
  QWidget* stepList(const quarn::AcquisitionPath& path, double dividerOpacity) const;
  QWidget* statusPill(const quarn::AcquisitionPath& path) const;

  Callbacks callbacks_;
  Inputs inputs_;
  bool showAllPaths_ = false;
  QVBoxLayout* layout_ = nullptr;
  // Without a species: the placeholder; with one, the species body, updated in place.
  QWidget* placeholder_ = nullptr;
  QWidget* species_ = nullptr;
  QVBoxLayout* speciesLayout_ = nullptr;
  TolvSprite* sprite_ = nullptr;
  QLabel* name_ = nullptr;
  QLabel* number_ = nullptr;
  QVBoxLayout* identity_ = nullptr;
  QWidget* types_ = nullptr;
  std::vector<quarn::MoveType> shownTypes_;
  QWidget* flavor_ = nullptr;
  QLabel* flavorCategory_ = nullptr;
  QLabel* flavorText_ = nullptr;
  std::vector<TolvTabButton*> tabButtons_;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* holderLayout_ = nullptr;
  QWidget* tabContent_ = nullptr;
  TolvAcqTab contentTab_ = TolvAcqTab::path;
  QString contentSpecies_;
  // The path tab's sections.
  QVBoxLayout* pathLayout_ = nullptr;
  QWidget* bestBlock_ = nullptr;
  QWidget* notes_ = nullptr;
  QWidget* mapSection_ = nullptr;
  QWidget* places_ = nullptr;
  QVBoxLayout* placesLayout_ = nullptr;
  std::vector<QWidget*> placeCards_;
  // The footer of the path tab.
  QWidget* footerBlock_ = nullptr;
  QAbstractButton* footerButton_ = nullptr;
  QLabel* footerNote_ = nullptr;
  QBoxLayout* footerRow_ = nullptr;
  QWidget* footerChip_ = nullptr;
  TolvMiniMap* miniMap_ = nullptr;
};

// One provenance note: a warning triangle or an info sign, then the text.
QWidget* acquisitionMarkerRow(const QString& text, quarn::ProvenanceMarker::Emphasis emphasis);
// "Strict" with a shield or "Permissive" with a warning, with the legality default as help.
QWidget* legalityModeChip(bool strict);

} // namespace ostrel
