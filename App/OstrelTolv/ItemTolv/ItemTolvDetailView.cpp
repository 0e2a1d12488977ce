#include "OstrelTolv/ItemTolv/ItemTolvDetailView.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Presentation/PlaceName.h"

namespace ostrel {

double itemTolvBerryBarLength(std::int64_t value, double width)
{
  if (width <= 0)
    return 0;
  const double fraction = std::clamp(static_cast<double>(value) / 40.0, 0.0, 1.0);
  return std::min(width, std::max(4.0, fraction * width));
}

namespace {

constexpr const char* flavourNames[] = {"Spicy", "Dry", "Sweet", "Bitter", "Sour"};

// A flavour's bar: a gold capsule from the leading edge, faint for a value of 0.
class BerryBar : public QWidget {
public:
  explicit BerryBar(QWidget* parent) : QWidget(parent)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(7);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void setValue(std::int64_t value)
  {
    if (value == value_)
      return;
    value_ = value;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, 0, itemTolvBerryBarLength(value_, width()), height());
    painter.fillPath(ChromePaint::capsule(bar), withOpacity(Palette::gold(), value_ > 0 ? 0.55 : 0.12));
  }

private:
  std::int64_t value_ = -1;
};

QWidget* emptyLine(const ItemTolvEmptyLine& line, QWidget* parent)
{
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("itemTolv.emptyLine"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  const SymbolName icon = line.icon == QStringLiteral("cart")           ? "cart"_sym
                          : line.icon == QStringLiteral("mappin.slash") ? "mappin.slash"_sym
                                                                        : "exclamationmark.triangle"_sym;
  layout->addWidget(new SymbolView(icon, 14, withOpacity(Palette::bronzeText(), 0.5), row), 0, Qt::AlignTop);
  auto* text = tolv::label(line.text, tolv::font(13, QFont::Normal), Palette::textSecondary(), row);
  text->setWordWrap(true);
  layout->addWidget(text, 1);
  return row;
}

// "BUY 1,200" or "NOT SOLD" in the rows' small form.
QWidget* priceTag(std::int64_t price, QWidget* parent)
{
  auto* tag = new QWidget(parent);
  tag->setObjectName(QStringLiteral("itemTolv.priceTag"));
  auto* row = new QHBoxLayout(tag);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  if (price < 1) {
    row->addWidget(tolv::label(ItemTolvModel::priceText(price), tolv::font(10, QFont::Bold),
                               withOpacity(Palette::bronzeText(), 0.45), tag));
  } else {
    const QColor gold = withOpacity(Palette::gold(), 0.9);
    row->addWidget(tolv::label(QStringLiteral("BUY"), tolv::font(10, QFont::Black, false, 0.4), gold, tag));
    row->addWidget(
        tolv::label(ItemTolvModel::priceText(price), tolv::font(11, QFont::DemiBold, true), gold, tag));
  }
  return tag;
}

QWidget* plainColumn(int spacing, QVBoxLayout** layout, QWidget* parent)
{
  auto* box = new QWidget(parent);
  *layout = new QVBoxLayout(box);
  (*layout)->setContentsMargins(0, 0, 0, 0);
  (*layout)->setSpacing(spacing);
  return box;
}

void clearRows(QVBoxLayout* rows)
{
  while (QLayoutItem* item = rows->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

// Takes a card out of the tree at once (a click inside it may still be running) and deletes it later.
template <typename Card> void discard(Card*& card)
{
  if (!card)
    return;
  card->hide();
  card->setParent(nullptr);
  card->deleteLater();
  card = nullptr;
}

} // namespace

ItemTolvGameMenuButton::ItemTolvGameMenuButton(QWidget* parent) : QToolButton(parent)
{
  setPopupMode(QToolButton::InstantPopup);
  setFont(tolv::font(16, QFont::DemiBold));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void ItemTolvGameMenuButton::setShowsChevron(bool shows)
{
  if (shows == showsChevron_)
    return;
  showsChevron_ = shows;
  update();
}

QSize ItemTolvGameMenuButton::sizeHint() const
{
  return {200, std::max(16, QFontMetrics(font()).height()) + 16};
}

void ItemTolvGameMenuButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area(rect());
  FieldWell::paint(painter, area, 10);
  const QRectF content = area.adjusted(10, 8, -10, -8);
  SymbolIcon::paint(painter, QRectF(content.left(), content.center().y() - 8, 16, 16), "bag.fill"_sym,
                    Palette::gold());
  double right = content.right();
  if (showsChevron_) {
    SymbolIcon::paint(painter, QRectF(right - 12, content.center().y() - 6, 12, 12),
                      "chevron.up.chevron.down"_sym, Palette::textSecondary());
    right -= 12 + 4;
  }
  const double left = content.left() + 16 + 8;
  painter.setFont(font());
  painter.setPen(Palette::bronzeText());
  const QFontMetrics metrics(font());
  LaidOutText::draw(
      painter, QRectF(left, content.top(), std::max(0.0, right - left), content.height()),
      Qt::AlignLeft | Qt::AlignVCenter,
      metrics.elidedText(text(), Qt::ElideRight, static_cast<int>(std::max(0.0, right - left))));
}

ItemTolvDetailView::ItemTolvDetailView(const GameDataService& data, std::function<void()> openSpecialEvents,
                                       QWidget* parent)
    : QWidget(parent), data_(data), openSpecialEvents_(std::move(openSpecialEvents))
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(18, 18, 18, 18);
  auto* cards = new QWidget(this);
  cards->setMaximumWidth(720);
  outer->addWidget(cards, 1, Qt::AlignTop);
  column_ = new QVBoxLayout(cards);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(14);

  auto* header = new PanelCard(14, false, Palette::selection(), cards);
  header_ = header;
  header->setObjectName(QStringLiteral("itemTolv.header"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(16, 14, 16, 14);
  headerRow->setSpacing(14);
  sprite_ = new TolvItemSprite(0, 58, false, data_, header);
  headerRow->addWidget(sprite_);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(6);
  name_ = tolv::label(QString(), tolv::font(24, QFont::DemiBold), Palette::titleText(), header);
  name_->setObjectName(QStringLiteral("itemTolv.detailName"));
  titles->addWidget(name_);
  tags_ = new QHBoxLayout;
  tags_->setSpacing(8);
  priceTag_ = new QWidget(header);
  priceTag_->setObjectName(QStringLiteral("itemTolv.priceTag"));
  auto* priceRow = new QHBoxLayout(priceTag_);
  priceRow->setContentsMargins(0, 0, 0, 0);
  priceRow->setSpacing(3);
  priceWord_ = tolv::label(QStringLiteral("BUY"), tolv::font(12, QFont::Black, false, 0.4),
                           withOpacity(Palette::gold(), 0.9), priceTag_);
  priceValue_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold, true),
                            withOpacity(Palette::gold(), 0.9), priceTag_);
  priceRow->addWidget(priceWord_);
  priceRow->addWidget(priceValue_);
  tags_->addWidget(priceTag_);
  tags_->addStretch(1);
  titles->addLayout(tags_);
  headerRow->addLayout(titles, 1);
  column_->addWidget(header);

  effect_ = tolv::label(QString(), tolv::font(14, QFont::Normal), Palette::bronzeText(), cards);
  effect_->setObjectName(QStringLiteral("itemTolv.effect"));
  effect_->setWordWrap(true);
  effectCard_ = new TolvCard(QStringLiteral("Effect"), effect_, cards);
  column_->addWidget(effectCard_);
  column_->addStretch(1);
}

void ItemTolvDetailView::setDetail(const ItemTolvDetail& detail)
{
  sprite_->setItem(detail.summary.id, detail.version);
  name_->setText(QString::fromStdString(detail.summary.name));
  const ItemPriceShown shown = detail.priceShown();
  const bool sold = shown == ItemPriceShown::buyPrice;
  priceWord_->setVisible(sold);
  priceValue_->setVisible(shown != ItemPriceShown::nothing);
  priceValue_->setText(ItemTolvModel::priceText(sold ? detail.summary.price : 0));
  priceValue_->setFont(sold ? tolv::font(14, QFont::DemiBold, true) : tolv::font(12, QFont::Bold));
  tolv::setLabelColor(priceValue_,
                      sold ? withOpacity(Palette::gold(), 0.9) : withOpacity(Palette::bronzeText(), 0.45));
  const ItemStatusBadge badgeKind = ItemTolvModel::statusBadge(detail);
  if (badgeKind != badgeKind_ || (!badge_ && badgeKind != ItemStatusBadge::none)) {
    badgeKind_ = badgeKind;
    delete badge_;
    badge_ = nullptr;
    switch (badgeKind) {
    case ItemStatusBadge::eventExclusive:
      badge_ = new TagChip(QStringLiteral("Event exclusive"), Palette::gold(), "sparkles"_sym);
      break;
    case ItemStatusBadge::inShops:
      badge_ = new TagChip(QStringLiteral("In shops"), Palette::gold(), "cart.fill"_sym);
      break;
    case ItemStatusBadge::fieldFind:
      badge_ = new TagChip(QStringLiteral("Field find"), Palette::bronze(), "mappin.and.ellipse"_sym);
      break;
    case ItemStatusBadge::none:
      break;
    }
    if (badge_) {
      badge_->setObjectName(QStringLiteral("itemTolv.statusBadge"));
      tags_->insertWidget(1, badge_);
    }
  }

  const auto [effect, fallback] = ItemTolvModel::effectText(detail);
  effect_->setText(effect);
  tolv::setLabelColor(effect_, withOpacity(Palette::bronzeText(), fallback ? 0.6 : 0.9));

  if (detail.berry)
    setBerry(*detail.berry);
  else
    discard(berryCard_);
  if (detail.event) {
    setEvent(*detail.event);
    discard(buyCard_);
    discard(findCard_);
  } else {
    discard(eventCard_);
    setSources(detail);
  }
  placeCards();
}

void ItemTolvDetailView::setBerry(const quarn::BerryInfo& berry)
{
  if (!berryCard_) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("itemTolv.berry"));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    for (std::size_t i = 0; i < std::size(flavourNames); ++i) {
      auto* row = new QHBoxLayout;
      row->setSpacing(8);
      auto* name = tolv::label(QString::fromUtf8(flavourNames[i]), tolv::font(13, QFont::Medium),
                               Palette::bronzeText(), content);
      name->setFixedWidth(56);
      row->addWidget(name);
      berryBars_[i] = new BerryBar(content);
      berryBars_[i]->setObjectName(QStringLiteral("itemTolv.berry.bar.") +
                                   QString::fromUtf8(flavourNames[i]));
      row->addWidget(berryBars_[i], 1, Qt::AlignVCenter);
      berryValues_[i] =
          tolv::label(QString(), tolv::font(13, QFont::DemiBold, true), Palette::bronzeText(), content);
      berryValues_[i]->setFixedWidth(24);
      berryValues_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      row->addWidget(berryValues_[i]);
      rows->addLayout(row);
    }
    auto* divider = new QWidget(content);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette palette = divider->palette();
    palette.setColor(QPalette::Window, withOpacity(Palette::hairline(), 0.5));
    divider->setPalette(palette);
    rows->addWidget(divider);
    auto* stats = new QHBoxLayout;
    stats->setSpacing(18);
    const QString statNames[] = {QStringLiteral("Firmness"), QStringLiteral("Smoothness"),
                                 QStringLiteral("Yield")};
    for (std::size_t i = 0; i < 3; ++i) {
      auto* stat = new QVBoxLayout;
      stat->setSpacing(2);
      stat->addWidget(
          tolv::label(statNames[i], tolv::font(11, QFont::Medium), Palette::textSecondary(), content));
      berryStats_[i] =
          tolv::label(QString(), tolv::font(13, QFont::DemiBold), Palette::bronzeText(), content);
      berryStats_[i]->setObjectName(QStringLiteral("itemTolv.berry.") + statNames[i]);
      stat->addWidget(berryStats_[i]);
      stats->addLayout(stat);
    }
    stats->addStretch(1);
    rows->addLayout(stats);
    auto* note =
        tolv::label(QStringLiteral("Flavour values describe the berry itself. The finished Pokéblock also "
                                   "depends on the berries mixed, players, and blender speed."),
                    tolv::font(11, QFont::Normal), Palette::textSecondary(), content);
    note->setWordWrap(true);
    rows->addWidget(note);
    berryCard_ = new TolvCard(QStringLiteral("Berry · Hoenn Pokéblock Data"), content);
  }
  const std::int64_t values[] = {berry.spicy, berry.dry, berry.sweet, berry.bitter, berry.sour};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    static_cast<BerryBar*>(berryBars_[i])->setValue(values[i]);
    berryValues_[i]->setText(QString::number(values[i]));
  }
  berryStats_[0]->setText(QString::fromStdString(berry.firmnessName()));
  berryStats_[1]->setText(QString::number(berry.smoothness));
  berryStats_[2]->setText(QString::number(berry.minYield) + QStringLiteral("–") +
                          QString::number(berry.maxYield));
}

void ItemTolvDetailView::setEvent(const quarn::DistributionEvent& event)
{
  if (!eventCard_) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("itemTolv.eventCard"));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    eventSentence_ = tolv::label(QString(), tolv::font(14, QFont::Normal), Palette::bronzeText(), content);
    eventSentence_->setObjectName(QStringLiteral("itemTolv.eventSentence"));
    eventSentence_->setWordWrap(true);
    rows->addWidget(eventSentence_);
    rows->addWidget(new CodexDivider(content));
    auto* note =
        tolv::label(QStringLiteral("Ostrel Tolv can re-create the exact official distribution — the ticket "
                                   "and its ferry flag — directly on your open save."),
                    tolv::font(12, QFont::Normal), Palette::textSecondary(), content);
    note->setWordWrap(true);
    rows->addWidget(note);
    auto* button = new ChromeButton(ChromeButtonStyle::ghostBronzeProminent,
                                    QStringLiteral("Re-create in Special Events"), content);
    button->setObjectName(QStringLiteral("itemTolv.recreateEvent"));
    button->setToolTip(QStringLiteral("Open Special Events to write this distribution onto the open save"));
    connect(button, &QAbstractButton::clicked, this, [this] {
      if (openSpecialEvents_)
        openSpecialEvents_();
    });
    rows->addWidget(button, 0, Qt::AlignLeft);
    eventCard_ = new TolvCard(QStringLiteral("How to Get It"), content);
  }
  eventSentence_->setText(ItemTolvModel::eventSentence(event));
}

void ItemTolvDetailView::setSources(const ItemTolvDetail& detail)
{
  if (!buyCard_) {
    QWidget* buy = plainColumn(8, &buyRows_, nullptr);
    buy->setObjectName(QStringLiteral("itemTolv.buyCard"));
    buyCard_ = new TolvCard(QStringLiteral("Where to Buy"), buy);
    QWidget* find = plainColumn(8, &findRows_, nullptr);
    find->setObjectName(QStringLiteral("itemTolv.findCard"));
    findCard_ = new TolvCard(QStringLiteral("Where to Find"), find);
  }
  QWidget* buy = buyRows_->parentWidget();
  clearRows(buyRows_);
  const auto marts = ItemTolvModel::dedupedMarts(detail.marts);
  for (const quarn::MartEntry& mart : marts) {
    auto* row = new QWidget(buy);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new SymbolView("cart.fill"_sym, 14, Palette::gold(), row));
    auto* martName = tolv::label(prettifiedPlaceName(QString::fromStdString(mart.displayName)),
                                 tolv::font(14, QFont::Normal), Palette::bronzeText(), row);
    martName->setWordWrap(true);
    line->addWidget(martName, 1);
    line->addWidget(priceTag(mart.price, row));
    buyRows_->addWidget(row);
  }
  if (marts.empty())
    buyRows_->addWidget(emptyLine(ItemTolvModel::buyEmptyLine(detail), buy));

  QWidget* find = findRows_->parentWidget();
  clearRows(findRows_);
  const auto groups = ItemTolvModel::findGroups(detail.finds);
  for (const ItemTolvFindGroup& group : groups) {
    auto* head = new QWidget(find);
    auto* headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    headRow->setSpacing(6);
    const SymbolName groupIcon = group.id == QStringLiteral("ground")   ? "circle.circle.fill"_sym
                                 : group.id == QStringLiteral("hidden") ? "eye.slash.fill"_sym
                                                                        : "gift.fill"_sym;
    headRow->addWidget(new SymbolView(groupIcon, 12, Palette::gold(), head));
    headRow->addWidget(new BronzeSectionHeader(group.label, Palette::labelMuted(), 9.5, head));
    headRow->addWidget(tolv::label(QString::number(group.finds.size()), tolv::font(11, QFont::Normal, true),
                                   Palette::textTertiary(), head));
    headRow->addStretch(1);
    findRows_->addWidget(head);
    for (const quarn::ItemFind& spot : group.finds) {
      auto* row = new QWidget(find);
      auto* line = new QHBoxLayout(row);
      line->setContentsMargins(0, 0, 0, 0);
      line->setSpacing(6);
      line->addWidget(new SymbolView("mappin.and.ellipse"_sym, 12, Palette::textTertiary(), row), 0,
                      Qt::AlignTop);
      auto* texts = new QVBoxLayout;
      texts->setSpacing(2);
      QString place = prettifiedPlaceName(QString::fromStdString(spot.locationName));
      if (spot.quantity >= 2)
        place += QStringLiteral("  ×") + QString::number(spot.quantity);
      auto* placeLabel = tolv::label(place, tolv::font(14, QFont::Normal), Palette::bronzeText(), row);
      placeLabel->setObjectName(QStringLiteral("itemTolv.findPlace"));
      placeLabel->setWordWrap(true);
      texts->addWidget(placeLabel);
      if (!spot.note.empty()) {
        auto* noteLabel = tolv::label(QString::fromStdString(spot.note), tolv::font(12, QFont::Normal),
                                      Palette::textSecondary(), row);
        noteLabel->setWordWrap(true);
        texts->addWidget(noteLabel);
      }
      line->addLayout(texts, 1);
      findRows_->addWidget(row);
    }
  }
  if (groups.empty())
    findRows_->addWidget(emptyLine(ItemTolvModel::findEmptyLine(detail), find));
}

void ItemTolvDetailView::placeCards()
{
  // Header and effect stay first; the optional cards follow in their fixed order, then the stretch.
  QWidget* const order[] = {berryCard_, eventCard_, buyCard_, findCard_};
  int index = 2;
  for (QWidget* card : order) {
    if (!card)
      continue;
    if (column_->indexOf(card) != index) {
      column_->removeWidget(card);
      column_->insertWidget(index, card);
    }
    card->show();
    ++index;
  }
}

} // namespace ostrel
