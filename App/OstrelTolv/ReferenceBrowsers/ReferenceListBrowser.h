#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStyledItemDelegate>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/Core/GameVersion.h"

namespace quarn {
class DozoduzStore;
} // namespace quarn

namespace ostrel {

class ReferenceBrowserFrame;
class ReferenceListModel;
struct ReferenceBrowserLook;
struct ReferenceRow;

// A master-list row of a reference browser: the bronze tile, drawn as selected when the row is, with
// `rowSpacing` below it and the content padded 10 inside it.
class ReferenceRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const final;

protected:
  ReferenceRowDelegate(int rowSpacing, QObject* parent);

  // The row's content in the padded tile; the painter is restored afterwards.
  virtual void paintContent(QPainter& painter, const QRectF& content, const QModelIndex& index) const = 0;
  // The size the content asks for inside the padding.
  virtual QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;

private:
  int rowSpacing_;
};

// A reference browser of one game version whose master list is a ReferenceListModel: the frame (the widget is
// named after the look's prefix), the listed IDs and the selected one. A click on a row selects it; a change
// of the search lists the matches again.
class ReferenceListBrowser : public QWidget {
  Q_OBJECT
public:
  std::optional<std::int64_t> selectedID() const { return selectedID_; }
  void select(std::int64_t id);
  // The listed entries' IDs, in list order.
  std::vector<std::int64_t> filteredIDs() const { return filtered_; }
  ReferenceBrowserFrame* frame() const { return frame_; }

protected:
  static constexpr int dexRowSpacing = 5;
  // The look of a dex browser: a list 268 wide with rows `dexRowSpacing` apart, the placeholder in the
  // secondary text colour.
  static ReferenceBrowserLook dexLook(const QString& idPrefix, SymbolName headerIcon, const QString& title,
                                      const QString& searchPrompt, SymbolName placeholderIcon,
                                      const QString& placeholderText);

  // `noun`: the entries in the plural ("places"), for the count line and the no-match message.
  ReferenceListBrowser(const ReferenceBrowserLook& look, QString noun, quarn::GameVersion version,
                       std::shared_ptr<const quarn::DozoduzStore> store,
                       std::optional<std::int64_t> selectedID, QWidget* parent);

  // Shows the count line and the list, then the detail of the selected entry; `keepSelection` false selects
  // the first listed entry instead.
  void showList(std::size_t count, bool keepSelection);

  // The rows of the entries `query` (lower-cased, trimmed, empty for all) matches, in list order.
  virtual std::vector<ReferenceRow> matchingRows(const QString& query) const = 0;
  // The detail of an entry; nullptr for an unknown one.
  virtual QWidget* makeDetail(std::int64_t id) const = 0;

  quarn::GameVersion version_;
  std::shared_ptr<const quarn::DozoduzStore> store_;

private:
  void applySearch();
  void setSelected(std::optional<std::int64_t> id);
  void showDetail();

  QString noun_;
  std::optional<std::int64_t> selectedID_;
  std::vector<std::int64_t> filtered_;
  ReferenceBrowserFrame* frame_;
  ReferenceListModel* model_;
};

} // namespace ostrel
