#include "OstrelTolv/Editors/PickerPopup.h"

#include <utility>

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PopupPlacement.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"

namespace ostrel {

namespace {

constexpr int listSide = 320;

QFont pixelFont(const QFont& base, int pixels, QFont::Weight weight = QFont::Normal)
{
  QFont f = base;
  f.setPixelSize(pixels);
  f.setWeight(weight);
  return f;
}

} // namespace

PickerPopup::Handlers PickerPopup::followedBy(Handlers handlers,
                                              std::function<void(const PickerKeyResult&)> after)
{
  const auto wrap = [&after](std::function<PickerKeyResult()> inner) {
    return [inner = std::move(inner), after]() {
      const PickerKeyResult result = inner();
      after(result);
      return result;
    };
  };
  handlers.searchDown = wrap(std::move(handlers.searchDown));
  handlers.searchReturn = wrap(std::move(handlers.searchReturn));
  handlers.listReturn = wrap(std::move(handlers.listReturn));
  handlers.moveHighlight = [inner = std::move(handlers.moveHighlight), after](int step) {
    const PickerKeyResult result = inner(step);
    after(result);
    return result;
  };
  handlers.rowClicked = [inner = std::move(handlers.rowClicked), after](int row) {
    inner(row);
    after(PickerKeyResult{true, std::nullopt});
  };
  return handlers;
}

PickerPopup::PickerPopup(const QString& placeholder, QAbstractItemModel* rows,
                         QAbstractItemDelegate* delegate, Handlers handlers, QWidget* parent)
    : QFrame(parent, Qt::Popup), handlers_(std::move(handlers))
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  auto* searchRow = new QWidget(this);
  auto* rowLayout = new QHBoxLayout(searchRow);
  rowLayout->setContentsMargins(10, 8, 10, 8);
  rowLayout->setSpacing(6);
  rowLayout->addWidget(new SymbolView("magnifyingglass"_sym, 14, Palette::textSecondary(), searchRow));
  search_ = new QLineEdit(searchRow);
  search_->setObjectName(QStringLiteral("picker.search"));
  search_->setPlaceholderText(placeholder);
  search_->setFrame(false);
  search_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; }"));
  search_->installEventFilter(this);
  rowLayout->addWidget(search_, 1);
  clear_ = makePickerClearButton(searchRow);
  clear_->setObjectName(QStringLiteral("picker.clear"));
  rowLayout->addWidget(clear_);
  layout->addWidget(searchRow);

  auto* divider = new QFrame(this);
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette dividerPalette = divider->palette();
  dividerPalette.setColor(QPalette::Window, Palette::hairline());
  divider->setPalette(dividerPalette);
  layout->addWidget(divider);

  auto* body = new QWidget(this);
  body->setFixedSize(listSide, listSide);
  stack_ = new QStackedLayout(body);
  list_ = new QListView(body);
  list_->setObjectName(QStringLiteral("picker.list"));
  list_->setModel(rows);
  list_->setItemDelegate(delegate);
  list_->setMouseTracking(true);
  list_->installEventFilter(this);
  stylePickerList(list_);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid() && handlers_.rowClicked)
      handlers_.rowClicked(index.row());
  });
  stack_->addWidget(list_);
  noMatch_ = new QLabel(body);
  noMatch_->setObjectName(QStringLiteral("picker.noMatch"));
  noMatch_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  noMatch_->setWordWrap(true);
  noMatch_->setTextFormat(Qt::PlainText);
  noMatch_->setContentsMargins(12, 10, 12, 10);
  noMatch_->setFont(pixelFont(font(), 12));
  QPalette secondary = noMatch_->palette();
  secondary.setColor(QPalette::WindowText, Palette::textSecondary());
  noMatch_->setPalette(secondary);
  stack_->addWidget(noMatch_);
  layout->addWidget(body);

  connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
    clear_->setVisible(!text.isEmpty());
    if (handlers_.queryChanged)
      handlers_.queryChanged(text);
  });
  connect(clear_, &QToolButton::clicked, this, [this] {
    search_->clear();
    clear_->hide();
    if (handlers_.queryChanged)
      handlers_.queryChanged(QString());
    search_->setFocus();
  });
}

void PickerPopup::refresh(const QString& query, bool empty, const QString& noMatchText)
{
  if (search_->text() != query)
    search_->setText(query);
  clear_->setVisible(!query.isEmpty());
  noMatch_->setText(noMatchText);
  stack_->setCurrentWidget(empty ? static_cast<QWidget*>(noMatch_) : list_);
  list_->viewport()->update();
}

void PickerPopup::applyFocus(PickerFocus focus)
{
  if (focus == PickerFocus::list)
    list_->setFocus(Qt::OtherFocusReason);
  else if (focus == PickerFocus::search)
    search_->setFocus(Qt::OtherFocusReason);
}

void PickerPopup::applyKeyResult(const PickerKeyResult& result, bool presented, PickerFocus focus)
{
  if (!result.consumed)
    return;
  if (!presented) {
    hide();
    return;
  }
  applyFocus(focus);
  if (result.scrollTo)
    scrollToRow(static_cast<int>(*result.scrollTo));
  repaintRows();
}

void PickerPopup::scrollToRow(int row)
{
  if (row < 0 || row >= list_->model()->rowCount())
    return;
  list_->scrollTo(list_->model()->index(row, 0), QAbstractItemView::EnsureVisible);
}

void PickerPopup::repaintRows()
{
  list_->viewport()->update();
}

void PickerPopup::openBelow(QWidget* anchor)
{
  adjustSize();
  const QPoint bottom = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
  move(keptOnScreen(anchor, QPoint(bottom.x() - width() / 2, bottom.y() + 4), size()));
  show();
  raise();
  activateWindow();
}

bool PickerPopup::eventFilter(QObject* watched, QEvent* event)
{
  if (watched != search_ && watched != list_)
    return QFrame::eventFilter(watched, event);
  const auto* key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride
                        ? static_cast<QKeyEvent*>(event)
                        : nullptr;
  const bool enter = key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
  // Return and Enter belong to the picker: no shortcut of the window beneath takes them (a sheet's Add), and
  // one the picker does not use goes no further.
  if (enter && event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const bool consumed = handleKey(watched, key->key());
    if (enter)
      event->accept();
    return consumed || enter;
  }
  return QFrame::eventFilter(watched, event);
}

bool PickerPopup::handleKey(QObject* watched, int key)
{
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  PickerKeyResult result;
  if (watched == search_) {
    if (key == Qt::Key_Down && handlers_.searchDown)
      result = handlers_.searchDown();
    else if (enter && handlers_.searchReturn)
      result = handlers_.searchReturn();
  } else {
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && handlers_.moveHighlight)
      result = handlers_.moveHighlight(key == Qt::Key_Down ? 1 : -1);
    else if (enter && handlers_.listReturn)
      result = handlers_.listReturn();
  }
  return result.consumed;
}

void PickerPopup::hideEvent(QHideEvent* event)
{
  QFrame::hideEvent(event);
  if (handlers_.closed)
    handlers_.closed();
}

void PickerPopup::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.fillRect(rect(), Palette::surfaceRaised());
  p.setPen(QPen(Palette::hairlineStrong(), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// MARK: PickerRows

void PickerRows::reset(int count)
{
  beginResetModel();
  count_ = count;
  endResetModel();
}

int PickerRows::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : count_;
}

QVariant PickerRows::data(const QModelIndex& index, int role) const
{
  if (!index.isValid())
    return {};
  if (role == Qt::UserRole)
    return index.row();
  if (role == Qt::ToolTipRole && toolTip_)
    if (const QString tip = toolTip_(index.row()); !tip.isEmpty())
      return tip;
  return {};
}

PickerRowDelegate::PickerRowDelegate(int rowHeight, RowPainter painter, QObject* parent)
    : QStyledItemDelegate(parent), rowHeight_(rowHeight), painter_(std::move(painter))
{
}

void PickerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
  if (!painter_ || !index.isValid())
    return;
  painter->save();
  painter_(*painter, option.rect, index.row());
  painter->restore();
}

QSize PickerRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
  return QSize(320, rowHeight_);
}

QToolButton* makePickerClearButton(QWidget* parent)
{
  auto* clear = new QToolButton(parent);
  clear->setAutoRaise(true);
  clear->setIcon(SymbolIcon::icon("xmark.circle.fill"_sym, Palette::textSecondary()));
  clear->setIconSize(QSize(14, 14));
  clear->setToolTip(QStringLiteral("Clear search"));
  clear->setAccessibleName(QStringLiteral("Clear search"));
  clear->setFocusPolicy(Qt::NoFocus);
  clear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
  clear->hide();
  return clear;
}

void stylePickerList(QListView* list)
{
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list->viewport()->setAutoFillBackground(false);
  list->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
  slimBronzeScrollbar(list);
}

void paintPickerRowHighlight(QPainter& painter, const QRect& row)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Palette::selection(), 0.18));
  painter.drawRoundedRect(QRectF(row).adjusted(4, 1, -4, -1), 8, 8);
  painter.restore();
}

// MARK: PickerButton

PickerButton::PickerButton(QWidget* parent) : QAbstractButton(parent)
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void PickerButton::setTitle(const QString& title)
{
  title_ = title;
  setAccessibleName(title);
  update();
}

void PickerButton::setGlyph(GlyphPainter painter)
{
  glyph_ = std::move(painter);
  update();
}

QSize PickerButton::sizeHint() const
{
  return QSize(220, 30);
}

QSize PickerButton::minimumSizeHint() const
{
  return QSize(90, 30);
}

void PickerButton::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor fill = Palette::surfaceRaised();
  if (isDown())
    fill = mix(fill, Palette::bronzeShadow(), 0.4);
  else if (underMouse())
    fill = mix(fill, Palette::bronze(), 0.12);
  p.setPen(QPen(hasFocus() ? Palette::selection() : Palette::hairlineStrong(), 1));
  p.setBrush(fill);
  p.drawRoundedRect(frame, 6, 6);

  // Row: glyph (24), title, chevron; 8 apart, 8 from the edges.
  const QRectF content = QRectF(rect()).adjusted(8, 0, -8, 0);
  const QRectF glyph(content.left(), (height() - 24) / 2.0, 24, 24);
  if (glyph_)
    glyph_(p, glyph);
  const QRectF chevron(content.right() - 11, (height() - 11) / 2.0, 11, 11);
  SymbolIcon::paint(p, chevron, "chevron.up.chevron.down"_sym, Palette::textSecondary());
  const QRectF text(glyph.right() + 8, 0, chevron.left() - 8 - (glyph.right() + 8), height());
  QFont f = font();
  f.setPixelSize(13);
  p.setFont(f);
  p.setPen(isEnabled() ? Palette::titleText() : Palette::textDisabled());
  LaidOutText::draw(p, text, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(f).elidedText(title_, Qt::ElideRight, static_cast<int>(text.width())));
}

} // namespace ostrel
