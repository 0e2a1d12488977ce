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
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

class TolvMiniMap;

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
  QWidget* speciesHeader(const quarn::DozoduzEntry& entry) const;
  QWidget* tabStrip();
  QWidget* pathTab(const TolvDetail& detail);
  QWidget* actionsTab(const TolvDetail& detail);
  QWidget* competitiveTab(const TolvDetail& detail) const;
  QWidget* footer();
  QWidget* stepList(const quarn::AcquisitionPath& path, double dividerOpacity) const;
  QWidget* statusPill(const quarn::AcquisitionPath& path) const;

  Callbacks callbacks_;
  Inputs inputs_;
  bool showAllPaths_ = false;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TolvMiniMap* miniMap_ = nullptr;
};

// One provenance note: a warning triangle or an info sign, then the text.
QWidget* acquisitionMarkerRow(const QString& text, quarn::ProvenanceMarker::Emphasis emphasis);
// "Strict" with a shield or "Permissive" with a warning, with the legality default as help.
QWidget* legalityModeChip(bool strict);

} // namespace ostrel
