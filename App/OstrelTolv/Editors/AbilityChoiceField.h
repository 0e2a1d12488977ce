#pragma once

#include <cstdint>
#include <vector>

#include <QAbstractButton>
#include <QString>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace quarn {
class GameDataStore;
}

namespace ostrel {

class GameDataService;
class SymbolView;

// One ability of the choice field: a check symbol, the name ("Only ability" beside it when it is the only
// choice) and the description, on a rounded card. Disabled when it is the only choice.
class AbilityCard : public QAbstractButton {
  Q_OBJECT
public:
  struct Inputs {
    QString name;
    QString description; // the placeholder "No description available." is never shown
    bool isSelected = false;
    bool isOnlyChoice = false;
    friend bool operator==(const Inputs&, const Inputs&) = default;
  };

  explicit AbilityCard(Inputs inputs, QWidget* parent = nullptr);

  const Inputs& inputs() const { return inputs_; }
  // Whether the description line is shown (not empty and not the placeholder).
  bool showsDescription() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  Inputs inputs_;
};

// The abilities of a species, one card each in slot order, bound to the chosen position. The displayed
// choice is the bound value clamped to the list (the first card when there are fewer than two); the value is
// written (`selectionChanged`) only when a card is clicked, never by the clamp.
class AbilityChoiceField : public QWidget {
  Q_OBJECT
public:
  AbilityChoiceField(std::vector<std::int64_t> abilityIDs, std::int64_t selection, GameDataService& data,
                     QWidget* parent = nullptr);

  void setAbilityIDs(std::vector<std::int64_t> abilityIDs);
  // The caller's value, shown without being reported back.
  void setSelection(std::int64_t selection);
  std::int64_t selection() const { return selection_; }

  // The card inputs for a list and a bound value; names and descriptions from `store` (may be null).
  static std::vector<AbilityCard::Inputs> cardInputs(const std::vector<std::int64_t>& abilityIDs,
                                                     std::int64_t selection,
                                                     const quarn::GameDataStore* store);
  // 0 with fewer than two abilities; else `selection` clamped to the list.
  static std::int64_t effectiveSelection(std::int64_t selection, std::size_t count);

  const std::vector<AbilityCard*>& cards() const { return cards_; }
  // Shown only when the list is empty.
  QWidget* emptyLabel() const { return empty_; }

signals:
  void selectionChanged(std::int64_t position);

private:
  void rebuild();

  std::vector<std::int64_t> abilityIDs_;
  std::int64_t selection_;
  GameDataService& data_;
  QVBoxLayout* layout_;
  QWidget* empty_ = nullptr;
  std::vector<AbilityCard*> cards_;
};

} // namespace ostrel
