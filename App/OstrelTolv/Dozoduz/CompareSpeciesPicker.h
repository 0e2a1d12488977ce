#pragma once

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QString>

#include "QuarnKit/Dozoduz/DozoduzModel.h"

class QLineEdit;
class QListView;
class QToolButton;

namespace ostrel {

class PickerRows;

// The species chooser at the foot of a compare side: a field showing the side's species that opens, below
// itself, a popup with a search field and a list of the catalog (a list view over a row model; no widget per
// row). Choosing reports the species, closes the popup and empties the search; closing it by a click outside
// keeps the search. It keeps no comparison state: the sheet hands it the catalog, the current species, the
// accent and whether it is linked, and disables it while the side follows the other one.
class CompareSpeciesPicker : public QAbstractButton {
  Q_OBJECT
public:
  explicit CompareSpeciesPicker(const QColor& accent, QWidget* parent = nullptr);

  void setAccent(const QColor& accent);
  void setCatalog(const std::vector<quarn::TolvListItem>& catalog);
  void setCurrent(const std::optional<quarn::TolvListItem>& current);
  // Shows the link symbol and the linked help text.
  void setLinkedHint(bool linked);

  // The catalog rows (indices) whose name contains the trimmed query, ignoring case; every row for a blank
  // query.
  static std::vector<int> filter(const std::vector<quarn::TolvListItem>& catalog, const QString& query);

  const std::vector<quarn::TolvListItem>& catalog() const { return catalog_; }
  const std::optional<quarn::TolvListItem>& current() const { return current_; }
  bool linkedHint() const { return linkedHint_; }
  QString query() const;
  // The items the list shows for the query.
  std::vector<quarn::TolvListItem> filtered() const;
  int shownCount() const { return static_cast<int>(shown_.size()); }
  bool isOpen() const;
  // Opens the popup below the field; nothing while disabled.
  void openPopup();
  // The row's species is chosen (as a click on it).
  void choose(int row);

  QFrame* popup() const { return popup_; }
  QLineEdit* searchField() const { return search_; }
  QToolButton* clearButton() const { return clear_; }
  QListView* list() const { return list_; }

  QSize sizeHint() const override;

  static constexpr int rowHeight = 50;

signals:
  void selected(const quarn::TolvListItem& item);

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void refilter();
  void paintRow(QPainter& painter, const QRect& rect, int row) const;
  void refreshHelp();

  QColor accent_;
  std::vector<quarn::TolvListItem> catalog_;
  std::vector<QString> names_;
  std::optional<quarn::TolvListItem> current_;
  bool linkedHint_ = false;
  std::vector<int> shown_;
  QFrame* popup_ = nullptr;
  QLineEdit* search_ = nullptr;
  QToolButton* clear_ = nullptr;
  QListView* list_ = nullptr;
  PickerRows* rows_ = nullptr;
};

} // namespace ostrel
