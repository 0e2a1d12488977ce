#include "OstrelTolv/Dozoduz/DozoduzBrowserColumn.h"

#include <QAbstractButton>
#include <QEasingCurve>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/Tolv/TolvTypeFilterStrip.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/DozoduzEntryCards.h"
#include "OstrelTolv/Dozoduz/DozoduzWidgetKit.h"
#include "OstrelTolv/Editors/ListKeyboard.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

using dozoduz::kit::box;
using dozoduz::kit::text;

// --- Model
// --------------------------------------------------------------------------------------------------

TolvSpeciesListModel::TolvSpeciesListModel(QObject* parent) : QAbstractListModel(parent) {}

void TolvSpeciesListModel::setRows(const std::vector<quarn::TolvListItem>& items)
{
  if (items == items_)
    return;
  beginResetModel();
  items_ = items;
  endResetModel();
}

void TolvSpeciesListModel::setContext(const std::optional<quarn::SaveState>& saveState,
                                      std::optional<std::int64_t> selectedKey, bool shiny, bool showRegional)
{
  if (saveState == saveState_ && selectedKey == selectedKey_ && shiny == shiny_ &&
      showRegional == showRegional_)
    return;
  saveState_ = saveState;
  selectedKey_ = selectedKey;
  shiny_ = shiny;
  showRegional_ = showRegional;
  if (!items_.empty())
    emit dataChanged(index(0), index(static_cast<int>(items_.size()) - 1));
}

int TolvSpeciesListModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant TolvSpeciesListModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const auto& row = item(index.row());
  switch (role) {
  case Qt::DisplayRole:
    return QString::fromStdString(row.name);
  case Qt::AccessibleTextRole:
    return dozoduz::speciesAccessibleName(row);
  case itemRole:
    return QVariant::fromValue(static_cast<qlonglong>(row.speciesKey));
  default:
    return {};
  }
}

TolvSpeciesListModel::RowState TolvSpeciesListModel::state(int row) const
{
  const auto& it = item(row);
  RowState out;
  out.selected = selectedKey_ == it.speciesKey;
  if (saveState_) {
    out.seen = saveState_->seenSpecies.contains(it.nationalDex);
    out.caught = saveState_->caughtSpecies.contains(it.nationalDex);
    if (const auto found = saveState_->ownedCounts.find(it.nationalDex);
        found != saveState_->ownedCounts.end())
      out.ownedCount = found->second;
  }
  return out;
}

int TolvSpeciesListModel::rowOf(std::int64_t speciesKey) const
{
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].speciesKey == speciesKey)
      return static_cast<int>(i);
  }
  return -1;
}

QImage TolvSpeciesListModel::sprite(std::int64_t nationalDex) const
{
  const std::int64_t key = nationalDex * 2 + (shiny_ ? 1 : 0);
  if (const auto found = sprites_.find(key); found != sprites_.end())
    return found->second;
  QImage image = loadSpriteImage(GameDataService::spriteURL(nationalDex, shiny_));
  sprites_.emplace(key, image);
  return image;
}

std::optional<int> TolvSpeciesListModel::genderRatio(const quarn::TolvListItem& item) const
{
  if (const auto found = genders_.find(item.internalID); found != genders_.end())
    return found->second;
  std::optional<int> ratio;
  if (const auto species = GameDataService::shared().species(item.internalID))
    ratio = static_cast<int>(species->genderRatio);
  genders_.emplace(item.internalID, ratio);
  return ratio;
}

// --- Delegate
// -----------------------------------------------------------------------------------------------

TolvSpeciesRowDelegate::TolvSpeciesRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize TolvSpeciesRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
  return {option.rect.width() > 0 ? option.rect.width() : 280, rowHeight + rowSpacing};
}

namespace {

QColor genderColour(int ratio)
{
  if (ratio == 0)
    return Palette::maleBlue();
  if (ratio == 254)
    return Palette::femalePink();
  return Palette::textSecondary();
}

void paintMark(QPainter& p, const QRectF& rect, SymbolName symbol, bool on, const QColor& colour)
{
  SymbolIcon::paint(p, rect, symbol, on ? colour : withOpacity(Palette::textTertiary(), 0.45));
}

} // namespace

void paintTypeChip(QPainter& p, const QPointF& at, quarn::MoveType type, double& width)
{
  const QFont font = tolv::font(10, QFont::DemiBold);
  const QString label = tolv::typeName(type);
  const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
  const QRectF chip(at.x(), at.y(), textWidth + 26, 17);
  const QColor colour = tint(type);
  p.setPen(QPen(withOpacity(colour, 0.6), 1));
  p.setBrush(withOpacity(colour, 0.18));
  p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 8.5, 8.5);
  SymbolIcon::paint(p, QRectF(chip.x() + 6, chip.y() + 3.5, 10, 10), glyph(type),
                    mix(colour, Qt::white, 0.5));
  p.setFont(font);
  p.setPen(mix(colour, Qt::white, 0.55));
  LaidOutText::draw(p, QRectF(chip.x() + 19, chip.y(), textWidth + 4, chip.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, label);
  width = chip.width();
}

void TolvSpeciesRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
  const auto* model = qobject_cast<const TolvSpeciesListModel*>(index.model());
  if (!model)
    return;
  const auto& item = model->item(index.row());
  const auto state = model->state(index.row());
  QPainter& p = *painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF row = QRectF(option.rect).adjusted(0, 0, -12, -rowSpacing);
  if (state.selected) {
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Palette::bronze(), 0.28));
    p.drawRoundedRect(row.translated(0, 1).adjusted(1, 1, -1, 0), 10, 10);
    p.setBrush(withOpacity(Palette::gold(), 0.10));
    p.drawRoundedRect(row, 10, 10);
  } else if (option.state & QStyle::State_MouseOver) {
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Palette::gold(), 0.04));
    p.drawRoundedRect(row, 10, 10);
  }
  paintBronzeSelectionRing(p, row, state.selected, 10);

  const QColor spriteTint = item.types.empty() ? Palette::bronze() : tint(item.types.front());
  const QRectF spriteRect(row.x() + 8, row.center().y() - 16, 32, 32);
  PokemonSprite::paint(p, spriteRect, model->sprite(item.nationalDex), spriteTint);

  // Marks on the right, then the text block takes what is left.
  const double marksWidth = 58;
  const QRectF marks(row.right() - marksWidth - 8, row.center().y() - 7, marksWidth, 14);
  paintMark(p, QRectF(marks.x(), marks.y(), 13, 13), "eye.fill"_sym, state.seen, Palette::gold());
  paintMark(p, QRectF(marks.x() + 18, marks.y(), 13, 13), "circle.circle.fill"_sym, state.caught,
            tolv::statusGreen());
  paintMark(p, QRectF(marks.x() + 36, marks.y(), 13, 13), "shippingbox.fill"_sym, state.ownedCount > 0,
            Palette::bronzeText());
  if (state.ownedCount > 0) {
    p.setPen(Palette::bronzeText());
    p.setFont(tolv::font(9, QFont::Bold));
    LaidOutText::draw(p, QRectF(marks.x() + 49, marks.y() - 2, 16, 16), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::number(state.ownedCount));
  }

  const double textLeft = spriteRect.right() + 10;
  const double textRight = marks.left() - 6;
  const QRectF topLine(textLeft, row.y() + 7, textRight - textLeft, 18);

  // Number first (never compressed), then the gender sign, then the name in what remains.
  QString number;
  QColor numberColour;
  if (model->showRegional() && item.regionalDexNum) {
    number = tolv::dexNumberText(*item.regionalDexNum);
    numberColour = withOpacity(Palette::gold(), 0.8);
  } else {
    number = tolv::dexNumberText(item.nationalDex);
    numberColour = Palette::textTertiary();
  }
  const QFont numberFont = tolv::font(11, QFont::Medium, true);
  const double numberWidth = QFontMetricsF(numberFont).horizontalAdvance(number);
  const QFont nameFont = tolv::font(14, QFont::DemiBold);
  const QString name = QString::fromStdString(item.name);
  const std::optional<int> ratio = model->genderRatio(item);
  const double genderWidth = ratio ? 14 : 0;
  const double nameSpace = std::max(0.0, topLine.width() - numberWidth - genderWidth - 6);
  const QString shownName = QFontMetricsF(nameFont).elidedText(name, Qt::ElideRight, nameSpace);
  const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(shownName);
  p.setFont(nameFont);
  p.setPen(Palette::bronzeText());
  LaidOutText::draw(p, QRectF(topLine.x(), topLine.y(), nameWidth + 1, topLine.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, shownName);
  double x = topLine.x() + nameWidth + 4;
  if (ratio) {
    p.setFont(tolv::font(11, QFont::Bold));
    p.setPen(genderColour(*ratio));
    LaidOutText::draw(p, QRectF(x, topLine.y(), 12, topLine.height()), Qt::AlignCenter,
                      tolv::genderSymbol(*ratio));
    x += genderWidth;
  }
  p.setFont(numberFont);
  p.setPen(numberColour);
  LaidOutText::draw(p, QRectF(x + 2, topLine.y(), numberWidth + 2, topLine.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, number);

  double chipX = textLeft;
  for (const auto type : item.types) {
    double width = 0;
    paintTypeChip(p, QPointF(chipX, row.y() + 29), type, width);
    chipX += width + 4;
  }
  p.restore();
}

// --- Controls
// -----------------------------------------------------------------------------------------------

namespace {

// A menu button in a field well: a gold symbol, the title and, when it can open, the up-down chevron.
class MenuFieldButton : public QAbstractButton {
public:
  MenuFieldButton(SymbolName symbol, double radius, QWidget* parent = nullptr)
      : QAbstractButton(parent), symbol_(symbol), radius_(radius)
  {
    setCursor(Qt::PointingHandCursor);
  }
  void setShowsChevron(bool shows)
  {
    chevron_ = shows;
    update();
  }
  QSize sizeHint() const override
  {
    return {QFontMetrics(tolv::font(13, QFont::DemiBold)).horizontalAdvance(text()) + 58,
            radius_ > 9 ? 34 : 28};
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    FieldWell::paint(p, QRectF(rect()), radius_);
    SymbolIcon::paint(p, QRectF(10, (height() - 14) / 2.0, 14, 14), symbol_, Palette::gold());
    p.setFont(tolv::font(13, QFont::DemiBold));
    p.setPen(Palette::bronzeText());
    const QRectF label(30, 0, width() - 54, height());
    LaidOutText::draw(
        p, label, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, static_cast<int>(label.width())));
    if (chevron_)
      SymbolIcon::paint(p, QRectF(width() - 22, (height() - 12) / 2.0, 12, 12), "chevron.up.chevron.down"_sym,
                        Palette::textSecondary());
  }

private:
  SymbolName symbol_;
  double radius_;
  bool chevron_ = true;
};

QWidget* metaChip(SymbolName symbol, const QString& value, const QString& help)
{
  QBoxLayout* row = nullptr;
  QWidget* chip = box(QBoxLayout::LeftToRight, 4, &row);
  row->addWidget(new SymbolView(symbol, 12, Palette::textSecondary()));
  auto* label = text(value, 12, QFont::DemiBold, Palette::textSecondary());
  label->setFont(tolv::font(12, QFont::DemiBold, true));
  row->addWidget(label);
  chip->setToolTip(help);
  return chip;
}

} // namespace

DozoduzBrowserColumn::DozoduzBrowserColumn(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks))
{
  setObjectName(QStringLiteral("dozoduz.browserColumn"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  column->addWidget(new BronzeSectionHeader(QStringLiteral("Dozoduz"), Palette::labelMuted(), 12));

  // Version row: the menu and the trainer line.
  QBoxLayout* versionRow = nullptr;
  QWidget* versionWidget = box(QBoxLayout::TopToBottom, 6, &versionRow);
  auto* versionButton = new MenuFieldButton("circle.hexagongrid.fill"_sym, 10);
  versionButton->setObjectName(QStringLiteral("dozoduz.version"));
  versionButton_ = versionButton;
  connect(versionButton_, &QAbstractButton::clicked, this, [this] {
    QMenu menu(this);
    for (const auto version : inputs_.candidateVersions) {
      const auto name = quarn::displayName(version);
      QAction* action = menu.addAction(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
      if (version == inputs_.version)
        action->setIcon(SymbolIcon::icon("checkmark"_sym, Palette::bronzeText()));
      connect(action, &QAction::triggered, this, [this, version] {
        if (callbacks_.setVersion)
          callbacks_.setVersion(version);
      });
    }
    menu.exec(versionButton_->mapToGlobal(QPoint(0, versionButton_->height())));
  });
  versionRow->addWidget(versionButton_);
  QBoxLayout* trainerLayout = nullptr;
  trainerLine_ = box(QBoxLayout::LeftToRight, 10, &trainerLayout);
  trainerLine_->setObjectName(QStringLiteral("dozoduz.trainerLine"));
  versionRow->addWidget(trainerLine_);
  column->addWidget(versionWidget);

  search_ = new BronzeSearchField(QStringLiteral("Search name, #, type, or colour\u2026"));
  search_->setObjectName(QStringLiteral("dozoduz.search"));
  connect(search_, &BronzeSearchField::textChanged, this, [this](const QString& value) {
    if (callbacks_.setSearch)
      callbacks_.setSearch(value);
  });
  column->addWidget(search_);

  QBoxLayout* pillRow = nullptr;
  QWidget* pillWidget = box(QBoxLayout::LeftToRight, 6, &pillRow);
  for (const TolvFilter filter : allTolvFilters) {
    auto* pill = new TolvFilterPill(rawValue(filter), filter == TolvFilter::all, true);
    pill->setObjectName(QStringLiteral("dozoduz.filter.") + rawValue(filter));
    connect(pill, &QAbstractButton::clicked, this, [this, filter] {
      if (callbacks_.setFilter)
        callbacks_.setFilter(filter);
    });
    pillRow->addWidget(pill);
    pills_.push_back(pill);
  }
  pillRow->addStretch();
  column->addWidget(pillWidget);

  QBoxLayout* typeLayout = nullptr;
  typeHolder_ = box(QBoxLayout::TopToBottom, 0, &typeLayout);
  column->addWidget(typeHolder_);

  QBoxLayout* controls = nullptr;
  QWidget* controlsWidget = box(QBoxLayout::TopToBottom, 6, &controls);
  QBoxLayout* controlRow = nullptr;
  QWidget* controlRowWidget = box(QBoxLayout::LeftToRight, 8, &controlRow);
  auto* sortButton = new MenuFieldButton("arrow.up.arrow.down"_sym, 8);
  sortButton->setObjectName(QStringLiteral("dozoduz.sort"));
  sortButton->setToolTip(QStringLiteral("Sort order"));
  sortButton_ = sortButton;
  connect(sortButton_, &QAbstractButton::clicked, this, [this] {
    QMenu menu(this);
    for (const TolvSort sort : allTolvSorts) {
      QAction* action = menu.addAction(rawValue(sort));
      if (sort == inputs_.controls.sort)
        action->setIcon(SymbolIcon::icon("checkmark"_sym, Palette::bronzeText()));
      connect(action, &QAction::triggered, this, [this, sort] {
        if (callbacks_.setSort)
          callbacks_.setSort(sort);
      });
    }
    menu.exec(sortButton_->mapToGlobal(QPoint(0, sortButton_->height())));
  });
  controlRow->addWidget(sortButton_);
  shiny_ = new TolvShinyToggle(false);
  shiny_->setObjectName(QStringLiteral("dozoduz.browser.shiny"));
  shiny_->setToolTip(QStringLiteral("Show shiny sprites in the list"));
  connect(shiny_, &QAbstractButton::toggled, this, [this](bool on) {
    if (callbacks_.setBrowserShiny)
      callbacks_.setBrowserShiny(on);
  });
  controlRow->addWidget(shiny_);
  controlRow->addStretch();
  // A count, not a control: the small funnel reads as a label beside the number of listed species.
  auto* count = new QWidget;
  count->setObjectName(QStringLiteral("dozoduz.countLine"));
  auto* countRow = new QHBoxLayout(count);
  countRow->setContentsMargins(0, 0, 0, 0);
  countRow->setSpacing(4);
  countMark_ = new SymbolView("line.3.horizontal.decrease.circle"_sym, 12, Palette::textTertiary());
  countMark_->setObjectName(QStringLiteral("dozoduz.count"));
  countRow->addWidget(countMark_);
  countText_ = text(QString(), 11, QFont::Medium, Palette::textTertiary(), false);
  countText_->setObjectName(QStringLiteral("dozoduz.countText"));
  countRow->addWidget(countText_);
  controlRow->addWidget(count);
  controls->addWidget(controlRowWidget);
  QBoxLayout* scopeLayout = nullptr;
  scopeLine_ = box(QBoxLayout::LeftToRight, 6, &scopeLayout);
  scopeLine_->setObjectName(QStringLiteral("dozoduz.scopeHint"));
  scopeLine_->setToolTip(
      QStringLiteral("This save hasn\u2019t unlocked the National Pok\u00E9dex, so the browser is "
                     "showing the regional dex the game itself shows. Switch to National # to "
                     "see every species."));
  scopeLayout->addWidget(new SymbolView("lock.fill"_sym, 12, Palette::labelMuted()), 0, Qt::AlignTop);
  scopeText_ = text(QString(), 12, QFont::Normal, Palette::labelMuted(), true);
  scopeLayout->addWidget(scopeText_, 1);
  controls->addWidget(scopeLine_);
  column->addWidget(controlsWidget);

  listStack_ = new QStackedWidget;
  QBoxLayout* emptyLayout = nullptr;
  QWidget* empty = box(QBoxLayout::TopToBottom, 4, &emptyLayout);
  empty->setObjectName(QStringLiteral("dozoduz.emptyState"));
  emptyLayout->addWidget(
      text(QStringLiteral("No species match."), 14, QFont::DemiBold, Palette::textSecondary()));
  emptyNarrowing_ = text(QString(), 13, QFont::Normal, Palette::textTertiary(), true);
  emptyNarrowing_->setObjectName(QStringLiteral("dozoduz.emptyState.narrowing"));
  emptyLayout->addWidget(emptyNarrowing_);
  emptyLayout->addStretch();
  model_ = new TolvSpeciesListModel(this);
  list_ = new QListView;
  list_->setObjectName(QStringLiteral("dozoduz.speciesList"));
  list_->setModel(model_);
  list_->setItemDelegate(new TolvSpeciesRowDelegate(list_));
  list_->setUniformItemSizes(true);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setMouseTracking(true);
  list_->viewport()->setAutoFillBackground(false);
  list_->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
  slimBronzeScrollbar(list_);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || !callbacks_.select)
      return;
    const auto& item = model_->item(index.row());
    callbacks_.select(TolvSelection{item.speciesKey, item.formKey});
  });
  connect(list_, &QListView::activated, list_, &QListView::clicked);
  chooseRowsWithArrows(
      list_,
      [this]() -> std::optional<int> {
        if (!inputs_.selection)
          return std::nullopt;
        for (int row = 0; row < model_->rowCount(); ++row)
          if (model_->item(row).speciesKey == inputs_.selection->speciesKey)
            return row;
        return std::nullopt;
      },
      [this](int row) {
        if (!callbacks_.select)
          return;
        const auto& item = model_->item(row);
        callbacks_.select(TolvSelection{item.speciesKey, item.formKey});
      });
  listStack_->addWidget(list_);
  listStack_->addWidget(empty);
  column->addWidget(listStack_, 1);

  scrollAnimation_ = new QVariantAnimation(this);
  scrollAnimation_->setDuration(200);
  scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
  connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { list_->verticalScrollBar()->setValue(value.toInt()); });
  setFixedWidth(324);
  setInputs(inputs_);
}

void DozoduzBrowserColumn::setInputs(const Inputs& inputs)
{
  // A pair, not an optional: GCC's -O2 flow analysis misreads a compared optional<int64_t> as uninitialised.
  const auto keyOf = [](const Inputs& in) {
    return in.selection ? std::pair{true, in.selection->speciesKey} : std::pair{false, std::int64_t{0}};
  };
  const auto oldKey = keyOf(inputs_);
  inputs_ = inputs;
  const auto newKey = keyOf(inputs_);
  refreshVersion();
  refreshTrainer();
  refreshPills();
  refreshTypeStrip();
  refreshControls();
  refreshList(oldKey != newKey);
}

void DozoduzBrowserColumn::refreshVersion()
{
  auto* button = static_cast<MenuFieldButton*>(versionButton_);
  button->setText(dozoduz::versionLabel(inputs_.candidateVersions, inputs_.version));
  button->setAccessibleName(button->text());
  button->setShowsChevron(inputs_.isAmbiguous);
  button->setEnabled(inputs_.isAmbiguous);
}

void DozoduzBrowserColumn::refreshTrainer()
{
  auto* layout = trainerLine_->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (inputs_.trainer) {
    layout->addWidget(
        metaChip("number"_sym, QString::number(inputs_.trainer->id), QStringLiteral("Trainer ID")));
    layout->addWidget(
        metaChip("clock"_sym, dozoduz::playTimeText(*inputs_.trainer), QStringLiteral("Play time")));
  } else {
    layout->addWidget(text(QStringLiteral("No save loaded"), 12, QFont::Normal, Palette::textTertiary()));
  }
  static_cast<QBoxLayout*>(layout)->addStretch();
}

void DozoduzBrowserColumn::refreshPills()
{
  {
    const QSignalBlocker blocker(search_);
    if (search_->text() != inputs_.controls.search)
      search_->setText(inputs_.controls.search);
  }
  for (std::size_t i = 0; i < pills_.size(); ++i) {
    const TolvFilter filter = allTolvFilters[i];
    pills_[i]->setActive(filter == inputs_.controls.filter);
    pills_[i]->setEnabled(filter == TolvFilter::all || inputs_.saveState.has_value());
  }
}

void DozoduzBrowserColumn::refreshTypeStrip()
{
  if (inputs_.availableTypes.empty()) {
    if (typeStrip_) {
      typeStrip_->deleteLater();
      typeStrip_ = nullptr;
    }
    shownTypes_.clear();
    typeHolder_->hide();
    return;
  }
  typeHolder_->show();
  if (!typeStrip_ || shownTypes_ != inputs_.availableTypes) {
    if (typeStrip_)
      typeStrip_->deleteLater();
    typeStrip_ = new TolvTypeFilterStrip(inputs_.availableTypes, inputs_.controls.typeFilter);
    typeStrip_->setObjectName(QStringLiteral("dozoduz.typeFilter"));
    connect(typeStrip_, &TolvTypeFilterStrip::selectionChanged, this,
            [this](std::optional<quarn::MoveType> type) {
              if (callbacks_.setTypeFilter)
                callbacks_.setTypeFilter(type);
            });
    typeHolder_->layout()->addWidget(typeStrip_);
    shownTypes_ = inputs_.availableTypes;
  }
  const QSignalBlocker blocker(typeStrip_);
  if (typeStrip_->selection() != inputs_.controls.typeFilter)
    typeStrip_->setSelection(inputs_.controls.typeFilter);
}

void DozoduzBrowserColumn::refreshControls()
{
  sortButton_->setText(rawValue(inputs_.controls.sort));
  sortButton_->setAccessibleName(QStringLiteral("Sort order"));
  {
    const QSignalBlocker blocker(shiny_);
    shiny_->setChecked(inputs_.browserShiny);
  }
  countMark_->setToolTip(QString::number(inputs_.items.size()) + QStringLiteral(" species"));
  countText_->setText(QString::number(inputs_.items.size()));
  countText_->setToolTip(countMark_->toolTip());
  scopeLine_->setVisible(inputs_.dexScopeHint.has_value());
  scopeText_->setText(inputs_.dexScopeHint.value_or(QString()));
}

void DozoduzBrowserColumn::refreshList(bool selectionKeyChanged)
{
  model_->setRows(inputs_.items);
  model_->setContext(inputs_.saveState,
                     inputs_.selection ? std::optional(inputs_.selection->speciesKey) : std::nullopt,
                     inputs_.browserShiny, inputs_.controls.sort == TolvSort::regional);
  if (inputs_.items.empty()) {
    emptyNarrowing_->setText(dozoduz::activeNarrowing(inputs_.controls));
    emptyNarrowing_->setVisible(!emptyNarrowing_->text().isEmpty());
    listStack_->setCurrentIndex(1);
  } else {
    listStack_->setCurrentIndex(0);
  }
  if (!inputs_.selection)
    return;
  const int row = model_->rowOf(inputs_.selection->speciesKey);
  if (row < 0)
    return;
  if (!shown_) {
    // The first showing places the selection without moving (once the list has its size).
    if (!list_->isVisible())
      return;
    shown_ = true;
    list_->scrollTo(model_->index(row), QAbstractItemView::PositionAtCenter);
    return;
  }
  if (selectionKeyChanged)
    scrollToRow(row, !AccessibilityPrefs::shared().reduceMotion());
}

void DozoduzBrowserColumn::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (shown_)
    return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (shown_ || !inputs_.selection)
          return;
        const int row = model_->rowOf(inputs_.selection->speciesKey);
        if (row < 0 || !list_->isVisible())
          return;
        shown_ = true;
        list_->scrollTo(model_->index(row), QAbstractItemView::PositionAtCenter);
      },
      Qt::QueuedConnection);
}

void DozoduzBrowserColumn::scrollToRow(int row, bool animated)
{
  QScrollBar* bar = list_->verticalScrollBar();
  const int from = bar->value();
  scrollAnimation_->stop();
  list_->scrollTo(model_->index(row), QAbstractItemView::PositionAtCenter);
  const int to = bar->value();
  if (!animated || from == to)
    return;
  bar->setValue(from);
  scrollAnimation_->setStartValue(from);
  scrollAnimation_->setEndValue(to);
  scrollAnimation_->start();
}

} // namespace ostrel
