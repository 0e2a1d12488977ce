#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QImage>
#include <QWidget>

#include "OstrelTolv/Editors/SearchPickerModel.h"

namespace ostrel {

class GameDataService;
class PickerButton;
class PickerPopup;
class PickerRows;

// The held-item picker: a button with the chosen item's badge and name that opens a searchable list of
// "None" and the offered items. A commit (Return on a listed row) or a row click writes the item ID once
// through `selectionChanged`; nothing else writes it. Query and highlight survive closing and reopening.
class ItemSearchField : public QWidget {
  Q_OBJECT
public:
  ItemSearchField(std::vector<std::int64_t> options, std::int64_t selection, GameDataService& data,
                  QWidget* parent = nullptr);

  void setOptions(std::vector<std::int64_t> options);
  // The caller's value, shown without being reported back.
  void setSelection(std::int64_t selection);
  std::int64_t selection() const { return selection_; }

  void open();
  const SearchPickerModel<std::int64_t, std::int64_t>& picker() const { return picker_; }
  // The rows shown now ("None" is item 0).
  const std::vector<std::int64_t>& shownRows() const { return shown_; }
  PickerButton* button() const { return button_; }
  PickerPopup* popup() const { return popup_; }

signals:
  void selectionChanged(std::int64_t itemID);

private:
  struct RowLook {
    QString name;
    QImage image;
  };

  void refreshButton();
  void refreshRows();
  void paintRow(QPainter& painter, const QRect& rect, int row);
  void paintGlyph(QPainter& painter, const QRectF& rect, std::int64_t id, const QImage& image) const;
  const RowLook& look(int row);

  GameDataService& data_;
  std::int64_t selection_;
  SearchPickerModel<std::int64_t, std::int64_t> picker_;
  std::vector<std::int64_t> shown_;
  std::vector<std::optional<RowLook>> looks_;
  QImage buttonImage_;
  PickerButton* button_;
  PickerRows* rows_;
  PickerPopup* popup_;
};

} // namespace ostrel
