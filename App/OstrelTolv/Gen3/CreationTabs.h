#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include <QWidget>

#include "QuarnKit/GameData/MoveInfo.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QVBoxLayout;

namespace ostrel {

class AbilityChoiceField;
class CompactPresetCard;
class CreationSegment;
class CreationSheetModel;
class InspectorMenuField;
class InspectorStatSlider;
class InspectorStepper;
class ItemSearchField;
class MoveEditRow;
class SpeciesSearchField;
class SymbolView;

// The sheet's recessed card: black at 20 % on a 14 px rounded rectangle with a hairline edge.
class CreationCard : public QWidget {
  Q_OBJECT
public:
  explicit CreationCard(QWidget* parent = nullptr);
  static void paint(QPainter& painter, const QRectF& rect);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// One tab page of the creation sheet. It keeps nothing of its own: `refresh` shows the draft, and every
// control writes the draft through the model's bindings at once.
class CreationTabPage : public QWidget {
  Q_OBJECT
public:
  explicit CreationTabPage(CreationSheetModel& model, QWidget* parent = nullptr);
  virtual void refresh() = 0;

protected:
  CreationSheetModel& model_;
};

// Basics: the Identity card (species, nickname, gender, nature) and the Traits card (ability, held item,
// level, friendship).
class CreationBasicsTab : public CreationTabPage {
  Q_OBJECT
public:
  explicit CreationBasicsTab(CreationSheetModel& model, QWidget* parent = nullptr);
  void refresh() override;

  SpeciesSearchField* speciesField() const { return species_; }
  QLineEdit* nicknameField() const { return nickname_; }
  QLabel* nicknameCaption() const { return caption_; }
  CreationSegment* genderSegment(int index) const { return gender_[static_cast<std::size_t>(index)]; }
  InspectorMenuField* natureMenu() const { return nature_; }
  AbilityChoiceField* abilityField() const { return ability_; }
  ItemSearchField* itemField() const { return item_; }
  InspectorStepper* levelStepper() const { return level_; }
  QSlider* friendshipSlider() const { return friendship_; }
  QLabel* friendshipValue() const { return friendshipValue_; }

private:
  void writeNickname(const QString& text);

  SpeciesSearchField* species_;
  QLineEdit* nickname_;
  QLabel* caption_;
  std::array<CreationSegment*, 3> gender_{};
  InspectorMenuField* nature_;
  AbilityChoiceField* ability_;
  ItemSearchField* item_;
  InspectorStepper* level_;
  QSlider* friendship_;
  QLabel* friendshipValue_;
  // What the species list was built for: species, strict, national scope.
  std::tuple<std::int64_t, bool, bool> speciesKey_{};
  bool speciesListed_ = false;
  // The nature the menu was last filled for (-1: never).
  std::int64_t shownNature_ = -1;
};

// Stats: six IV and six EV sliders, the EV budget meter and the base-stat total.
class CreationStatsTab : public CreationTabPage {
  Q_OBJECT
public:
  explicit CreationStatsTab(CreationSheetModel& model, QWidget* parent = nullptr);
  void refresh() override;

  InspectorStatSlider* ivSlider(int row) const { return ivs_[static_cast<std::size_t>(row)]; }
  InspectorStatSlider* evSlider(int row) const { return evs_[static_cast<std::size_t>(row)]; }
  QProgressBar* evBar() const { return evBar_; }
  QLabel* evTotalLabel() const { return evTotal_; }
  SymbolView* evWarning() const { return evWarning_; }
  QWidget* baseStatRow() const { return baseRow_; }
  QLabel* baseStatLabel() const { return baseTotal_; }

private:
  std::array<InspectorStatSlider*, 6> ivs_{};
  std::array<InspectorStatSlider*, 6> evs_{};
  QProgressBar* evBar_;
  QLabel* evTotal_;
  SymbolView* evWarning_;
  QWidget* baseRow_;
  QLabel* baseTotal_;
};

// Moves: four move slots over the Strict or Permissive pool, up to three suggested presets and the note.
class CreationMovesTab : public CreationTabPage {
  Q_OBJECT
public:
  explicit CreationMovesTab(CreationSheetModel& model, QWidget* parent = nullptr);
  void refresh() override;

  MoveEditRow* row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  // Absent (hidden) without suggested sets.
  QWidget* presetsColumn() const { return presets_; }
  std::vector<CompactPresetCard*> presetCards() const;
  QLabel* modeNote() const { return note_; }

private:
  std::array<MoveEditRow*, 4> rows_{};
  QWidget* presets_;
  QVBoxLayout* presetCards_;
  SymbolView* noteSymbol_;
  QLabel* note_;
  // What the pool and the presets were built for: species, strict.
  std::pair<std::int64_t, bool> poolKey_{};
  bool pooled_ = false;
  std::vector<quarn::MoveInfo> pool_;
};

// Origin: ball, met level, origin game, met location, OT gender and language, and the defaults note.
class CreationOriginTab : public CreationTabPage {
  Q_OBJECT
public:
  explicit CreationOriginTab(CreationSheetModel& model, QWidget* parent = nullptr);
  void refresh() override;

  InspectorMenuField* ballMenu() const { return ball_; }
  InspectorStepper* metLevelStepper() const { return metLevel_; }
  InspectorMenuField* gameMenu() const { return game_; }
  QLineEdit* metLocationField() const { return metLocation_; }
  QLabel* placeLabel() const { return place_; }
  CreationSegment* otGenderSegment(int index) const { return otGender_[static_cast<std::size_t>(index)]; }
  InspectorMenuField* languageMenu() const { return language_; }
  QLabel* note() const { return note_; }

private:
  void commitMetLocation();

  InspectorMenuField* ball_;
  InspectorStepper* metLevel_;
  InspectorMenuField* game_;
  QLineEdit* metLocation_;
  QLabel* place_;
  std::array<CreationSegment*, 2> otGender_{};
  InspectorMenuField* language_;
  SymbolView* noteSymbol_;
  QLabel* note_;
  // Ball, origin game and language the menus were last filled for (-1: never).
  std::array<std::int64_t, 3> shownMenus_{-1, -1, -1};
};

} // namespace ostrel
