#pragma once

#include <functional>
#include <map>
#include <memory>

#include <QAbstractButton>
#include <QString>

#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Editors/CreationSegment.h"
#include "OstrelTolv/Gen3/CreationSheetModel.h"

class QHBoxLayout;
class QLabel;
class QMenu;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace ostrel {

class BrowserModel;
class ChromeButton;
class CreationTabPage;
class InspectorMenuFieldLabel;
class InspectorStepper;
class InspectorSwitch;
class ItemSpriteBadge;
class LegalitySeal;
class LineClampLabel;
class PokemonSprite;
class SaveDocument;
class SpritePedestal;
class SymbolView;
class UserDefaults;

// The Generation III creation sheet: hero, species scope and legality mode, the legality card, the verified
// event record, the tab bar and the bottom bar that adds the draft to the save as one undoable edit.
// Window-modal, 1000 × 752 (clamped to the window); open it with open(). A new sheet starts a new draft.
class CreationSheet : public ModalSheet {
  Q_OBJECT
public:
  CreationSheet(SaveDocument& document, BrowserModel& browser, QWidget* parent = nullptr);
  // With explicit defaults (tests).
  CreationSheet(SaveDocument& document, BrowserModel& browser, UserDefaults& defaults, QWidget* parent);
  ~CreationSheet() override;

  CreationSheetModel& model() { return *model_; }
  CreationTab tab() const { return tab_; }
  void setTab(CreationTab tab);
  ChromeButton* addButton() const { return add_; }
  // The page of the selected tab.
  CreationTabPage* page() const { return page_; }
  // The animation of the last tab change while it runs; null once it ended or with reduce motion on.
  QVariantAnimation* transition() const;
  // Runs the Add action; closes the sheet when the Pokémon landed.
  bool add();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void build();
  QWidget* buildTitleBar();
  QWidget* buildHero();
  QWidget* buildControls();
  QWidget* buildTabBar();
  QWidget* buildBottomBar();
  void showInfoPopover();
  void refresh();
  void refreshHero();
  void refreshDestination();
  void showPage(bool animated);

  UserDefaults& defaults_;
  std::unique_ptr<CreationSheetModel> model_;
  CreationTab tab_ = CreationTab::basics;
  bool seeded_ = false;

  ChromeButton* info_ = nullptr;
  SpritePedestal* pedestal_ = nullptr;
  PokemonSprite* sprite_ = nullptr;
  ItemSpriteBadge* itemBadge_ = nullptr;
  QLabel* name_ = nullptr;
  QHBoxLayout* genderHolder_ = nullptr;
  QLabel* dexPill_ = nullptr;
  QWidget* dexWell_ = nullptr;
  QHBoxLayout* typeRow_ = nullptr;
  QLabel* level_ = nullptr;
  InspectorSwitch* shiny_ = nullptr;
  CreationSegment* regional_ = nullptr;
  CreationSegment* national_ = nullptr;
  CreationSegment* strict_ = nullptr;
  CreationSegment* permissive_ = nullptr;
  LegalitySeal* seal_ = nullptr;
  LineClampLabel* summary_ = nullptr;
  QAbstractButton* eventRow_ = nullptr;
  QLabel* eventSubtitle_ = nullptr;
  std::map<CreationTab, CreationSegment*> tabs_;
  QScrollArea* scroll_ = nullptr;
  CreationTabPage* page_ = nullptr;
  QWidget* transitionOverlay_ = nullptr;
  CreationSegment* partySeg_ = nullptr;
  CreationSegment* boxSeg_ = nullptr;
  QLabel* partyCount_ = nullptr;
  QWidget* boxControls_ = nullptr;
  ChromeButton* prevBox_ = nullptr;
  ChromeButton* nextBox_ = nullptr;
  InspectorMenuFieldLabel* boxMenu_ = nullptr;
  InspectorStepper* slotStepper_ = nullptr;
  SymbolView* warning_ = nullptr;
  ChromeButton* add_ = nullptr;
};

} // namespace ostrel
