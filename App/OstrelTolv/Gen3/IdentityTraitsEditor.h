#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Gen3/SlotEditor.h"

class QLabel;
class QSlider;
class QToolButton;

namespace ostrel {

class AbilityChoiceField;
class InspectorMenuField;
class InspectorStepper;
class InspectorSwitch;
class ItemSearchField;
class PokemonPresentation;
class SpeciesSearchField;

// The first `count` user-perceived characters of `text`.
QString firstGraphemes(const QString& text, int count);

// The nickname field: typing never leaves more than 10 characters; Return, or leaving the field, commits
// the text when it differs from the stored name. A stored name arriving while the field has focus leaves
// the typed text alone. A new key (another slot, another file) starts the field afresh.
class InspectorNicknameField : public QLineEdit {
  Q_OBJECT
public:
  explicit InspectorNicknameField(QWidget* parent = nullptr);
  // The stored name and the field's identity (slot and the document's open counter).
  void setValue(const QString& value, const std::pair<SlotLocation, qint64>& key);
  const QString& value() const { return value_; }

signals:
  void committed(const QString& text);

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  QString value_;
  std::optional<std::pair<SlotLocation, qint64>> key_;
};

// The species that evolve into a species, nearest first, each once; built once from the store's evolution
// edges.
namespace Gen3Lineage {
std::vector<std::int64_t> ancestors(std::int64_t species);
} // namespace Gen3Lineage

// Who the Pokémon is: nickname (with the cartridge's default-name rules), species, level, nature, ability,
// shininess, gender, held item and friendship. Each control writes one document edit; choosing the value
// already shown writes nothing.
class IdentityTraitsEditor : public QWidget {
  Q_OBJECT
public:
  explicit IdentityTraitsEditor(QWidget* parent = nullptr);
  void setEditor(const SlotEditor& editor, const PokemonPresentation& presentation, bool strict);

  // "Hardy  (neutral)", "Lonely  (+Atk / −Def)".
  static QString natureLabel(int nature);
  // The species' name upper-cased: what an English cartridge stores for a Pokémon never nicknamed.
  static QString defaultName(GameDataService& data, std::int64_t species);
  // Whether an English record still carries its line's default name in another letter case.
  static bool looksLikeEditorDefault(const PokemonPresentation& presentation);

  InspectorNicknameField* nicknameField() const { return nickname_; }
  QToolButton* resetButton() const { return reset_; }
  QLabel* hintLabel() const { return hint_; }
  SpeciesSearchField* speciesField() const { return species_; }
  QWidget* levelRow() const { return levelRow_; }
  InspectorStepper* levelStepper() const { return level_; }
  InspectorMenuField* natureMenu() const { return nature_; }
  AbilityChoiceField* abilityField() const { return ability_; }
  InspectorSwitch* shinySwitch() const { return shiny_; }
  InspectorMenuField* genderMenu() const { return gender_; }
  ItemSearchField* itemField() const { return item_; }
  QSlider* friendshipSlider() const { return friendshipSlider_; }
  InspectorStepper* friendshipStepper() const { return friendship_; }

private:
  void writeNickname(const QString& text);
  // Puts the fields in reading order in the Tab chain; the species, ability and item fields are built after
  // the others.
  void orderTabStops();
  void writeFriendship(std::int64_t value);

  std::optional<SlotEditor> editor_;
  InspectorNicknameField* nickname_;
  QToolButton* reset_;
  QLabel* hint_;
  QWidget* speciesRowHolder_;
  SpeciesSearchField* species_ = nullptr;
  QWidget* levelRow_;
  InspectorStepper* level_;
  InspectorMenuField* nature_;
  QWidget* natureGuide_;
  QWidget* abilityHolder_;
  AbilityChoiceField* ability_ = nullptr;
  InspectorSwitch* shiny_;
  QWidget* genderRow_;
  InspectorMenuField* gender_;
  QWidget* genderGlyphHolder_;
  QWidget* genderGlyph_ = nullptr;
  QWidget* itemHolder_;
  ItemSearchField* item_ = nullptr;
  // Why the last item picked was refused, beside the field; hidden until then.
  QLabel* itemRefusal_ = nullptr;
  QWidget* itemRefusalRow_ = nullptr;
  QSlider* friendshipSlider_;
  InspectorStepper* friendship_;
  bool friendshipDragging_ = false;
  std::optional<std::tuple<std::int64_t, bool, int>> speciesKey_;
};

} // namespace ostrel
