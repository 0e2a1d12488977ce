#include "OstrelTolv/Gen45/ModernStorageBoard.h"

#include <QApplication>
#include <QCache>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/PartyCards.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {
namespace {

constexpr const char* slotKindProperty = "modernSlotKind";
constexpr const char* slotBoxProperty = "modernSlotBox";
constexpr const char* slotIndexProperty = "modernSlotIndex";
constexpr const char* draggableProperty = "modernSlotDraggable";

ModernSlot slotOf(const QObject* cell)
{
  const auto box = cell->property(slotBoxProperty).toLongLong();
  const auto index = cell->property(slotIndexProperty).toLongLong();
  return cell->property(slotKindProperty).toInt() == 0 ? ModernSlot::party(index)
                                                       : ModernSlot::boxSlot(box, index);
}

// A box tile: `fill` in a rounded rect with a `ring` of `ringWidth` inside its edge. Antialiased strokes of
// this size are costly to rasterise and a box repaints thirty tiles per frame: each look is drawn once and
// reused.
void paintTile(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& ring, double ringWidth)
{
  static QCache<QString, QPixmap> tiles(4 * 1024 * 1024);
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(rect.width())
                          .arg(rect.height())
                          .arg(fill.rgba())
                          .arg(ring.rgba())
                          .arg(ringWidth)
                          .arg(ratio);
  const QPixmap* found = tiles.object(key);
  QPixmap drawn;
  if (!found) {
    drawn = QPixmap((QSizeF(rect.size()) * ratio).toSize());
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    {
      QPainter tile(&drawn);
      tile.setRenderHint(QPainter::Antialiasing);
      const QRectF r(QPointF(0, 0), QSizeF(rect.size()));
      tile.setPen(Qt::NoPen);
      tile.setBrush(fill);
      tile.drawRoundedRect(r, 10, 10);
      ChromePaint::strokeRoundedRectInside(tile, r, 10, ring, ringWidth);
    }
    tiles.insert(key, new QPixmap(drawn), static_cast<qsizetype>(drawn.width()) * drawn.height() * 4);
    found = &drawn;
  }
  painter.drawPixmap(rect.topLeft(), *found);
}

// An occupied box slot: sprite over its level on an ink tile, a gold ring when selected. The sprite and the
// level are painted by the cell itself: a box shows thirty of them and scrolls.
class BoxCell : public QAbstractButton {
public:
  BoxCell(const ModernMember& member, bool selected)
      : spriteURL_(GameDataService::spriteURL(member.species, member.shiny)),
        sprite_(loadSpriteImage(spriteURL_)), level_(QStringLiteral("Lv %1").arg(member.level)),
        levelFont_(tolv::font(10, QFont::DemiBold, true))
  {
    setCheckable(false);
    setProperty("selected", selected);
    const QString name = member.entry ? QString::fromStdString(member.entry->name) : QString();
    const QString help = !member.nickname.isEmpty() ? member.nickname
                         : !name.isEmpty()          ? name
                                                    : QStringLiteral("#%1").arg(member.species);
    // A nickname that looks like markup is shown as written.
    setToolTip(Qt::mightBeRichText(help) ? QStringLiteral("<qt>%1</qt>").arg(help.toHtmlEscaped()) : help);
    setAccessibleName(member.speciesName());
    const QFontMetrics metrics(levelFont_);
    levelSize_ = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignHCenter, level_).size();
    setMinimumWidth(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override
  {
    return {std::max(spriteSide, levelSize_.width()) + 2 * sideMargin,
            2 * endMargin + spriteSide + levelGap + levelSize_.height()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    if (property("selected").toBool())
      paintTile(painter, rect(), withOpacity(Palette::surfaceInk(), 0.7), Palette::gold(), 2);
    else
      paintTile(painter, rect(), withOpacity(Palette::surfaceInk(), 0.7),
                withOpacity(Palette::hairline(), 0.6), 1);

    // The sprite centred at the top, the level across the width below it.
    const int inner = width() - 2 * sideMargin;
    PokemonSprite::paint(painter,
                         QRectF(sideMargin + (inner - spriteSide) / 2, endMargin, spriteSide, spriteSide),
                         sprite_, Palette::bronze());
    painter.setFont(levelFont_);
    painter.setPen(Palette::bronzeText());
    LaidOutText::draw(painter,
                      QRect(sideMargin, endMargin + spriteSide + levelGap, inner, levelSize_.height()),
                      Qt::AlignHCenter, level_);
  }
  void showEvent(QShowEvent* event) override
  {
    QAbstractButton::showEvent(event);
    // A sprite file that appeared since the cell was made shows on the next turn of the event loop.
    QTimer::singleShot(0, this, [this] {
      const QImage loaded = loadSpriteImage(spriteURL_);
      if (loaded.isNull() == sprite_.isNull() && loaded.cacheKey() == sprite_.cacheKey())
        return;
      sprite_ = loaded;
      update();
    });
  }

private:
  static constexpr int spriteSide = 46;
  static constexpr int sideMargin = 4;
  static constexpr int endMargin = 8;
  static constexpr int levelGap = 1;

  std::optional<QUrl> spriteURL_;
  QImage sprite_;
  QString level_;
  QFont levelFont_;
  QSize levelSize_;
};

// A free box slot: a faint 70 px tile. Clicking it selects the slot, so nothing stays inspected that the
// player did not point at; the arrow keys and Tab pass it by.
class EmptyBoxCell : public QAbstractButton {
public:
  EmptyBoxCell()
  {
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(70);
    setMinimumWidth(64);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    paintTile(painter, rect(), withOpacity(Palette::surface(), 0.2), withOpacity(Palette::hairline(), 0.3),
              1);
  }
};

Gen12PartyCardContent cardContent(const ModernMember& member)
{
  Gen12PartyCardContent content;
  content.slotNumber = static_cast<int>(member.slot.slot) + 1;
  if (member.species > 0)
    content.nationalDex = member.species;
  content.shiny = member.shiny;
  content.shinySprite = true;
  content.name = member.customNickname().value_or(member.speciesName());
  content.level = member.level;
  content.currentHP = member.currentHP.value_or(0);
  content.maxHP = member.maxHP.value_or(0);
  if (member.entry)
    content.types = member.entry->types;
  return content;
}

} // namespace

ModernStorageBoard::ModernStorageBoard(BrowserBackend& backend, QWidget* parent)
    : QWidget(parent), backend_(backend), prefix_(backend.prefix())
{
  setObjectName(prefix_ + QStringLiteral(".board"));
  pages_ = new QStackedLayout(this);
  pages_->addWidget(buildPartyPage());
  box_ = buildBoxPage(prefix_, QStringLiteral("Deposit a party Pokémon from the inspector to fill it."));
  connect(box_.back, &ChromeButton::clicked, this, [this] { step(-1); });
  connect(box_.forward, &ChromeButton::clicked, this, [this] { step(1); });
  pages_->addWidget(box_.page);
}

QWidget* ModernStorageBoard::buildPartyPage()
{
  const PartyPageParts parts = buildPartyOverviewPage();
  partyGrid_ = parts.grid;
  parts.layout->addStretch(1);
  return boardScrollArea(parts.content);
}

void ModernStorageBoard::refresh(const std::vector<ModernMember>& party, const PartyBrowserCenter& center,
                                 const std::optional<ModernSlot>& selected)
{
  center_ = center;
  // The cells are rebuilt: a cell that had the keyboard focus hands it on to the selected one.
  const bool hadFocus = isAncestorOf(QApplication::focusWidget());
  if (center.isParty()) {
    refreshParty(party, selected);
    pages_->setCurrentIndex(0);
  } else {
    refreshBox(center.box, selected);
    pages_->setCurrentIndex(1);
  }
  // The new cells are shown by the layout on the next turn of the event loop; focus can move only then.
  if (hadFocus && selected)
    QTimer::singleShot(0, this, [this, slot = *selected] { focusCell(slot); });
}

void ModernStorageBoard::refreshParty(const std::vector<ModernMember>& party,
                                      const std::optional<ModernSlot>& selected)
{
  // A cell may be the sender of the click that led here: clearing only hides it and deletes it later.
  clearInspectorLayout(partyGrid_);
  for (int index = 0; index < 6; ++index) {
    const ModernSlot slot = ModernSlot::party(index);
    const auto member =
        std::find_if(party.begin(), party.end(), [&slot](const ModernMember& m) { return m.slot == slot; });
    BrowserCardButton* cell = nullptr;
    if (member != party.end()) {
      cell = makePartyOverviewCard(cardContent(*member), selected == slot);
      cell->setObjectName(prefix_ + QStringLiteral(".partyCard.%1").arg(index));
      connect(cell, &BrowserCardButton::clicked, this, [this, slot] { emit slotChosen(slot); });
    } else {
      cell = makeEmptyPartyCard(index + 1);
      cell->setObjectName(prefix_ + QStringLiteral(".createCard.%1").arg(index + 1));
      if (auto* layout = qobject_cast<QVBoxLayout*>(cell->layout())) {
        auto* caption = tolv::label(QStringLiteral("Create a Pokémon"), tolv::font(10, QFont::Normal),
                                    Palette::textTertiary());
        caption->setAlignment(Qt::AlignHCenter);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->insertWidget(layout->count() - 1, caption);
      }
      connect(cell, &BrowserCardButton::clicked, this, &ModernStorageBoard::createRequested);
    }
    wire(cell, slot, member != party.end());
    partyGrid_->addWidget(cell, index / 3, index % 3);
  }
}

void ModernStorageBoard::refreshBox(int index, const std::optional<ModernSlot>& selected)
{
  const auto cells = backend_.box(index);
  const auto count =
      std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell.has_value(); });
  labelBoxPage(box_, index, count, backend_.boxCount());
  box_.area->widget()->setUpdatesEnabled(false);
  clearInspectorLayout(box_.grid);
  if (count != 0) {
    for (int position = 0; position < static_cast<int>(cells.size()); ++position) {
      const ModernSlot slot = ModernSlot::boxSlot(index, position);
      QWidget* cell = nullptr;
      if (const auto& member = cells[static_cast<std::size_t>(position)]) {
        auto* button = new BoxCell(*member, selected == slot);
        button->setObjectName(prefix_ + QStringLiteral(".boxCell.%1.%2").arg(index).arg(position));
        connect(button, &QAbstractButton::clicked, this, [this, slot] { emit slotChosen(slot); });
        cell = button;
      } else {
        auto* empty = new EmptyBoxCell;
        connect(empty, &QAbstractButton::clicked, this, [this, slot] { emit slotChosen(slot); });
        cell = empty;
      }
      wire(cell, slot, cells[static_cast<std::size_t>(position)].has_value());
      box_.grid->addWidget(cell, position / 6, position % 6);
    }
  }
  box_.area->widget()->setUpdatesEnabled(true);
}

void ModernStorageBoard::step(int delta)
{
  const PartyBrowserCenter target = steppedBox(center_, delta, backend_.boxCount());
  if (!(target == center_))
    emit centerRequested(target);
}

void ModernStorageBoard::wire(QWidget* cell, const ModernSlot& slot, bool draggable)
{
  cell->setProperty(slotKindProperty, slot.isParty() ? 0 : 1);
  cell->setProperty(slotBoxProperty, static_cast<qlonglong>(slot.box));
  cell->setProperty(slotIndexProperty, static_cast<qlonglong>(slot.slot));
  cell->setProperty(draggableProperty, draggable);
  cell->setAcceptDrops(true);
  cell->installEventFilter(this);
}

bool ModernStorageBoard::drop(const QMimeData* data, const ModernSlot& target)
{
  const auto source = backend_.dropSource(data);
  // The payload is checked against the document as it is now: its slot must still hold a Pokémon.
  if (!source || *source == target || !backend_.member(*source))
    return false;
  return backend_.transfer(*source, target);
}

bool ModernStorageBoard::eventFilter(QObject* watched, QEvent* event)
{
  auto* cell = qobject_cast<QWidget*>(watched);
  if (!cell)
    return false;
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton)
      pressPosition_ = mouse->position().toPoint();
    return false;
  }
  case QEvent::MouseMove: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (!(mouse->buttons() & Qt::LeftButton) || !cell->property(draggableProperty).toBool() ||
        (mouse->position().toPoint() - pressPosition_).manhattanLength() < QApplication::startDragDistance())
      return false;
    auto* drag = new QDrag(cell);
    drag->setMimeData(backend_.dragData(slotOf(cell)).release());
    if (auto* button = qobject_cast<QAbstractButton*>(cell))
      button->setDown(false);
    drag->exec(Qt::MoveAction);
    return true;
  }
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto* drag = static_cast<QDropEvent*>(event);
    if (backend_.dropSource(drag->mimeData()))
      drag->acceptProposedAction();
    else
      drag->ignore();
    return true;
  }
  case QEvent::Drop: {
    auto* dropEvent = static_cast<QDropEvent*>(event);
    const ModernSlot target = slotOf(cell);
    if (drop(dropEvent->mimeData(), target))
      dropEvent->acceptProposedAction();
    else
      dropEvent->ignore();
    return true;
  }
  case QEvent::KeyPress: {
    // Arrow keys move the selection to the next occupied cell in their direction.
    const ModernSlot from = slotOf(cell);
    const auto target = arrowTarget(from, static_cast<QKeyEvent*>(event)->key());
    if (!target)
      return false;
    if (!(*target == from))
      emit slotChosen(*target);
    return true;
  }
  default:
    return false;
  }
}

std::optional<ModernSlot> ModernStorageBoard::arrowTarget(const ModernSlot& from, int key) const
{
  // Left and right walk the cells in reading order, up and down walk the column.
  const int columns = from.isParty() ? 3 : 6;
  int delta = 0;
  switch (key) {
  case Qt::Key_Left:
    delta = -1;
    break;
  case Qt::Key_Right:
    delta = 1;
    break;
  case Qt::Key_Up:
    delta = -columns;
    break;
  case Qt::Key_Down:
    delta = columns;
    break;
  default:
    return std::nullopt;
  }
  if (from.isParty()) {
    for (std::int64_t at = from.slot + delta; at >= 0 && at < 6; at += delta)
      if (backend_.member(ModernSlot::party(at)))
        return ModernSlot::party(at);
    return from;
  }
  const auto cells = backend_.box(static_cast<int>(from.box));
  for (std::int64_t at = from.slot + delta; at >= 0 && at < static_cast<std::int64_t>(cells.size()); at += delta)
    if (cells[static_cast<std::size_t>(at)])
      return ModernSlot::boxSlot(from.box, at);
  return from;
}

void ModernStorageBoard::focusCell(const ModernSlot& slot)
{
  const QString name = slot.isParty() ? prefix_ + QStringLiteral(".partyCard.%1").arg(slot.slot)
                                      : prefix_ + QStringLiteral(".boxCell.%1.%2").arg(slot.box).arg(slot.slot);
  for (auto* cell : findChildren<QWidget*>(name))
    if (!cell->isHidden()) {
      cell->setFocus(Qt::OtherFocusReason);
      return;
    }
}

} // namespace ostrel
