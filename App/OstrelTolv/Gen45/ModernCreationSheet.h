#pragma once

#include <array>
#include <functional>
#include <memory>

#include <QString>

#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Gen45/CreationModel.h"

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace ostrel {

class BronzeStepper;
class ChoicePicker;
class ChromeButton;
class CreationSegment;
class InspectorStatSlider;
class InspectorSwitch;
class SymbolView;
class TolvSprite;

// "Generate a Pokémon" for a Generation IV or V save: basics, traits, moves, IVs, EVs and the original
// trainer in a scrolling column, the destination and the Add button in the bar below it. Add writes the
// Pokémon as one undoable edit, reports its slot through `onCreate` and closes the sheet; a refused add keeps
// it open and says nothing. Window-modal, 580 × 780 or as much of it as the window holds;
// open it with open(). The generation's differences come from the backend.
class ModernCreationSheet : public ModalSheet {
  Q_OBJECT
public:
  using OnCreate = std::function<void(CreatedSlot)>;

  ModernCreationSheet(SaveDocument& document, quarn::GameVersion version,
                      std::unique_ptr<CreationBackend> backend, OnCreate onCreate, QWidget* parent = nullptr,
                      CreationModel::Environment environment = {});
  ~ModernCreationSheet() override;

  CreationModel& model() { return *model_; }
  // The menus, filled afresh as when they open.
  QMenu* natureMenu();
  QMenu* abilityMenu();
  QMenu* originMenu();
  // The searchable pickers of the long lists, filled afresh as when they open.
  ChoicePicker* speciesPicker();
  ChoicePicker* heldItemPicker();
  ChoicePicker* movePicker(int index);
  // Runs the Add action; closes the sheet when the Pokémon landed.
  bool add();

protected:
  void showEvent(QShowEvent* event) override;

private:
  QWidget* buildTitleBar();
  QWidget* buildBasics();
  QWidget* buildTraits();
  QWidget* buildMoves();
  QWidget* buildStatCard(bool ivs);
  QWidget* buildOrigin();
  QWidget* buildBottomBar();
  QString id(const char* field) const;
  void refresh();

  std::unique_ptr<CreationBackend> backend_;
  std::unique_ptr<CreationModel> model_;
  OnCreate onCreate_;

  TolvSprite* sprite_ = nullptr;
  QLabel* speciesLabel_ = nullptr;
  ChoicePicker* speciesPicker_ = nullptr;
  QLabel* levelLabel_ = nullptr;
  BronzeStepper* levelStepper_ = nullptr;
  QLabel* heldItemLabel_ = nullptr;
  ChoicePicker* heldItemPicker_ = nullptr;
  QLineEdit* nickname_ = nullptr;
  QLabel* friendshipLabel_ = nullptr;
  BronzeStepper* friendshipStepper_ = nullptr;
  QLabel* natureLabel_ = nullptr;
  QMenu* natureMenu_ = nullptr;
  QWidget* abilityMenuRow_ = nullptr;
  QLabel* abilityLabel_ = nullptr;
  QMenu* abilityMenu_ = nullptr;
  QWidget* abilityTextRow_ = nullptr;
  QLabel* abilityText_ = nullptr;
  QWidget* genderPicker_ = nullptr;
  CreationSegment* male_ = nullptr;
  CreationSegment* female_ = nullptr;
  QLabel* genderText_ = nullptr;
  InspectorSwitch* shiny_ = nullptr;
  std::array<SymbolView*, 4> moveGlyphs_{};
  std::array<QLabel*, 4> moveLabels_{};
  std::array<ChoicePicker*, 4> movePickers_{};
  std::array<InspectorStatSlider*, 6> ivSliders_{};
  std::array<InspectorStatSlider*, 6> evSliders_{};
  QLabel* evTotal_ = nullptr;
  QLineEdit* otName_ = nullptr;
  QLineEdit* tid_ = nullptr;
  QLineEdit* sid_ = nullptr;
  QWidget* originColumn_ = nullptr;
  QLabel* originLabel_ = nullptr;
  QMenu* originMenu_ = nullptr;
  CreationSegment* partySegment_ = nullptr;
  CreationSegment* boxSegment_ = nullptr;
  SymbolView* warningIcon_ = nullptr;
  QLabel* warning_ = nullptr;
  ChromeButton* addButton_ = nullptr;
};

} // namespace ostrel
