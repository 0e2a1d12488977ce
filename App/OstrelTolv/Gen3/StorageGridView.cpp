#include "OstrelTolv/Gen3/StorageGridView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/ShinyShimmer.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Gen3/BoxSlotModel.h"
#include "OstrelTolv/Gen3/DragPreview.h"
#include "OstrelTolv/Gen3/SpringLoadedBoxArrow.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Gen3/StorageSearchResults.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel {

using StorageGridPainting::uiFont;

namespace {

// Switching boards and opening or closing the search are short springs; nothing moves with reduce motion.
const MotionTiming boardTiming = MotionTiming::spring(0.18, 1.0);
const MotionTiming searchTiming = MotionTiming::spring(0.2, 0.85);

const quarn::GBASave* gridSave(const SaveDocument& document)
{
  return std::get_if<quarn::GBASave>(&document.loaded());
}

QLabel* makeLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr)
{
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  return label;
}

// Shimmer state follows the display preference.
void applyReduceMotion(ShinyShimmer* shimmer)
{
  if (shimmer)
    shimmer->setReduceMotion(AccessibilityPrefs::shared().reduceMotion());
}

} // namespace

// MARK: PartyCell

PartyCell::PartyCell(int index, SaveDocument& document, BrowserModel& browser, QWidget* parent)
    : QWidget(parent), index_(index), document_(document), browser_(browser)
{
  setAcceptDrops(true);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  refreshAccessibility();
}

bool PartyCell::showsSelectionCheck() const
{
  return selected_ && AccessibilityPrefs::shared().differentiateWithoutColor();
}

void PartyCell::setRecord(const std::optional<quarn::Pk3>& record, GameDataService& data)
{
  const bool wasShiny = content_.shiny && record_.has_value();
  record_ = record;
  content_ = record ? PartyCardContent::make(PokemonPresentation(*record, data), data) : PartyCardContent{};
  const bool shiny = record && content_.shiny;
  if (shiny && !shimmer_) {
    shimmer_ = new ShinyShimmer(true, steadyShimmerClock(), this);
    shimmer_->setHaptics(true);
    shimmer_->setReplayWhen(selected_);
    applyReduceMotion(shimmer_);
    shimmerOverlay_ = new ShinyShimmerOverlay(shimmer_, PartyOverviewCard::cornerRadius, this);
    shimmerOverlay_->setGeometry(rect());
    if (isVisible())
      shimmer_->appear();
  } else if (shimmer_ && shiny != wasShiny) {
    shimmer_->setShiny(shiny);
  }
  refreshAccessibility();
  updateGeometry();
  update();
}

void PartyCell::setSelected(bool selected)
{
  if (selected_ == selected)
    return;
  selected_ = selected;
  if (shimmer_) {
    // The token (slot, selected) changed: a shiny card sweeps again.
    applyReduceMotion(shimmer_);
    shimmer_->setReplayWhen(selected);
    shimmer_->triggerChanged();
  }
  refreshAccessibility();
  update();
}

void PartyCell::refreshAccessibility()
{
  if (record_)
    setAccessibleName(StorageGridLogic::describe(PokemonPresentation(*record_, GameDataService::shared())));
  else
    setAccessibleName(StorageGridLogic::emptySlotDescription(location()));
  setAccessibleDescription(selected_ ? QStringLiteral("selected") : QString());
}

QSize PartyCell::sizeHint() const
{
  return QSize(200, record_ ? PartyOverviewCard::height(content_) : EmptyPartyCard::height);
}

QSize PartyCell::minimumSizeHint() const
{
  return QSize(10, sizeHint().height());
}

void PartyCell::activate()
{
  StorageGridLogic::selectOrCreate(browser_, location(), record_.has_value());
}

bool PartyCell::drop(const QMimeData* data)
{
  if (!SlotTransfer::accepts(data))
    return false;
  return SlotTransfer::drop(data, location(), document_);
}

QRectF PartyCell::emptyCardArea() const
{
  const QRectF area = cardArea();
  return {area.left(), area.top(), area.width(), EmptyPartyCard::height - 2.0};
}

void PartyCell::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QRectF area = cardArea();
  if (record_)
    PartyOverviewCard::paint(painter, area, content_, index_ + 1, selected_);
  else
    EmptyPartyCard::paint(painter, emptyCardArea(), index_ + 1);
  if (showsSelectionCheck())
    BoxTile::paintSelectionCheck(painter, area);
}

void PartyCell::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // A card laid out while shown is painted next, after the rest of the layout: its chrome is drawn meanwhile.
  // A hidden cell's size is not yet the one it will paint at, and a change of content or selection is painted
  // at once.
  if (!isVisible())
    return;
  if (record_)
    PartyOverviewCard::prepare(*this, cardArea(), content_, index_ + 1, selected_);
  else
    EmptyPartyCard::prepare(*this, emptyCardArea());
}

QRectF PartyCell::cardArea() const
{
  return QRectF(rect()).adjusted(1, 1, -1, -1);
}

void PartyCell::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton)
    pressPos_ = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

void PartyCell::mouseMoveEvent(QMouseEvent* event)
{
  if (pressPos_ && record_ &&
      (event->position().toPoint() - *pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
    pressPos_.reset();
    startSlotDrag(this, location(), PokemonPresentation(*record_, GameDataService::shared()));
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void PartyCell::mouseReleaseEvent(QMouseEvent* event)
{
  if (pressPos_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    pressPos_.reset();
    activate();
    return;
  }
  pressPos_.reset();
  QWidget::mouseReleaseEvent(event);
}

void PartyCell::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    activate();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PartyCell::contextMenuEvent(QContextMenuEvent* event)
{
  emit contextMenuWanted(location(), record_.has_value(), event->globalPos());
}

void PartyCell::dragEnterEvent(QDragEnterEvent* event)
{
  if (SlotTransfer::accepts(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void PartyCell::dragMoveEvent(QDragMoveEvent* event)
{
  if (SlotTransfer::accepts(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void PartyCell::dropEvent(QDropEvent* event)
{
  if (!SlotTransfer::accepts(event->mimeData())) {
    event->ignore();
    return;
  }
  drop(event->mimeData());
  event->acceptProposedAction();
}

void PartyCell::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // An empty card's height is its own and its width the column's once shown: its chrome is drawn meanwhile.
  // A full card's height still changes after it is shown.
  if (!record_)
    EmptyPartyCard::prepare(*this, emptyCardArea());
  if (shimmerOverlay_)
    shimmerOverlay_->setGeometry(rect());
  if (shimmer_ && !shimmer_->hasSwept()) {
    applyReduceMotion(shimmer_);
    shimmer_->appear();
  }
}

// MARK: BoxTileDelegate

BoxTileDelegate::BoxTileDelegate(std::function<ShinyShimmer*(int)> shimmerFor, QObject* parent)
    : QStyledItemDelegate(parent), shimmerFor_(std::move(shimmerFor))
{
}

void BoxTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
  const auto* content =
      reinterpret_cast<const BoxTileContent*>(index.data(BoxSlotModel::ContentRole).value<quintptr>());
  if (!content)
    return;
  const bool selected = index.data(BoxSlotModel::SelectedRole).toBool();
  const QRectF rect = QRectF(option.rect).adjusted(1, 1, -1, -1);
  BoxTile::paint(*painter, rect, *content, index.row() + 1, selected);
  if (ShinyShimmer* shimmer = shimmerFor_ ? shimmerFor_(index.row()) : nullptr)
    shimmer->paint(*painter, rect, BoxTile::cornerRadius);
  if (selected && AccessibilityPrefs::shared().differentiateWithoutColor())
    BoxTile::paintSelectionCheck(*painter, rect);
}

QSize BoxTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
  return QSize(cellWidth_, static_cast<int>(BoxTile::baseHeight));
}

// MARK: BoxGridView

namespace {
constexpr int boxColumns = 6;
constexpr int boxSpacing = 10;
constexpr int minTileWidth = 70;
} // namespace

BoxGridView::BoxGridView(BoxSlotModel* model, QWidget* parent) : QListView(parent), model_(model)
{
  delegate_ = new BoxTileDelegate([this](int slot) { return shimmer(slot); }, this);
  setModel(model);
  setItemDelegate(delegate_);
  setViewMode(QListView::IconMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setMouseTracking(true);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAttribute(Qt::WA_TranslucentBackground);
  slimBronzeScrollbar(this);
  connect(this, &QListView::clicked, this,
          [this](const QModelIndex& index) { emit slotActivated(index.row()); });
  connect(this, &QListView::activated, this,
          [this](const QModelIndex& index) { emit slotActivated(index.row()); });
  connect(model_, &QAbstractItemModel::dataChanged, this, &BoxGridView::refreshShimmers);
  refreshShimmers();
}

bool BoxGridView::showsSelectionCheck(int slot) const
{
  return model_->data(model_->index(slot), BoxSlotModel::SelectedRole).toBool() &&
         AccessibilityPrefs::shared().differentiateWithoutColor();
}

QRect BoxGridView::tileRect(int slot) const
{
  return visualRect(model_->index(slot));
}

void BoxGridView::refreshShimmers()
{
  for (int s = 0; s < 30; ++s) {
    const QModelIndex index = model_->index(s);
    const bool shiny = index.data(BoxSlotModel::ShinyRole).toBool();
    const ShimmerToken token{s, index.data(BoxSlotModel::SelectedRole).toBool()};
    ShinyShimmer*& shimmer = shimmers_[static_cast<std::size_t>(s)];
    if (!shiny) {
      tokens_[static_cast<std::size_t>(s)].reset();
      if (shimmer)
        shimmer->setShiny(false);
      continue;
    }
    if (!shimmer) {
      shimmer = new ShinyShimmer(true, steadyShimmerClock(), this);
      shimmer->setHaptics(true);
      connect(shimmer, &ShinyShimmer::frame, viewport(), [this, s] { viewport()->update(tileRect(s)); });
    }
    applyReduceMotion(shimmer);
    shimmer->setReplayWhen(token.selected);
    shimmer->setShiny(true);
    auto& last = tokens_[static_cast<std::size_t>(s)];
    if (!last)
      shimmer->appear();
    else if (*last != token)
      shimmer->triggerChanged();
    last = token;
  }
}

void BoxGridView::layoutGrid()
{
  const int width = viewport()->width();
  const int column = std::max(minTileWidth + boxSpacing, width / boxColumns);
  delegate_->setCellWidth(column - boxSpacing);
  setGridSize(QSize(column, static_cast<int>(BoxTile::baseHeight) + boxSpacing));
}

void BoxGridView::resizeEvent(QResizeEvent* event)
{
  QListView::resizeEvent(event);
  layoutGrid();
}

int BoxGridView::selectedSlot() const
{
  for (int s = 0; s < model_->rowCount(); ++s)
    if (model_->data(model_->index(s), BoxSlotModel::SelectedRole).toBool())
      return s;
  return -1;
}

void BoxGridView::mousePressEvent(QMouseEvent* event)
{
  pressPos_.reset();
  pressSlot_ = -1;
  if (event->button() == Qt::LeftButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && model_->record(index.row())) {
      pressPos_ = event->position().toPoint();
      pressSlot_ = index.row();
    }
  }
  QListView::mousePressEvent(event);
}

void BoxGridView::mouseMoveEvent(QMouseEvent* event)
{
  if (pressPos_ && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - *pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
    const int slot = pressSlot_;
    pressPos_.reset();
    pressSlot_ = -1;
    if (const auto& record = model_->record(slot)) {
      // The drop target performs the move; nothing is removed here whatever the drag reports.
      startSlotDrag(this, model_->location(slot), PokemonPresentation(*record, GameDataService::shared()));
      return;
    }
  }
  QListView::mouseMoveEvent(event);
}

void BoxGridView::mouseReleaseEvent(QMouseEvent* event)
{
  pressPos_.reset();
  pressSlot_ = -1;
  QListView::mouseReleaseEvent(event);
}

void BoxGridView::keyPressEvent(QKeyEvent* event)
{
  int step = 0;
  switch (event->key()) {
  case Qt::Key_Left:
    step = -1;
    break;
  case Qt::Key_Right:
    step = 1;
    break;
  case Qt::Key_Up:
    step = -boxColumns;
    break;
  case Qt::Key_Down:
    step = boxColumns;
    break;
  default:
    QListView::keyPressEvent(event);
    return;
  }
  event->accept();
  const int count = model_->rowCount();
  int from = selectedSlot();
  if (from < 0)
    from = currentIndex().isValid() ? currentIndex().row() : (step > 0 ? -1 : count);
  for (int slot = from + step; slot >= 0 && slot < count; slot += step)
    if (model_->record(slot)) {
      setCurrentIndex(model_->index(slot));
      scrollTo(model_->index(slot));
      emit slotActivated(slot);
      return;
    }
}

void BoxGridView::startDrag(Qt::DropActions)
{
  const QModelIndex index =
      currentIndex().isValid() ? currentIndex() : indexAt(mapFromGlobal(QCursor::pos()));
  if (!index.isValid())
    return;
  const auto& record = model_->record(index.row());
  if (!record)
    return;
  // The drop target performs the move; nothing is removed here whatever the drag reports.
  startSlotDrag(this, model_->location(index.row()), PokemonPresentation(*record, GameDataService::shared()));
}

void BoxGridView::dragEnterEvent(QDragEnterEvent* event)
{
  if (SlotTransfer::accepts(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void BoxGridView::dragMoveEvent(QDragMoveEvent* event)
{
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && SlotTransfer::accepts(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void BoxGridView::dropEvent(QDropEvent* event)
{
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || !SlotTransfer::accepts(event->mimeData())) {
    event->ignore();
    return;
  }
  model_->dropMimeData(event->mimeData(), event->dropAction(), -1, -1, index);
  event->acceptProposedAction();
}

void BoxGridView::contextMenuEvent(QContextMenuEvent* event)
{
  const QModelIndex index = indexAt(event->pos());
  if (!index.isValid())
    return;
  emit contextMenuWanted(model_->location(index.row()), model_->record(index.row()).has_value(),
                         event->globalPos());
}

// MARK: StorageGridView

StorageGridView::StorageGridView(SaveDocument& document, BrowserModel& browser, QWidget* parent)
    : QWidget(parent), document_(document), browser_(browser)
{
  setObjectName(QStringLiteral("storageGrid"));
  boards_ = new QStackedWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(boards_);
  boards_->addWidget(makePartyBoard());
  boards_->addWidget(makeBoxBoard());

  connect(&document_, &SaveDocument::saveGenerationChanged, this, &StorageGridView::refreshAll);
  connect(&browser_, &BrowserModel::selectionChanged, this, [this] {
    // The board changes with a short spring: the old picture fades over the new one.
    Motion::crossfade(boards_, boardTiming);
    refreshAll();
  });
  connect(&browser_, &BrowserModel::selectedSlotChanged, this, &StorageGridView::refreshSelection);
  connect(&browser_, &BrowserModel::searchTextChanged, this, [this] {
    if (searchField_->text() != browser_.searchText()) {
      const QSignalBlocker blocker(searchField_);
      searchField_->setText(browser_.searchText());
    }
    refreshResults();
  });
  connect(&AccessibilityPrefs::shared(), &AccessibilityPrefs::changed, this, [this] {
    update();
    boxView_->viewport()->update();
    for (PartyCell* cell : partyCells_)
      cell->update();
  });
  refreshAll();
}

QWidget* StorageGridView::makePartyBoard()
{
  partyScroll_ = new QScrollArea;
  partyScroll_->setFrameShape(QFrame::NoFrame);
  partyScroll_->setWidgetResizable(true);
  partyScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  slimBronzeScrollbar(partyScroll_);
  auto* content = new QWidget;
  content->setAttribute(Qt::WA_TranslucentBackground);
  partyScroll_->setAttribute(Qt::WA_TranslucentBackground);
  partyScroll_->viewport()->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(20, 20, 20, 20);
  column->setSpacing(16);

  auto* header = new QWidget;
  auto* headerGrid = new QGridLayout(header);
  headerGrid->setContentsMargins(0, 4, 0, 0);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(3);
  titles->addWidget(new PaneTitleLabel(QStringLiteral("Party Overview")), 0, Qt::AlignHCenter);
  QLabel* subtitle = tolv::label(QStringLiteral("Drag and drop to reorder your party."), uiFont(13),
                                 Palette::textSecondary());
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setWordWrap(true);
  titles->addWidget(subtitle);
  autoHeal_ = new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Auto Heal"));
  autoHeal_->setLeadingSymbol("cross.case.fill"_sym);
  autoHeal_->setToolTip(QStringLiteral("Restore HP, PP and status of the whole party"));
  connect(autoHeal_, &QAbstractButton::clicked, this, &StorageGridView::autoHeal);
  // The titles stay centred between a spacer and the button of the same width, so a narrow board never
  // draws them under the button.
  headerGrid->setColumnMinimumWidth(0, autoHeal_->sizeHint().width());
  headerGrid->setColumnStretch(1, 1);
  headerGrid->addLayout(titles, 0, 1);
  headerGrid->addWidget(autoHeal_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
  column->addWidget(header);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(18);
  for (int i = 0; i < 6; ++i) {
    auto* cell = new PartyCell(i, document_, browser_);
    connect(cell, &PartyCell::contextMenuWanted, this, &StorageGridView::showContextMenu);
    partyCells_[static_cast<std::size_t>(i)] = cell;
    grid->addWidget(cell, i / 3, i % 3, Qt::AlignTop);
  }
  for (int c = 0; c < 3; ++c)
    grid->setColumnStretch(c, 1);
  column->addLayout(grid);

  addZone_ = new AddMonsterZone(
      [this] { browser_.presentCreation(SaveDocument::CreateDestination::toParty(), nullptr); });
  column->addSpacing(6);
  column->addWidget(addZone_);
  column->addStretch();
  partyScroll_->setWidget(content);
  return partyScroll_;
}

QWidget* StorageGridView::makeBoxBoard()
{
  boxBoard_ = new QWidget;
  auto* column = new QVBoxLayout(boxBoard_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(20, 18, 20, 8);
  header->setSpacing(10);
  previous_ = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.left"_sym);
  previous_->setSquareSize(38);
  previous_->setAccessibleName(QStringLiteral("Previous Box"));
  connect(previous_, &QAbstractButton::clicked, this,
          [this] { StorageGridLogic::advanceBoxWrapping(browser_, -1); });
  previousSpring_ =
      new SpringLoadedBoxArrow(previous_, [this] { StorageGridLogic::advanceBoxWrapping(browser_, -1); });
  header->addWidget(previous_);

  centre_ = new QStackedWidget;
  auto* titleWell = new FieldWell(10);
  auto* titleLayout = new QHBoxLayout(titleWell);
  titleLayout->setContentsMargins(12, 10, 12, 10);
  title_ = makeLabel(QString(), uiFont(19, QFont::DemiBold), Palette::titleText());
  title_->setAlignment(Qt::AlignCenter);
  titleLayout->addWidget(title_);
  centre_->addWidget(titleWell);

  auto* searchWell = new FieldWell(10);
  auto* searchRow = new QHBoxLayout(searchWell);
  searchRow->setContentsMargins(12, 10, 12, 10);
  searchRow->setSpacing(8);
  searchRow->addWidget(new SymbolView("magnifyingglass"_sym, 14, Palette::bronzeMuted()));
  searchField_ = new QLineEdit;
  searchField_->setFrame(false);
  searchField_->setPlaceholderText(QStringLiteral("Search Pok\u00E9mon by name"));
  searchField_->setFont(uiFont(16));
  searchField_->setAccessibleName(QStringLiteral("Search Pok\u00E9mon by name"));
  QPalette fieldPalette = searchField_->palette();
  fieldPalette.setColor(QPalette::Base, Qt::transparent);
  fieldPalette.setColor(QPalette::Text, Qt::white);
  searchField_->setPalette(fieldPalette);
  searchField_->installEventFilter(this);
  connect(searchField_, &QLineEdit::textEdited, this,
          [this](const QString& text) { browser_.setSearchText(text); });
  searchRow->addWidget(searchField_, 1);
  searchClear_ = new QToolButton;
  searchClear_->setAutoRaise(true);
  searchClear_->setIcon(SymbolIcon::icon("xmark.circle.fill"_sym, Palette::bronzeMuted()));
  searchClear_->setAccessibleName(QStringLiteral("Clear search"));
  connect(searchClear_, &QToolButton::clicked, this, [this] { browser_.setSearchText(QString()); });
  searchRow->addWidget(searchClear_);
  centre_->addWidget(searchWell);
  header->addWidget(centre_, 1);

  next_ = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.right"_sym);
  next_->setSquareSize(38);
  next_->setAccessibleName(QStringLiteral("Next Box"));
  connect(next_, &QAbstractButton::clicked, this,
          [this] { StorageGridLogic::advanceBoxWrapping(browser_, 1); });
  nextSpring_ =
      new SpringLoadedBoxArrow(next_, [this] { StorageGridLogic::advanceBoxWrapping(browser_, 1); });
  header->addWidget(next_);

  searchOpen_ = new ChromeButton(ChromeButtonStyle::squareIcon, "magnifyingglass"_sym);
  searchOpen_->setSquareSize(38);
  searchOpen_->setAccessibleName(QStringLiteral("Search"));
  searchClose_ = new ChromeButton(ChromeButtonStyle::squareIcon, "xmark"_sym);
  searchClose_->setSquareSize(38);
  searchClose_->setAccessibleName(QStringLiteral("Close Search"));
  searchClose_->hide();
  connect(searchOpen_, &QAbstractButton::clicked, this, &StorageGridView::toggleSearch);
  connect(searchClose_, &QAbstractButton::clicked, this, &StorageGridView::toggleSearch);
  header->addWidget(searchOpen_);
  header->addWidget(searchClose_);
  column->addLayout(header);

  boxModel_ = new BoxSlotModel(document_, browser_, GameDataService::shared(), this);
  boxView_ = new BoxGridView(boxModel_);
  connect(boxView_, &BoxGridView::slotActivated, this, [this](int slot) {
    StorageGridLogic::selectOrCreate(browser_, boxModel_->location(slot),
                                     boxModel_->record(slot).has_value());
  });
  connect(boxView_, &BoxGridView::contextMenuWanted, this, &StorageGridView::showContextMenu);
  auto* gridHolder = new QVBoxLayout;
  gridHolder->setContentsMargins(15, 13, 15, 13);
  gridHolder->addWidget(boxView_);
  column->addLayout(gridHolder, 1);

  pager_ = makeLabel(QString(), StorageGridPainting::monoFont(13, QFont::Medium), Palette::textSecondary());
  pager_->setAlignment(Qt::AlignCenter);
  pager_->setContentsMargins(22, 12, 22, 12);
  column->addWidget(pager_);

  resultsPanel_ = makeResultsPanel(boxBoard_);
  resultsPanel_->hide();
  boxBoard_->installEventFilter(this);
  return boxBoard_;
}

namespace {

// The results card floats over the tiles, so it lays an opaque ground under the panel card.
class ResultsCard : public PanelCard {
public:
  explicit ResultsCard(QWidget* parent) : PanelCard(14, false, Palette::selection(), parent) {}

protected:
  void paintEvent(QPaintEvent* event) override
  {
    {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      QPainterPath ground;
      const QRectF card = QRectF(rect()).adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
      ground.addRoundedRect(card, 14, 14);
      painter.fillPath(ground, Palette::panelDark());
    }
    PanelCard::paintEvent(event);
  }
};

} // namespace

QWidget* StorageGridView::makeResultsPanel(QWidget* parent)
{
  auto* card = new ResultsCard(parent);
  card->setObjectName(QStringLiteral("storageSearchResults"));
  // What the card hides of the tiles is not read through it.
  card->setProperty("coversBelow", true);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16 + PanelCard::shadowMargin, 16 + PanelCard::shadowMargin,
                             16 + PanelCard::shadowMargin, 16 + PanelCard::shadowMargin);
  column->setSpacing(8);
  resultsCount_ = new SectionLabel(QString());
  column->addWidget(resultsCount_);
  resultsModel_ = new SearchResultsModel(this);
  resultsView_ = new QListView;
  resultsView_->setModel(resultsModel_);
  resultsView_->setItemDelegate(new SearchResultDelegate(resultsView_));
  resultsView_->setFrameShape(QFrame::NoFrame);
  resultsView_->setUniformItemSizes(true);
  resultsView_->setSelectionMode(QAbstractItemView::NoSelection);
  resultsView_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  resultsView_->setMouseTracking(true);
  resultsView_->setAttribute(Qt::WA_TranslucentBackground);
  resultsView_->viewport()->setAutoFillBackground(false);
  resultsView_->setAutoFillBackground(false);
  slimBronzeScrollbar(resultsView_);
  connect(resultsView_, &QListView::clicked, this,
          [this](const QModelIndex& index) { activateResult(index.row()); });
  connect(resultsView_, &QListView::activated, this,
          [this](const QModelIndex& index) { activateResult(index.row()); });
  column->addWidget(resultsView_);
  noMatch_ = makeLabel(QString(), uiFont(14), Palette::textSecondary());
  noMatch_->setContentsMargins(0, 8, 0, 8);
  noMatch_->setWordWrap(true);
  column->addWidget(noMatch_);
  auto* hint = makeLabel(QStringLiteral("Press ESC to close results"), uiFont(12), Palette::textTertiary());
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);
  return card;
}

bool StorageGridView::showsPartyBoard() const
{
  return boards_->currentIndex() == 0;
}

ChromeButton* StorageGridView::searchToggle() const
{
  return searchActive_ ? searchClose_ : searchOpen_;
}

QString StorageGridView::searchToggleSymbol() const
{
  return searchActive_ ? QStringLiteral("xmark") : QStringLiteral("magnifyingglass");
}

void StorageGridView::refreshAll()
{
  const bool party = browser_.selection().isParty();
  boards_->setCurrentIndex(party ? 0 : 1);
  refreshParty();
  refreshBoxChrome();
  refreshResults();
}

void StorageGridView::refreshParty()
{
  const quarn::GBASave* save = gridSave(document_);
  const std::vector<quarn::Pk3> party = save ? save->party() : std::vector<quarn::Pk3>{};
  for (int i = 0; i < 6; ++i) {
    std::optional<quarn::Pk3> record;
    if (i < static_cast<int>(party.size()))
      record = party[static_cast<std::size_t>(i)];
    partyCells_[static_cast<std::size_t>(i)]->setRecord(record, GameDataService::shared());
  }
  refreshSelection();
}

void StorageGridView::refreshSelection()
{
  const auto& selected = browser_.selectedSlot();
  for (PartyCell* cell : partyCells_)
    cell->setSelected(selected && *selected == cell->location());
}

void StorageGridView::refreshBoxChrome()
{
  const quarn::GBASave* save = gridSave(document_);
  const int box = boxModel_->box();
  title_->setText(save ? StorageGridLogic::boxDisplayName(*save, box) : QString());
  pager_->setText(StorageGridLogic::pagerText(boxModel_->occupiedCount(), box));
}

void StorageGridView::refreshResults()
{
  const bool shown = searchActive_ && !browser_.searchText().isEmpty() && !showsPartyBoard();
  searchClear_->setVisible(!browser_.searchText().isEmpty());
  const bool wasShown = resultsPanel_->isVisible();
  if (!shown) {
    if (wasShown)
      Motion::leave(resultsPanel_, resultsHidden(), searchTiming);
    resultsPanel_->hide();
    return;
  }
  const quarn::GBASave* save = gridSave(document_);
  std::vector<SearchResult> results;
  if (save)
    results = browser_.searchResults(*save, document_.saveGeneration());
  const int rows = static_cast<int>(results.size());
  resultsCount_->setText(resultCountText(results.size()));
  resultsView_->setVisible(!results.empty());
  resultsModel_->setResults(std::move(results));
  resultsView_->setFixedHeight(
      std::min(320, rows * (SearchResultDelegate::rowHeight + SearchResultDelegate::rowSpacing)));
  noMatch_->setVisible(rows == 0);
  noMatch_->setText(noMatchText(browser_.searchText()));
  placeResultsPanel();
  resultsPanel_->show();
  resultsPanel_->raise();
  if (!wasShown)
    Motion::enter(resultsPanel_, resultsHidden(), searchTiming);
}

MotionLook StorageGridView::resultsHidden() const
{
  // Faded out and slid up past the board's top edge.
  return {0.0, QPointF(0, -resultsPanel_->geometry().bottom() - 1), 1.0};
}

void StorageGridView::placeResultsPanel()
{
  const int available = std::max(0, boxBoard_->width() - 48);
  const int width = std::min(560 + 2 * PanelCard::shadowMargin, available);
  resultsPanel_->setFixedWidth(width);
  resultsPanel_->adjustSize();
  const int height = std::min(resultsPanel_->sizeHint().height(), std::max(0, boxBoard_->height() - 64));
  resultsPanel_->setGeometry((boxBoard_->width() - width) / 2, 64, width, height);
}

void StorageGridView::setSearchActive(bool active)
{
  searchActive_ = active;
  centre_->setCurrentIndex(active ? 1 : 0);
  searchOpen_->setVisible(!active);
  searchClose_->setVisible(active);
  if (active) {
    const QSignalBlocker blocker(searchField_);
    searchField_->setText(browser_.searchText());
  }
  refreshResults();
}

void StorageGridView::toggleSearch()
{
  Motion::crossfade(centre_, searchTiming);
  Motion::crossfade(searchToggle(), searchTiming);
  if (searchActive_) {
    browser_.setSearchText(QString());
    setSearchActive(false);
    searchField_->clearFocus();
  } else {
    setSearchActive(true);
    searchField_->setFocus(Qt::OtherFocusReason);
  }
}

void StorageGridView::exitSearch()
{
  browser_.setSearchText(QString());
  setSearchActive(false);
}

void StorageGridView::activateResult(int row)
{
  if (row < 0 || row >= resultsModel_->rowCount())
    return;
  const SlotLocation location = resultsModel_->location(row);
  browser_.navigate(location);
  browser_.setSearchText(QString());
  setSearchActive(false);
}

void StorageGridView::autoHeal()
{
  const quarn::GBASave* save = gridSave(document_);
  if (!save)
    return;
  // A copy: each heal commits a new save into the document.
  const quarn::GBASave snapshot = *save;
  StorageGridLogic::autoHeal(document_, snapshot, GameDataService::shared(),
                             DozoduzProfile::shared().resolvedVersion(&snapshot));
}

QMenu* StorageGridView::slotContextMenu(const SlotLocation& location, bool hasPokemon, QWidget* parent)
{
  auto* menu = new QMenu(parent ? parent : this);
  using Action = StorageGridLogic::SlotMenuEntry::Action;
  for (const auto& entry : StorageGridLogic::slotMenuEntries(document_, location, hasPokemon)) {
    if (entry.dividerBefore)
      menu->addSeparator();
    QString text;
    SymbolName symbol = "doc.on.doc"_sym;
    switch (entry.action) {
    case Action::copy:
      text = QStringLiteral("Copy");
      break;
    case Action::paste:
      text = QStringLiteral("Paste");
      symbol = "doc.on.clipboard"_sym;
      break;
    case Action::release:
      text = QStringLiteral("Release");
      symbol = "trash"_sym;
      break;
    }
    QAction* action = menu->addAction(SymbolIcon::icon(symbol, Palette::bronzeText()), text);
    action->setEnabled(entry.enabled);
    connect(action, &QAction::triggered, this, [this, location, kind = entry.action] {
      StorageGridLogic::performSlotMenuAction(document_, location, kind);
    });
  }
  return menu;
}

void StorageGridView::showContextMenu(const SlotLocation& location, bool hasPokemon, const QPoint& globalPos)
{
  QMenu* menu = slotContextMenu(location, hasPokemon);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (menu->isEmpty()) {
    menu->deleteLater();
    return;
  }
  menu->popup(globalPos);
}

void StorageGridView::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (resultsPanel_->isVisible())
    placeResultsPanel();
}

bool StorageGridView::eventFilter(QObject* watched, QEvent* event)
{
  // The field keeps Escape from window shortcuts (the inspector's close).
  if (watched == searchField_ && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    event->accept();
    return true;
  }
  if (watched == searchField_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    exitSearch();
    return true;
  }
  if (watched == boxBoard_ && event->type() == QEvent::Resize && resultsPanel_->isVisible())
    placeResultsPanel();
  return QWidget::eventFilter(watched, event);
}

} // namespace ostrel
