#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QAbstractListModel>
#include <QColor>
#include <QImage>
#include <QStyledItemDelegate>

#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SlotLocation.h"
#include "QuarnKit/GameData/MoveType.h"

namespace ostrel {

// One row of the storage search, read once when the results change.
struct SearchResultRow {
  SlotLocation location;
  QString nickname;
  std::optional<QString> genderSymbol;
  bool shiny = false;
  // "<container>  · Lv. <level>"
  QString caption;
  QImage sprite;
  QColor tint;
  std::vector<quarn::MoveType> types;
  QString description;

  static SearchResultRow make(const SearchResult& result);
};

// The hits of the storage search for the results panel's list. A row's texts and sprite are read when it is
// first shown, so a keystroke costs the search and the visible rows only.
class SearchResultsModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { RowRole = Qt::UserRole + 1 };

  explicit SearchResultsModel(QObject* parent = nullptr);

  void setResults(std::vector<SearchResult> results);
  const SearchResultRow& row(int index) const;
  const SlotLocation& location(int index) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<SearchResult> results_;
  mutable std::vector<std::optional<SearchResultRow>> rows_;
};

// Paints a result row: sprite, nickname with gender and shiny marks, container and level, compact type chips.
class SearchResultDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  static constexpr int rowHeight = 50;
  static constexpr int rowSpacing = 4;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// "<n> result(s) found".
QString resultCountText(std::size_t count);
// "No Pokémon match “<query>”."
QString noMatchText(const QString& query);

} // namespace ostrel
