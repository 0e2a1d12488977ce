#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Gen3/SlotEditor.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace ostrel {

class InspectorMenuField;
class InspectorStepper;
class PokemonPresentation;

// Where the Pokémon comes from: game, ball, met level and place, language and original trainer; under
// "Advanced data" its PID, trainer and secret IDs and, for Unown, its letter.
class OriginTab : public QWidget {
  Q_OBJECT
public:
  explicit OriginTab(QWidget* parent = nullptr);
  void setEditor(const SlotEditor& editor, const PokemonPresentation& presentation);

  // "A"–"Z", "!", "?" from the two low bits of each PID byte.
  static QString unownFormLabel(std::uint32_t pid);
  // The ball's item name; "Ball #n" without one.
  static QString ballName(GameDataService& data, std::int64_t ball);

  InspectorMenuField* gameMenu() const { return game_; }
  InspectorMenuField* ballMenu() const { return ball_; }
  InspectorStepper* metLevelStepper() const { return metLevel_; }
  QLineEdit* metLocationField() const { return metLocation_; }
  QLabel* placeLabel() const { return place_; }
  InspectorMenuField* languageMenu() const { return language_; }
  QLabel* otLabel() const { return ot_; }
  InspectorMenuField* otGenderMenu() const { return otGender_; }
  QToolButton* advancedToggle() const { return advancedToggle_; }
  QWidget* advanced() const { return advanced_; }
  QLabel* pidLabel() const { return pid_; }
  QLabel* trainerIDLabel() const { return tid_; }
  QLabel* secretIDLabel() const { return sid_; }
  QWidget* unownRow() const { return unownRow_; }
  QLabel* unownLabel() const { return unown_; }

private:
  void commitMetLocation();

  std::optional<SlotEditor> editor_;
  InspectorMenuField* game_;
  InspectorMenuField* ball_;
  InspectorStepper* metLevel_;
  QLineEdit* metLocation_;
  QLabel* place_;
  InspectorMenuField* language_;
  QLabel* ot_;
  InspectorMenuField* otGender_;
  QToolButton* advancedToggle_;
  QWidget* advanced_;
  QLabel* pid_;
  QLabel* tid_;
  QLabel* sid_;
  QWidget* unownRow_;
  QLabel* unown_;
};

} // namespace ostrel
