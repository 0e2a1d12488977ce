#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/DamageClass.h"
#include "QuarnKit/GameData/MoveInfo.h"

class QLabel;
class QVBoxLayout;

namespace ostrel {

class ChoicePicker;
class GameDataService;
class InspectorStepper;
class PickerButton;

// The PP line's inputs: the move's base PP, the stored PP and PP Up count, and where a step writes.
struct MovePPControls {
  std::int64_t basePP = 0;
  std::int64_t currentPP = 0;
  std::int64_t ppUps = 0;
  std::function<void(std::int64_t)> setPP;
  std::function<void(std::int64_t)> setPPUps;
};

// The bonus `ppUps` PP Ups (clamped to 0–3) give a move of base PP `basePP`: a fifth of the base per PP Up.
std::int64_t ppUpBonus(std::int64_t basePP, std::int64_t ppUps);

// One move slot of a Pokémon editor: "Move n" with the searchable move picker ("None", the pool, then the
// present move when the pool lacks it), the move's type, class and numbers, and optionally its PP line. Every choice,
// the present move too, is reported through `moveChosen`.
class MoveEditRow : public QWidget {
  Q_OBJECT
public:
  MoveEditRow(int index, bool editsPP, GameDataService& data, QWidget* parent = nullptr);
  void setMove(std::int64_t currentID, const std::vector<quarn::MoveInfo>& pool,
               std::optional<MovePPControls> pp);
  // The individual values of the Pokémon edited: Hidden Power shows the type and power they give it.
  void setHiddenPowerIVs(std::optional<quarn::IVSpread> ivs);

  int index() const { return index_; }
  std::int64_t currentID() const { return currentID_; }
  // The button showing the present move, and the picker it opens.
  PickerButton* button() const { return button_; }
  ChoicePicker* picker() const { return picker_; }
  // The move IDs the picker lists, in order (0 for "None").
  std::vector<std::int64_t> listedIDs() const;
  QLabel* emptyLabel() const { return empty_; }
  QWidget* ppLine() const { return ppLine_; }
  InspectorStepper* ppStepper() const { return ppStepper_; }
  InspectorStepper* ppUpsStepper() const { return ppUpsStepper_; }
  QWidget* ppUpsGroup() const { return ppUpsGroup_; }

signals:
  void moveChosen(std::int64_t moveID);

private:
  void rebuildMenu(const std::vector<quarn::MoveInfo>& pool);
  void rebuildDetails();

  int index_;
  GameDataService& data_;
  std::int64_t currentID_ = -1;
  std::vector<std::int64_t> menuKey_;
  PickerButton* button_;
  ChoicePicker* picker_;
  QVBoxLayout* details_;
  QLabel* empty_ = nullptr;
  QWidget* ppLine_ = nullptr;
  InspectorStepper* ppStepper_ = nullptr;
  InspectorStepper* ppUpsStepper_ = nullptr;
  QWidget* ppUpsGroup_ = nullptr;
  std::optional<MovePPControls> pp_;
  std::optional<quarn::IVSpread> hiddenPowerIVs_;
};

} // namespace ostrel
