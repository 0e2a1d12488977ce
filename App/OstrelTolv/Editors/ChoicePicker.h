#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Editors/SearchPickerModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

class QAbstractItemDelegate;
class QPainter;
class QRect;
class QWidget;

namespace ostrel {

class PickerPopup;
class PickerRows;

// One row of a choice picker. A row with a national number shows that species' sprite and "#025" before the
// title, and the number matches as a species number does.
struct PickerChoice {
  std::int64_t id = 0;
  QString title;
  std::optional<std::int64_t> number;
  QColor tint; // the sprite's (or the symbol's) tint; the default bronze when invalid
  std::optional<SymbolName> symbol; // a leading symbol for rows without a sprite
  QString help;                     // the row's tooltip
  friend bool operator==(const PickerChoice&, const PickerChoice&) = default;
};

// Rows of (`id`, `name`) pairs in their order, after a "None" row of ID 0 when `none` is set.
template <typename Pairs> std::vector<PickerChoice> namedChoices(const Pairs& pairs, bool none)
{
  std::vector<PickerChoice> choices;
  if (none)
    choices.push_back({0, QStringLiteral("None"), std::nullopt, QColor(), std::nullopt, QString()});
  for (const auto& pair : pairs)
    choices.push_back({pair.id, pair.name, std::nullopt, QColor(), std::nullopt, QString()});
  return choices;
}

// A row matches when its title contains the needle (an exact title is an exact match), or its number does as
// a species number.
std::optional<PickerMatch> choicePickerMatch(const PickerChoice& choice, const QString& needle);
// The rows of a species list: the species key as the ID, the name, the national number and the first type's
// colour.
std::vector<PickerChoice> speciesChoices(const std::vector<quarn::TolvListItem>& species);

// The searchable popup of a button that used to open a long menu: the search row and a list of titled rows
// that stays on screen, opened below (or above) the button that asks for it. Typing filters, Down and Up
// walk the list, Return or a click chooses; the current value carries a check mark and is highlighted when
// the picker opens without a query. A choice is reported through `chosen`; the owner writes it.
class ChoicePicker : public QObject {
  Q_OBJECT
public:
  // `noun` names the rows in the no-match text ("No <noun> match …").
  ChoicePicker(const QString& placeholder, const QString& noun, QWidget* owner);

  void setChoices(std::vector<PickerChoice> choices);
  const std::vector<PickerChoice>& choices() const { return picker_.options(); }
  void setCurrent(std::optional<std::int64_t> current);
  const std::optional<std::int64_t>& current() const { return current_; }

  // Opens the popup at `anchor` with the keyboard in the search field.
  void open(QWidget* anchor);
  // Chooses `id` as a click on its row does.
  void pick(std::int64_t id);

  // The popup, built when first asked for: a picker is made with each editor, most are never opened.
  PickerPopup* popup();
  // The popup's object name, given now or when it is built ("choicePicker.popup" unless set).
  void setPopupObjectName(const QString& name);
  // The rows listed now.
  const std::vector<PickerChoice>& shownRows() const { return shown_; }
  const SearchPickerModel<PickerChoice, std::int64_t>& model() const { return picker_; }

signals:
  void chosen(std::int64_t id);

private:
  void refreshRows();
  void paintRow(QPainter& painter, const QRect& rect, int row);

  QString placeholder_;
  QString noun_;
  QString popupName_;
  std::optional<std::int64_t> current_;
  SearchPickerModel<PickerChoice, std::int64_t> picker_;
  std::vector<PickerChoice> shown_;
  std::vector<std::optional<QImage>> images_;
  PickerRows* rows_;
  QAbstractItemDelegate* plainRows_;
  QAbstractItemDelegate* spriteRows_;
  QAbstractItemDelegate* rowDelegate_;
  PickerPopup* popup_ = nullptr;
};

} // namespace ostrel
