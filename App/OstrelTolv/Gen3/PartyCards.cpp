#include "OstrelTolv/Gen3/PartyCards.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

using StorageGridPainting::monoFont;
using StorageGridPainting::uiFont;

PartyCardContent PartyCardContent::make(const PokemonPresentation& presentation, GameDataService& data)
{
  PartyCardContent content;
  content.nickname = presentation.displayName();
  content.genderSymbol = presentation.genderSymbol();
  content.level = PartyRow::level(presentation);
  content.egg = presentation.isEgg();
  const quarn::Pk3& pk = presentation.pk();
  if (pk.isParty() && pk.maxHP() > 0)
    content.hp = std::pair{pk.currentHP(), pk.maxHP()};
  content.accent = PartyRow::accent(presentation);
  content.sprite = ItemSpriteBadge::cachedImage(PartyRow::spriteURL(presentation));
  if (const auto species = presentation.data().species(presentation.decoded().species))
    content.types = species->types;
  for (const auto type : content.types)
    content.typeArt.push_back(GemOrb::art(type));
  const auto item = presentation.decoded().heldItem;
  content.heldItem = item == 0 ? QStringLiteral("\u2014") : presentation.heldItemName();
  if (item != 0)
    content.heldItemSprite = ItemSpriteBadge::cachedImage(data.itemSpriteURL(item));
  content.nature = Gen3Reference::natureName(static_cast<int>(presentation.decoded().natureIndex));
  content.ability = presentation.abilityName();
  content.shiny = presentation.decoded().isShiny;
  return content;
}

namespace {

constexpr int padX = 14;
constexpr int padY = 18;
constexpr int badgeSide = 26;
constexpr int spriteSide = 72;
constexpr int nameHeight = 24;
constexpr int levelHeight = 16;
constexpr int hpHeight = 14;
constexpr int typeHeight = 22;
constexpr int infoHeight = 17;

// A card is drawn in two passes: its chrome (kept as an image, which a painting task may draw ahead) and
// its text, always drawn in place, where Qt blends glyphs over the opaque window with its gamma.
enum class Pass { chrome, text };

void drawInfoRow(QPainter& painter, Pass pass, const QRectF& row, const QString& label, const QString& value,
                 const QImage& icon)
{
  painter.setFont(uiFont(13));
  painter.setPen(Palette::textSecondary());
  const double labelWidth = LaidOutText::horizontalAdvance(painter.font(), label);
  if (pass == Pass::text)
    LaidOutText::draw(painter, row, Qt::AlignLeft | Qt::AlignVCenter, label);

  double available = row.width() - labelWidth - 8;
  if (!icon.isNull())
    available -= 14 + 6;
  QFont valueFont = uiFont(13, QFont::Medium);
  // Shrinks to 78 % before truncating.
  if (const double valueWidth = LaidOutText::horizontalAdvance(valueFont, value); valueWidth > available) {
    const double scale = std::max(0.78, available / std::max(1.0, valueWidth));
    valueFont.setPixelSize(std::max(1, static_cast<int>(13 * scale)));
  }
  const QString shown = LaidOutText::elidedText(valueFont, value, Qt::ElideRight, std::max(0.0, available));
  painter.setFont(valueFont);
  painter.setPen(withOpacity(QColor(Qt::white), 0.85));
  if (pass == Pass::text)
    LaidOutText::draw(painter, row, Qt::AlignRight | Qt::AlignVCenter, shown);
  if (pass == Pass::chrome && !icon.isNull()) {
    const double x = row.right() - LaidOutText::horizontalAdvance(valueFont, shown) - 6 - 14;
    painter.drawImage(QRectF(x, row.center().y() - 7, 14, 14), icon);
  }
}

} // namespace

namespace PartyOverviewCard {

int height(const PartyCardContent& content)
{
  int h = padY + badgeSide + 8 + spriteSide + 8 + nameHeight + 2 + levelHeight + 8;
  if (content.hp)
    h += hpHeight + 8;
  h += typeHeight + 8 + 3 + infoHeight * 3 + 5 * 2 + padY;
  return h;
}

namespace {

// The panel's shadow reaches 16 beyond the card.
QRectF cardBounds(const QRectF& rect)
{
  return rect.adjusted(-16, -16, 16, 16);
}

// Everything the card shows: a party rebuilt with the same members finds its cards kept. Images count by
// their identity, which the sprite caches keep.
ChromeCache::Key cardKey(const PartyCardContent& content, int slotNumber, bool selected)
{
  ChromeCache::Key key("partyOverviewCard");
  key.add(content.nickname)
      .add(content.genderSymbol.value_or(QString()))
      .add(static_cast<qint64>(content.level))
      .add(content.egg)
      .add(static_cast<qint64>(content.hp ? content.hp->first : -1))
      .add(static_cast<qint64>(content.hp ? content.hp->second : -1))
      .add(content.accent)
      .add(content.sprite.cacheKey())
      .add(content.heldItem)
      .add(content.heldItemSprite.cacheKey())
      .add(content.nature)
      .add(content.ability)
      .add(slotNumber)
      .add(selected);
  for (std::size_t i = 0; i < content.types.size(); ++i)
    key.add(static_cast<int>(content.types[i]))
        .add(i < content.typeArt.size() ? content.typeArt[i].cacheKey() : qint64{0});
  return key;
}

void paintCard(QPainter& painter, Pass pass, const QRectF& rect, const PartyCardContent& content, int slotNumber,
               bool selected)
{
  const bool chrome = pass == Pass::chrome;
  const bool text = pass == Pass::text;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (chrome)
    PanelCard::paint(painter, rect, cornerRadius, selected, Palette::selection());
  const QRectF inner = rect.adjusted(padX, padY, -padX, -padY);
  double y = inner.top();

  const QRectF badge(inner.left(), y, badgeSide, badgeSide);
  if (chrome) {
    SlotBadge::paintPlate(painter, badge);
    DragGrip::paint(painter, QPointF(inner.right() - 9, y + (badgeSide - 15) / 2.0));
  } else {
    SlotBadge::paintNumber(painter, badge, slotNumber);
  }
  y += badgeSide + 8;

  const QRectF sprite(inner.center().x() - spriteSide / 2.0, y, spriteSide, spriteSide);
  if (chrome) {
    paintSpritePedestal(painter, sprite, content.accent);
    PokemonSprite::paint(painter, sprite, content.sprite, content.accent);
  }
  y += spriteSide + 8;

  const QFont nameFont = uiFont(19, QFont::DemiBold);
  const double genderWidth = content.genderSymbol ? 14 + 6 : 0;
  const QString name =
      LaidOutText::elidedText(nameFont, content.nickname, Qt::ElideRight, inner.width() - genderWidth);
  const double nameWidth = LaidOutText::horizontalAdvance(nameFont, name);
  const double nameLeft = inner.center().x() - (nameWidth + genderWidth) / 2;
  if (text) {
    painter.setFont(nameFont);
    painter.setPen(withOpacity(QColor(Qt::white), 0.95));
    LaidOutText::draw(painter, QRectF(nameLeft, y, nameWidth + 1, nameHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, name);
    if (content.genderSymbol)
      GenderGlyph::paint(painter, QRectF(nameLeft + nameWidth + 6, y, 14, nameHeight), content.genderSymbol, 16,
                         QFont::Bold);
  }
  y += nameHeight + 2;

  if (text) {
    painter.setFont(monoFont(13, QFont::Medium));
    painter.setPen(Palette::textSecondary());
    LaidOutText::draw(painter, QRectF(inner.left(), y, inner.width(), levelHeight), Qt::AlignCenter,
                      content.egg ? QStringLiteral("Egg") : QStringLiteral("Lv. %1").arg(content.level));
  }
  y += levelHeight + 8;

  if (content.hp) {
    const QRectF row(inner.left(), y, inner.width(), hpHeight);
    painter.setFont(uiFont(12, QFont::Bold));
    painter.setPen(Palette::textSecondary());
    const double labelWidth = LaidOutText::horizontalAdvance(painter.font(), QStringLiteral("HP"));
    if (text)
      LaidOutText::draw(painter, row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("HP"));
    const QString figures = QStringLiteral("%1 / %2").arg(content.hp->first).arg(content.hp->second);
    const QFont figureFont = monoFont(12, QFont::DemiBold);
    const double figureWidth = LaidOutText::horizontalAdvance(figureFont, figures);
    painter.setFont(figureFont);
    painter.setPen(withOpacity(QColor(Qt::white), 0.8));
    if (text)
      LaidOutText::draw(painter, row, Qt::AlignRight | Qt::AlignVCenter, figures);
    const double barLeft = row.left() + labelWidth + 8;
    const double barWidth = std::max(0.0, row.right() - figureWidth - 8 - barLeft);
    if (chrome)
      StatBar::paint(painter, QRectF(barLeft, row.center().y() - 3, barWidth, 6), content.hp->first,
                     content.hp->second, content.accent);
    y += hpHeight + 8;
  }

  std::vector<QImage> chips;
  double chipsWidth = 0;
  for (std::size_t i = 0; chrome && i < content.types.size(); ++i) {
    chips.push_back(StorageGridPainting::typeChipImage(
        content.types[i], false, i < content.typeArt.size() ? content.typeArt[i] : QImage()));
    chipsWidth += chips.back().deviceIndependentSize().width() + 6;
  }
  double x = inner.center().x() - std::max(0.0, chipsWidth - 6) / 2;
  for (const QImage& chip : chips) {
    const QSizeF size = chip.deviceIndependentSize();
    painter.drawImage(QPointF(x, y + (typeHeight - size.height()) / 2), chip);
    x += size.width() + 6;
  }
  y += typeHeight + 8 + 3;

  drawInfoRow(painter, pass, QRectF(inner.left(), y, inner.width(), infoHeight), QStringLiteral("Held Item"),
              content.heldItem, content.heldItemSprite);
  y += infoHeight + 5;
  drawInfoRow(painter, pass, QRectF(inner.left(), y, inner.width(), infoHeight), QStringLiteral("Nature"),
              content.nature, QImage());
  y += infoHeight + 5;
  drawInfoRow(painter, pass, QRectF(inner.left(), y, inner.width(), infoHeight), QStringLiteral("Ability"),
              content.ability, QImage());
  painter.restore();
}

} // namespace

void paint(QPainter& painter, const QRectF& rect, const PartyCardContent& content, int slotNumber,
           bool selected)
{
  ChromeCache::draw(painter, cardBounds(rect), cardKey(content, slotNumber, selected), [&](QPainter& p, const QRectF&) {
    paintCard(p, Pass::chrome, rect, content, slotNumber, selected);
  });
  paintCard(painter, Pass::text, rect, content, slotNumber, selected);
}

void prepare(const QWidget& widget, const QRectF& rect, const PartyCardContent& content, int slotNumber,
             bool selected)
{
  const bool missesArt =
      content.typeArt.size() != content.types.size() ||
      std::any_of(content.typeArt.begin(), content.typeArt.end(), [](const QImage& art) { return art.isNull(); });
  if (content.sprite.isNull() || missesArt)
    return;
  ChromeCache::prepareFor(widget, cardBounds(rect), ChromeCache::painterHints(false),
                          cardKey(content, slotNumber, selected),
                          [rect, content, slotNumber, selected](QPainter& p, const QRectF&) {
                            paintCard(p, Pass::chrome, rect, content, slotNumber, selected);
                          },
                          true);
}

} // namespace PartyOverviewCard

namespace EmptyPartyCard {

namespace {

ChromeCache::Key emptyCardKey()
{
  return ChromeCache::Key("emptyPartyCard").add(Palette::surface()).add(Palette::hairline());
}

constexpr SymbolName emptyCardSymbol = "plus.circle"_sym;
constexpr double emptyCardSymbolSide = 22;

void paintEmptyCardChrome(QPainter& p, const QRectF& r)
{
  QPainterPath shape;
  shape.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
  p.fillPath(shape, withOpacity(Palette::surface(), 0.35));
  QPen dashed(Palette::hairline(), 1);
  dashed.setDashPattern({5, 5});
  p.strokePath(shape, dashed);
}

} // namespace

void paint(QPainter& painter, const QRectF& rect, int slotNumber)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  ChromeCache::draw(painter, rect, emptyCardKey(), paintEmptyCardChrome);
  const double symbol = emptyCardSymbolSide;
  const double block = symbol + 8 + 18;
  const double top = rect.center().y() - block / 2;
  SymbolIcon::paint(painter, QRectF(rect.center().x() - symbol / 2, top, symbol, symbol), emptyCardSymbol,
                    withOpacity(Palette::bronzeMuted(), 0.7));
  painter.setFont(uiFont(14, QFont::Medium));
  painter.setPen(Palette::textSecondary());
  LaidOutText::draw(painter, QRectF(rect.left(), top + symbol + 8, rect.width(), 18), Qt::AlignCenter,
                    QStringLiteral("Empty Slot %1").arg(slotNumber));
  painter.restore();
}

void prepare(const QWidget& widget, const QRectF& rect)
{
  ChromeCache::prepareFor(widget, rect, ChromeCache::painterHints(true), emptyCardKey(),
                          paintEmptyCardChrome);
  SymbolIcon::prepare(emptyCardSymbol, emptyCardSymbolSide, widget.devicePixelRatioF());
}

} // namespace EmptyPartyCard

namespace SlotBadge {

void paint(QPainter& painter, const QRectF& rect, int n)
{
  paintPlate(painter, rect);
  paintNumber(painter, rect, n);
}

void paintPlate(QPainter& painter, const QRectF& rect)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(rect, 8, 8);
  painter.fillPath(shape, Palette::surfaceInk());
  QPainterPath border;
  border.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
  painter.strokePath(border, QPen(Palette::hairline(), 1));
  painter.restore();
}

void paintNumber(QPainter& painter, const QRectF& rect, int n)
{
  painter.save();
  painter.setFont(uiFont(16, QFont::Bold));
  painter.setPen(withOpacity(QColor(Qt::white), 0.78));
  LaidOutText::draw(painter, rect, Qt::AlignCenter, QString::number(n));
  painter.restore();
}

} // namespace SlotBadge

namespace DragGrip {

void paint(QPainter& painter, const QPointF& topLeft)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Palette::bronzeMuted(), 0.55));
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 2; ++column)
      painter.drawEllipse(QRectF(topLeft.x() + column * 6, topLeft.y() + row * 6, 3, 3));
  painter.restore();
}

} // namespace DragGrip

AddMonsterZone::AddMonsterZone(std::function<void()> action, QWidget* parent) : QAbstractButton(parent)
{
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(QStringLiteral("Add Pok\u00E9mon"));
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action)
      action();
  });
}

QSize AddMonsterZone::sizeHint() const
{
  return QSize(360, 52 + 44);
}

QSize AddMonsterZone::minimumSizeHint() const
{
  return QSize(200, 52 + 44);
}

namespace {

constexpr SymbolName addSymbol = "plus"_sym;
constexpr double addSymbolSide = 22;

ChromeCache::Key addZoneKey(bool down)
{
  return ChromeCache::Key("addMonsterZone").add(down).add(Palette::surface()).add(Palette::hairline());
}

// The zone's dashed outline, drawn once per size and blitted.
void paintAddZoneChrome(QPainter& painter, const QRectF& bounds, bool down)
{
  const QRectF rect = bounds.adjusted(1, 1, -1, -1);
  QPainterPath shape;
  shape.addRoundedRect(rect, 14, 14);
  painter.fillPath(shape, withOpacity(Palette::surface(), down ? 0.45 : 0.3));
  QPen dashed(Palette::hairline(), 1.5);
  dashed.setDashPattern({6 / 1.5, 5 / 1.5});
  painter.strokePath(shape, dashed);
}

} // namespace

void AddMonsterZone::resizeEvent(QResizeEvent* event)
{
  QAbstractButton::resizeEvent(event);
  ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(true), addZoneKey(false),
                          [](QPainter& p, const QRectF& r) { paintAddZoneChrome(p, r, false); });
  SymbolIcon::prepare(addSymbol, addSymbolSide, devicePixelRatioF());
}

void AddMonsterZone::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF rect = QRectF(this->rect()).adjusted(1, 1, -1, -1);
  const bool down = isDown();
  ChromeCache::draw(painter, QRectF(this->rect()), addZoneKey(down),
                    [down](QPainter& p, const QRectF& r) { paintAddZoneChrome(p, r, down); });

  const QFont title = uiFont(17, QFont::DemiBold);
  const QFont subtitle = uiFont(13);
  const QString titleText = QStringLiteral("Add Pok\u00E9mon");
  const QString subtitleText = QStringLiteral("Add a new Pok\u00E9mon to your party");
  const double textWidth = std::max(QFontMetricsF(title).horizontalAdvance(titleText),
                                    QFontMetricsF(subtitle).horizontalAdvance(subtitleText));
  const double total = 52 + 16 + textWidth;
  const double left = rect.center().x() - total / 2;
  const QRectF badge(left, rect.center().y() - 26, 52, 52);
  QPen ring(withOpacity(Palette::bronzeMuted(), 0.7), 1.5);
  ring.setDashPattern({4 / 1.5, 4 / 1.5});
  painter.setPen(ring);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
  SymbolIcon::paint(painter,
                    QRectF(badge.center().x() - addSymbolSide / 2, badge.center().y() - addSymbolSide / 2,
                           addSymbolSide, addSymbolSide),
                    addSymbol, Palette::gold());
  painter.setFont(title);
  painter.setPen(Palette::gold());
  LaidOutText::draw(painter, QRectF(badge.right() + 16, rect.center().y() - 22, textWidth + 2, 22),
                    Qt::AlignLeft | Qt::AlignVCenter, titleText);
  painter.setFont(subtitle);
  painter.setPen(Palette::textSecondary());
  LaidOutText::draw(painter, QRectF(badge.right() + 16, rect.center().y() + 2, textWidth + 2, 18),
                    Qt::AlignLeft | Qt::AlignVCenter, subtitleText);
}

} // namespace ostrel
