#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SlotLocation.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/Gen3/SlotEditor.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Legality/LegalityReport.h"

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace ostrel {

class BrowserModel;
class ChromeButton;
class GameDataService;
class HeaderLegalityBadge;
class InfoTab;
class InspectorHeader;
class MovesTab;
class SaveDocument;
class StatsTab;
class SummaryDossier;

// The Generation III inspector: the Pokémon in the browsing model's selected slot of the document's save,
// with its title row (export, legality badge, optional close), header, tab bar and the Summary, Stats, Moves
// and Origin tabs. It follows the document and the selection in place: an edit, undo or a new selection
// updates the shown values and keeps the chosen tab, the Strict/Permissive policy and the focus. Every edit
// goes through the document. Main thread only.
class InspectorView : public QWidget {
  Q_OBJECT
public:
  // The close button (and Escape) exist only with a close action. The policy starts from the setting
  // "defaultLegalityStrict" (Strict when it holds no Boolean).
  InspectorView(SaveDocument& document, BrowserModel& browser, std::function<void()> closeAction = {},
                QWidget* parent = nullptr);

  InspectorTab tab() const { return tab_; }
  void setTab(InspectorTab tab);
  bool strict() const { return strict_; }
  // Whether "No Pokémon Selected" is shown.
  bool showsEmptyState() const;

  // The report of a record, or nothing when the game data has no rules engine.
  static std::optional<quarn::LegalityReport> legality(const quarn::Pk3& pokemon, const quarn::GBASave& save,
                                                       quarn::GameVersion version, GameDataService& data);

  InspectorHeader* header() const { return header_; }
  HeaderLegalityBadge* badge() const { return badge_; }
  InspectorSectionPicker* picker() const { return picker_; }
  SummaryDossier* summary() const { return summary_; }
  // The other tabs are built when first shown; asking for one builds it.
  StatsTab* stats();
  MovesTab* moves();
  InfoTab* info();
  QToolButton* exportButton() const { return export_; }
  ChromeButton* closeButton() const { return close_; }

private:
  void refresh();
  void refreshTab(InspectorTab tab);
  // Builds the page of `tab` when it does not exist yet.
  void ensureTab(InspectorTab tab);
  QWidget* page(InspectorTab tab) const;

  SaveDocument& document_;
  BrowserModel& browser_;
  std::function<void()> closeAction_;
  InspectorTab tab_ = InspectorTab::summary;
  bool strict_ = true;

  std::optional<SlotLocation> location_;
  std::optional<PokemonPresentation> presentation_;
  std::optional<SlotEditor> editor_;
  std::optional<quarn::LegalityReport> report_;
  std::array<bool, 4> stale_{true, true, true, true};

  QToolButton* export_;
  HeaderLegalityBadge* badge_;
  ChromeButton* close_ = nullptr;
  QWidget* full_;
  QWidget* empty_;
  InspectorHeader* header_;
  InspectorSectionPicker* picker_;
  QScrollArea* scroll_;
  QWidget* content_;
  QVBoxLayout* pages_;
  SummaryDossier* summary_;
  StatsTab* stats_ = nullptr;
  MovesTab* moves_ = nullptr;
  InfoTab* info_ = nullptr;
};

} // namespace ostrel
