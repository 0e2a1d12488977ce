#include "OstrelTolv/ReferenceBrowsers/ReferenceListBrowser.h"

#include <QAbstractItemView>
#include <QPainter>

#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Editors/ListKeyboard.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"

namespace ostrel {
namespace {

constexpr int listRowPadding = 10;

} // namespace

// MARK: ReferenceRowDelegate

ReferenceRowDelegate::ReferenceRowDelegate(int rowSpacing, QObject* parent)
    : QStyledItemDelegate(parent), rowSpacing_(rowSpacing)
{
}

QSize ReferenceRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  const QSize content = contentSize(option, index);
  return {content.width() + listRowPadding * 2, content.height() + listRowPadding * 2 + rowSpacing_};
}

void ReferenceRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF tile = QRectF(option.rect).adjusted(0, 0, 0, -rowSpacing_);
  paintBronzeTile(*painter, tile, index.data(ReferenceListModel::selectedRole).toBool(), 10);
  paintContent(*painter, tile.adjusted(listRowPadding, listRowPadding, -listRowPadding, -listRowPadding), index);
  painter->restore();
}

// MARK: ReferenceListBrowser

ReferenceListBrowser::ReferenceListBrowser(const ReferenceBrowserLook& look, QString noun,
                                           quarn::GameVersion version,
                                           std::shared_ptr<const quarn::DozoduzStore> store,
                                           std::optional<std::int64_t> selectedID, QWidget* parent)
    : QWidget(parent), version_(version), store_(std::move(store)), noun_(std::move(noun)),
      selectedID_(selectedID)
{
  frame_ = fillWithReferenceBrowser(this, look);
  model_ = new ReferenceListModel(this);
  frame_->masterList()->setUniformItemSizes(true);
  frame_->masterList()->setModel(model_);
  connect(frame_->masterList(), &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { select(index.data(ReferenceListModel::idRole).toLongLong()); });
  connect(frame_, &ReferenceBrowserFrame::searchChanged, this, [this] { applySearch(); });
  chooseIDsWithArrows(
      frame_->masterList(), ReferenceListModel::idRole, [this] { return selectedID_; },
      [this](std::int64_t id) { select(id); });
}

ReferenceBrowserLook ReferenceListBrowser::dexLook(const QString& idPrefix, SymbolName headerIcon,
                                                   const QString& title, const QString& searchPrompt,
                                                   SymbolName placeholderIcon, const QString& placeholderText)
{
  return {.idPrefix = idPrefix,
          .headerIcon = headerIcon,
          .title = title,
          .searchPrompt = searchPrompt,
          .placeholderIcon = placeholderIcon,
          .placeholderColor = Palette::textSecondary(),
          .placeholderText = placeholderText,
          .masterWidth = 268,
          .rowSpacing = dexRowSpacing};
}

void ReferenceListBrowser::showList(std::size_t count, bool keepSelection)
{
  frame_->setCountLine(QString::fromUtf8(quarn::displayName(version_)) + QStringLiteral(" · ") +
                       QString::number(count) + u' ' + noun_);
  frame_->showSplit();
  applySearch();
  if (!keepSelection)
    setSelected(filtered_.empty() ? std::nullopt : std::optional<std::int64_t>(filtered_.front()));
  showDetail();
}

void ReferenceListBrowser::applySearch()
{
  const QString search = frame_->searchText();
  std::vector<ReferenceRow> rows = matchingRows(referenceSearchQuery(search));
  filtered_.clear();
  filtered_.reserve(rows.size());
  for (const ReferenceRow& row : rows)
    filtered_.push_back(row.id);
  model_->setRows(std::move(rows));
  model_->setSelectedID(selectedID_);
  frame_->setNoMatchText(filtered_.empty() ? std::optional<QString>(QStringLiteral("No ") + noun_ +
                                                                    QStringLiteral(" match “") + search +
                                                                    QStringLiteral("”."))
                                           : std::nullopt);
}

void ReferenceListBrowser::select(std::int64_t id)
{
  if (selectedID_ == id)
    return;
  setSelected(id);
  showDetail();
}

void ReferenceListBrowser::setSelected(std::optional<std::int64_t> id)
{
  selectedID_ = id;
  model_->setSelectedID(id);
}

void ReferenceListBrowser::showDetail()
{
  frame_->setDetail(selectedID_ ? makeDetail(*selectedID_) : nullptr);
}

} // namespace ostrel
