#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QFrame>
#include <QString>
#include <QStyledItemDelegate>

#include "OstrelTolv/Editors/SearchPickerModel.h"

class QAbstractItemDelegate;
class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QListView;
class QStackedLayout;
class QToolButton;

namespace ostrel {

// The rows of an open picker: only a count; the field paints each row from its own list.
class PickerRows : public QAbstractListModel {
  Q_OBJECT
public:
  using QAbstractListModel::QAbstractListModel;
  void reset(int count);
  // The tooltip of a row; none when unset or empty.
  void setToolTips(std::function<QString(int row)> toolTip) { toolTip_ = std::move(toolTip); }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  int count_ = 0;
  std::function<QString(int)> toolTip_;
};

// Paints picker rows of one height through the field's painter.
class PickerRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using RowPainter = std::function<void(QPainter&, const QRect&, int row)>;
  PickerRowDelegate(int rowHeight, RowPainter painter, QObject* parent);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  int rowHeight_;
  RowPainter painter_;
};

// The clear button of a picker's search row: a borderless "xmark.circle.fill" named "Clear search" that takes
// no focus, hidden until there is text.
QToolButton* makePickerClearButton(QWidget* parent);
// Makes `list` a picker list: uniform rows without selection or frame on a transparent ground, scrolling per
// pixel, vertically only, with the slim scroll bars.
void stylePickerList(QListView* list);

// The highlight behind a picker row: the accent at 18 % in a rounded rectangle (radius 8).
void paintPickerRowHighlight(QPainter& painter, const QRect& row);

// The popup of the search pickers: a search row ("magnifyingglass", the text field, a "Clear search" button
// while there is text), a divider and a 320 by 320 list of rows, or the no-match text when nothing is
// listed. It owns no picker state: the field hands it key handlers and refreshes it after each change.
class PickerPopup : public QFrame {
  Q_OBJECT
public:
  struct Handlers {
    std::function<void(const QString&)> queryChanged;
    std::function<PickerKeyResult()> searchDown;
    std::function<PickerKeyResult()> searchReturn;
    std::function<PickerKeyResult(int)> moveHighlight;
    std::function<PickerKeyResult()> listReturn;
    std::function<void(int row)> rowClicked;
    std::function<void()> closed;
  };

  // `handlers` with `after` run after every key handler and row click (a click counts as consumed).
  static Handlers followedBy(Handlers handlers, std::function<void(const PickerKeyResult&)> after);

  // The handlers of a popup over `picker`: `shown` are the rows listed (read when a row is clicked),
  // `idOf` a row's ID, `refreshRows` runs after each query change. Keys end in `applyKeyResult`.
  template <typename Model, typename Row, typename IdOf>
  static Handlers forPicker(Model& picker, const std::vector<Row>& shown, IdOf idOf,
                            std::function<void()> refreshRows, PickerPopup* const& popup)
  {
    Handlers handlers;
    handlers.queryChanged = [&picker, refreshRows](const QString& text) {
      picker.setQuery(text);
      refreshRows();
    };
    handlers.searchDown = [&picker] { return picker.searchDown(); };
    handlers.searchReturn = [&picker] { return picker.searchReturn(); };
    handlers.moveHighlight = [&picker](int step) { return picker.moveHighlight(step); };
    handlers.listReturn = [&picker] { return picker.listReturn(); };
    handlers.rowClicked = [&picker, &shown, idOf](int row) {
      if (row >= 0 && row < static_cast<int>(shown.size()))
        picker.pick(idOf(shown[static_cast<std::size_t>(row)]));
    };
    handlers.closed = [&picker] { picker.dismiss(); };
    return followedBy(std::move(handlers), [&picker, &popup](const PickerKeyResult& r) {
      popup->applyKeyResult(r, picker.isPresented(), picker.focus());
    });
  }

  PickerPopup(const QString& placeholder, QAbstractItemModel* rows, QAbstractItemDelegate* delegate,
              Handlers handlers, QWidget* parent);

  QLineEdit* searchField() const { return search_; }
  QListView* list() const { return list_; }
  QLabel* noMatchLabel() const { return noMatch_; }
  QToolButton* clearButton() const { return clear_; }

  // Shows `query` (without reporting it as typed), the list or `noMatchText`, and the clear button.
  void refresh(const QString& query, bool empty, const QString& noMatchText);
  // Gives the keyboard to the part that should have it.
  void applyFocus(PickerFocus focus);
  void scrollToRow(int row);
  void repaintRows();
  // After a key the picker consumed: hides when the picker closed, else moves focus and scrolls as it says.
  void applyKeyResult(const PickerKeyResult& result, bool presented, PickerFocus focus);
  // Opens below `anchor`, centred on it.
  void openBelow(QWidget* anchor);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool handleKey(QObject* watched, int key);

  Handlers handlers_;
  QLineEdit* search_;
  QToolButton* clear_;
  QListView* list_;
  QLabel* noMatch_;
  QStackedLayout* stack_;
};

// The closed face of the pickers: a bordered button 30 high with a leading glyph, a title that is cut at the
// tail and the "chevron.up.chevron.down" mark. The field paints the glyph.
class PickerButton : public QAbstractButton {
  Q_OBJECT
public:
  using GlyphPainter = std::function<void(QPainter&, const QRectF&)>;
  explicit PickerButton(QWidget* parent = nullptr);

  void setTitle(const QString& title);
  QString title() const { return title_; }
  void setGlyph(GlyphPainter painter);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString title_;
  GlyphPainter glyph_;
};

} // namespace ostrel
