#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {
namespace {

// A one-pixel vertical hairline between the master list and the detail pane.
class VerticalHairline : public QWidget {
public:
  explicit VerticalHairline(QWidget* parent = nullptr) : QWidget(parent)
  {
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.fillRect(rect(), Palette::hairline());
  }
};

void makeTransparent(QAbstractScrollArea* area)
{
  area->setFrameShape(QFrame::NoFrame);
  area->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  area->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
}

} // namespace

ReferenceListModel::ReferenceListModel(QObject* parent) : QAbstractListModel(parent) {}

void ReferenceListModel::setRows(std::vector<ReferenceRow> rows)
{
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void ReferenceListModel::setSelectedID(std::optional<std::int64_t> id)
{
  if (selectedID_ == id)
    return;
  const auto before = selectedID_;
  selectedID_ = id;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::int64_t rowID = rows_[i].id;
    if ((before && rowID == *before) || (id && rowID == *id)) {
      const QModelIndex changed = index(static_cast<int>(i));
      emit dataChanged(changed, changed, {selectedRole});
    }
  }
}

int ReferenceListModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ReferenceListModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const ReferenceRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole:
    return row.title;
  case idRole:
    return QVariant::fromValue<qlonglong>(row.id);
  case selectedRole:
    return selectedID_ && *selectedID_ == row.id;
  case subtitleRole:
    return row.subtitle;
  case tagRole:
    return row.tag;
  default:
    return {};
  }
}

ReferenceMasterList::ReferenceMasterList(QWidget* parent) : QListView(parent)
{
  setViewportMargins(16, 8, 16, 8);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setResizeMode(QListView::Adjust);
  setMouseTracking(true);
  makeTransparent(this);
  slimBronzeScrollbar(this);
}

ReferenceBrowserFrame::ReferenceBrowserFrame(const ReferenceBrowserLook& look, QWidget* parent)
    : QWidget(parent), look_(look)
{
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* panel = new BronzePanel(this);
  column->addWidget(panel);
  auto* inner = new QVBoxLayout(panel);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(0);
  inner->addWidget(buildHeader());
  inner->addWidget(new CodexDivider(panel));
  content_ = new QStackedWidget(panel);
  content_->setObjectName(look_.idPrefix + QStringLiteral(".content"));
  split_ = buildSplit();
  content_->addWidget(split_);
  inner->addWidget(content_, 1);
}

QWidget* ReferenceBrowserFrame::buildHeader()
{
  auto* header = new QWidget(this);
  auto* column = new QVBoxLayout(header);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(10);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(new SymbolView(look_.headerIcon, 20, Palette::gold(), header), 0, Qt::AlignVCenter);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  auto* title = tolv::label(look_.title, tolv::font(22, QFont::DemiBold), Palette::titleText(), header);
  title->setObjectName(look_.idPrefix + QStringLiteral(".title"));
  titles->addWidget(title);
  countLine_ = tolv::label(QString(), tolv::font(13, QFont::Medium), Palette::textSecondary(), header);
  countLine_->setObjectName(look_.idPrefix + QStringLiteral(".countLine"));
  titles->addWidget(countLine_);
  row->addLayout(titles);
  row->addStretch(1);
  column->addLayout(row);
  search_ = new BronzeSearchField(look_.searchPrompt, header);
  search_->setObjectName(look_.idPrefix + QStringLiteral(".search"));
  column->addWidget(search_);
  connect(search_, &BronzeSearchField::textChanged, this, &ReferenceBrowserFrame::searchChanged);
  return header;
}

QWidget* ReferenceBrowserFrame::buildSplit()
{
  auto* split = new QWidget(this);
  auto* row = new QHBoxLayout(split);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* master = new QWidget(split);
  master->setFixedWidth(look_.masterWidth);
  auto* masterColumn = new QVBoxLayout(master);
  masterColumn->setContentsMargins(0, 0, 0, 0);
  masterColumn->setSpacing(0);
  noMatch_ = tolv::label(QString(), tolv::font(14, QFont::Normal), Palette::textSecondary(), master);
  noMatch_->setObjectName(look_.idPrefix + QStringLiteral(".noMatch"));
  noMatch_->setWordWrap(true);
  tolv::setLabelPadding(noMatch_, QMargins(16, 20, 16, 12));
  noMatch_->hide();
  masterColumn->addWidget(noMatch_);
  list_ = new ReferenceMasterList(master);
  list_->setObjectName(look_.idPrefix + QStringLiteral(".masterList"));
  masterColumn->addWidget(list_, 1);
  row->addWidget(master);
  row->addWidget(new VerticalHairline(split));

  detailPane_ = new QStackedWidget(split);
  detailPane_->setObjectName(look_.idPrefix + QStringLiteral(".detailPane"));
  placeholder_ = new QWidget(detailPane_);
  placeholder_->setObjectName(look_.idPrefix + QStringLiteral(".placeholder"));
  auto* placeholderColumn = new QVBoxLayout(placeholder_);
  placeholderColumn->setSpacing(10);
  placeholderColumn->addStretch(1);
  placeholderColumn->addWidget(
      new SymbolView(look_.placeholderIcon, 34, look_.placeholderColor, placeholder_), 0, Qt::AlignHCenter);
  placeholderColumn->addWidget(tolv::label(look_.placeholderText, tolv::font(16, QFont::Normal),
                                           Palette::textSecondary(), placeholder_),
                               0, Qt::AlignHCenter);
  placeholderColumn->addStretch(1);
  detailPane_->addWidget(placeholder_);
  row->addWidget(detailPane_, 1);
  return split;
}

QString ReferenceBrowserFrame::searchText() const
{
  return search_->text();
}

void ReferenceBrowserFrame::setCountLine(const QString& text)
{
  countLine_->setText(text);
}

QString ReferenceBrowserFrame::countLine() const
{
  return countLine_->text();
}

QWidget* ReferenceBrowserFrame::centredState(const QString& name)
{
  auto* state = new QWidget(content_);
  state->setObjectName(look_.idPrefix + QLatin1Char('.') + name);
  auto* column = new QVBoxLayout(state);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(10);
  column->addStretch(1);
  return state;
}

void ReferenceBrowserFrame::showUnavailable(SymbolName icon, const QColor& iconColor, const QString& text,
                                            const QString& detail)
{
  if (!unavailable_) {
    unavailable_ = centredState(QStringLiteral("unavailableState"));
    auto* column = static_cast<QVBoxLayout*>(unavailable_->layout());
    column->addWidget(new SymbolView(icon, 34, iconColor, unavailable_), 0, Qt::AlignHCenter);
    column->addWidget(tolv::label(text, tolv::font(17, QFont::DemiBold), Palette::bronzeText(), unavailable_),
                      0, Qt::AlignHCenter);
    if (!detail.isEmpty()) {
      auto* line = tolv::label(detail, tolv::font(14, QFont::Normal), Palette::textSecondary(), unavailable_);
      line->setWordWrap(true);
      line->setAlignment(Qt::AlignHCenter);
      column->addWidget(line);
    }
    column->addStretch(1);
    content_->addWidget(unavailable_);
  }
  content_->setCurrentWidget(unavailable_);
}

void ReferenceBrowserFrame::showEmpty(const QString& text)
{
  if (empty_) {
    content_->removeWidget(empty_);
    delete empty_;
  }
  empty_ = centredState(QStringLiteral("emptyState"));
  auto* column = static_cast<QVBoxLayout*>(empty_->layout());
  column->addWidget(tolv::label(text, tolv::font(16, QFont::Normal), Palette::textSecondary(), empty_), 0,
                    Qt::AlignHCenter);
  column->addStretch(1);
  content_->addWidget(empty_);
  content_->setCurrentWidget(empty_);
}

void ReferenceBrowserFrame::showSplit()
{
  content_->setCurrentWidget(split_);
}

void ReferenceBrowserFrame::setNoMatchText(const std::optional<QString>& text)
{
  noMatch_->setText(text.value_or(QString()));
  noMatch_->setVisible(text.has_value());
}

void ReferenceBrowserFrame::setDetail(QWidget* detail)
{
  if (detailScroll_) {
    // Out of the tree at once, so the new detail is the only one; deleted once the current event is done.
    detailPane_->removeWidget(detailScroll_);
    detailScroll_->hide();
    detailScroll_->setParent(nullptr);
    detailScroll_->deleteLater();
    detailScroll_ = nullptr;
  }
  if (!detail) {
    detailPane_->setCurrentWidget(placeholder_);
    return;
  }
  detailScroll_ = new QScrollArea(detailPane_);
  detailScroll_->setObjectName(look_.idPrefix + QStringLiteral(".detailScroll"));
  detailScroll_->setWidgetResizable(true);
  detailScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  makeTransparent(detailScroll_);
  slimBronzeScrollbar(detailScroll_);
  auto* holder = new QWidget;
  holder->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(20, 20, 20, 20);
  row->setSpacing(0);
  detail->setMaximumWidth(640);
  row->addWidget(detail, 1, Qt::AlignTop);
  row->addStretch(0);
  detailScroll_->setWidget(holder);
  holder->setAutoFillBackground(false); // setWidget turns it on

  detailPane_->addWidget(detailScroll_);
  detailPane_->setCurrentWidget(detailScroll_);
}

ReferenceBrowserLook bronzeBrowserLook(const QString& idPrefix, SymbolName headerIcon, const QString& title,
                                       const QString& searchPrompt, SymbolName placeholderIcon,
                                       const QString& placeholderText, int masterWidth, int rowSpacing)
{
  return {.idPrefix = idPrefix,
          .headerIcon = headerIcon,
          .title = title,
          .searchPrompt = searchPrompt,
          .placeholderIcon = placeholderIcon,
          .placeholderColor = withOpacity(Palette::bronzeText(), 0.4),
          .placeholderText = placeholderText,
          .masterWidth = masterWidth,
          .rowSpacing = rowSpacing};
}

ReferenceBrowserFrame* fillWithReferenceBrowser(QWidget* owner, const ReferenceBrowserLook& look)
{
  owner->setObjectName(look.idPrefix);
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(0, 0, 0, 0);
  auto* frame = new ReferenceBrowserFrame(look, owner);
  column->addWidget(frame);
  return frame;
}

} // namespace ostrel
