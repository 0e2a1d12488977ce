#include "OstrelTolv/Editors/PartyRows.h"

#include <utility>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Presentation/GenderPresentation.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel {

namespace {

QFont uiFont(const QFont& base, int pixels, QFont::Weight weight)
{
  QFont f = base;
  f.setPixelSize(pixels);
  f.setWeight(weight);
  return f;
}

// The fixed-pitch face for figures that must not jump.
QFont digitsFont(int pixels, QFont::Weight weight)
{
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setPixelSize(pixels);
  f.setWeight(weight);
  return f;
}

QColor primaryText()
{
  return withOpacity(QColor(Qt::white), 0.92);
}

} // namespace

// MARK: GenderGlyph

GenderGlyph::GenderGlyph(std::optional<QString> symbol, int size, QFont::Weight weight, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), size_(size), weight_(weight)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QColor GenderGlyph::color(const QString& symbol)
{
  switch (genderTint(symbol)) {
  case PaletteTint::femalePink:
    return Palette::femalePink();
  case PaletteTint::maleBlue:
    return Palette::maleBlue();
  case PaletteTint::bronzeText:
    break;
  }
  return Palette::bronzeText();
}

void GenderGlyph::paint(QPainter& painter, const QRectF& rect, const std::optional<QString>& symbol, int size,
                        QFont::Weight weight, Qt::Alignment alignment)
{
  if (!symbol || symbol->isEmpty())
    return;
  painter.save();
  painter.setFont(uiFont(painter.font(), size, weight));
  painter.setPen(color(*symbol));
  LaidOutText::draw(painter, rect, static_cast<int>(alignment), *symbol);
  painter.restore();
}

QSize GenderGlyph::sizeHint() const
{
  return QSize(size_ + 4, size_ + 4);
}

void GenderGlyph::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  paint(p, QRectF(rect()), symbol_, size_, weight_);
}

GenderMark::GenderMark(std::optional<QString> symbol, QWidget* parent)
    : GenderGlyph(std::move(symbol), 16, QFont::Bold, parent)
{
}

// MARK: PartyRow

namespace {
constexpr int spriteSide = 34;
constexpr int partyRowHeight = 10 + spriteSide + 10;
} // namespace

PartyRow::PartyRow(PokemonPresentation presentation, bool selected, std::function<void()> action,
                   QWidget* parent)
    : QAbstractButton(parent), nickname_(presentation.displayName()),
      genderSymbol_(presentation.genderSymbol()), selected_(selected), accent_(accent(presentation)),
      level_(level(presentation)), egg_(presentation.isEgg()), spriteURL_(spriteURL(presentation))
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(nickname_);
  sprite_ = new PokemonSprite(spriteURL_, accent_, this);
  sprite_->setAttribute(Qt::WA_TransparentForMouseEvents);
  sprite_->setGeometry(12, 10, spriteSide, spriteSide);
  if (action)
    connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QColor PartyRow::accent(const PokemonPresentation& presentation)
{
  const auto species = presentation.data().species(presentation.decoded().species);
  if (species && !species->types.empty())
    return tint(species->types.front());
  return Palette::bronzeMuted();
}

std::optional<QUrl> PartyRow::spriteURL(const PokemonPresentation& presentation)
{
  const auto species = presentation.data().species(presentation.decoded().species);
  if (!species || species->nationalDex < 1)
    return std::nullopt;
  return GameDataService::spriteURL(species->nationalDex, presentation.decoded().isShiny);
}

std::int64_t PartyRow::level(const PokemonPresentation& presentation)
{
  if (presentation.pk().isParty())
    return presentation.pk().level();
  const auto speciesID = presentation.decoded().species;
  if (speciesID == 0 || !presentation.data().store())
    return 0;
  return quarn::StatCalculator::level(presentation.decoded().experience,
                                      presentation.data().growthRate(speciesID));
}

QSize PartyRow::sizeHint() const
{
  return QSize(260, partyRowHeight);
}

QSize PartyRow::minimumSizeHint() const
{
  return QSize(140, partyRowHeight);
}

namespace {

ChromeCache::Key partyRowKey(bool selected, const QColor& accent)
{
  return ChromeCache::Key("partyRow")
      .add(selected)
      .add(accent)
      .add(Palette::selection())
      .add(Palette::hairline());
}

// Everything of a row but its text and sprite: the ground, the selection bar, the border and the accent
// capsule under the trailing column.
void paintPartyRowChrome(QPainter& p, const QRectF& bounds, bool selected, const QColor& accent)
{
  QPainterPath shape;
  shape.addRoundedRect(bounds, 10, 10);
  p.fillPath(shape,
             selected ? withOpacity(Palette::selection(), 0.12) : withOpacity(QColor(Qt::black), 0.20));

  if (selected) {
    QLinearGradient fade(0, bounds.top(), 0, bounds.bottom());
    fade.setColorAt(0, withOpacity(accent, 0));
    fade.setColorAt(0.32, accent);
    fade.setColorAt(0.68, accent);
    fade.setColorAt(1, withOpacity(accent, 0));
    QPainterPath bar;
    bar.addRoundedRect(QRectF(bounds.left() + 1.5, bounds.top(), 2.5, bounds.height()), 1.25, 1.25);
    p.fillPath(bar, fade);
  }

  // Border stroked inside the edge.
  QPainterPath border;
  border.addRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);
  p.setPen(
      QPen(selected ? withOpacity(Palette::selection(), 0.55) : withOpacity(Palette::hairline(), 0.35), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(border);

  QPainterPath capsule;
  capsule.addRoundedRect(QRectF(bounds.right() - 12 - 26, bounds.bottom() - 10 - 3, 26, 3), 1.5, 1.5);
  p.fillPath(capsule, accent);
}

} // namespace

void PartyRow::resizeEvent(QResizeEvent* event)
{
  QAbstractButton::resizeEvent(event);
  sprite_->setGeometry(12, (height() - spriteSide) / 2, spriteSide, spriteSide);
  // A window resize stretches the rows: their chrome is drawn on the pool while they are laid out.
  ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(true),
                          partyRowKey(selected_, accent_),
                          [selected = selected_, accent = accent_](QPainter& p, const QRectF& r) {
                            paintPartyRowChrome(p, r, selected, accent);
                          });
}

void PartyRow::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds(rect());
  ChromeCache::draw(p, bounds, partyRowKey(selected_, accent_), [this](QPainter& painter, const QRectF& r) {
    paintPartyRowChrome(painter, r, selected_, accent_);
  });

  // Trailing column, 26 wide: the gender mark on top, the accent capsule (with the chrome) at the bottom.
  const QRectF column(bounds.right() - 12 - 26, bounds.top() + 10, 26, bounds.height() - 20);
  GenderGlyph::paint(p, QRectF(column.left(), column.top(), 26, 20), genderSymbol_, 16, QFont::Bold);

  // Text column beside the sprite.
  const double textLeft = 12 + spriteSide + 10;
  const double textWidth = std::max(0.0, column.left() - 10 - textLeft);
  const QFont nameFont = uiFont(font(), 16, QFont::DemiBold);
  const QFont levelFont = digitsFont(12, QFont::Medium);
  const QFontMetricsF nameMetrics(nameFont);
  const QFontMetricsF levelMetrics(levelFont);
  const double blockHeight = nameMetrics.height() + 1 + levelMetrics.height();
  const double top = bounds.center().y() - blockHeight / 2;
  p.setFont(nameFont);
  p.setPen(primaryText());
  LaidOutText::draw(p, QRectF(textLeft, top, textWidth, nameMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    LaidOutText::elidedText(nameFont, nickname_, Qt::ElideRight, textWidth));
  p.setFont(levelFont);
  p.setPen(Palette::textSecondary());
  LaidOutText::draw(p, QRectF(textLeft, top + nameMetrics.height() + 1, textWidth, levelMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    egg_ ? QStringLiteral("Egg") : QStringLiteral("Lv. %1").arg(level_));
}

// MARK: BoxJumpCard

namespace {
constexpr int cardInset = 14 + PanelCard::shadowMargin;
constexpr int tileSide = 26;
} // namespace

BoxJumpCard::BoxJumpCard(QString name, int index, bool selected, std::function<void()> action,
                         QWidget* parent)
    : QAbstractButton(parent), name_(std::move(name)), index_(index), selected_(selected)
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(name_ + QStringLiteral(", ") + positionText(index_));
  if (action)
    connect(this, &QAbstractButton::clicked, this, std::move(action));
}

QString BoxJumpCard::positionText(int index)
{
  return QStringLiteral("Box %1 of %2").arg(index + 1).arg(quarn::GBASave::boxCount);
}

QSize BoxJumpCard::sizeHint() const
{
  const double text = QFontMetricsF(uiFont(font(), 16, QFont::DemiBold)).height() + 1 +
                      QFontMetricsF(digitsFont(12, QFont::Medium)).height();
  return QSize(260, 2 * cardInset + static_cast<int>(std::ceil(std::max<double>(tileSide, text))));
}

QSize BoxJumpCard::minimumSizeHint() const
{
  return QSize(160, sizeHint().height());
}

namespace {

QRectF boxJumpPanel(const QRectF& bounds)
{
  return bounds.adjusted(PanelCard::shadowMargin, PanelCard::shadowMargin, -PanelCard::shadowMargin,
                         -PanelCard::shadowMargin);
}

QRectF boxJumpTile(const QRectF& content)
{
  return {content.left(), content.center().y() - tileSide / 2.0, tileSide, tileSide};
}

const QString boxJumpTileName = QStringLiteral("nav-box");
constexpr SymbolName boxJumpTileSymbol = "shippingbox.fill"_sym;
constexpr SymbolName boxJumpChevron = "chevron.right"_sym;
constexpr double boxJumpChevronSide = 13;

} // namespace

void BoxJumpCard::resizeEvent(QResizeEvent* event)
{
  QAbstractButton::resizeEvent(event);
  const QRectF bounds(rect());
  const QPainter::RenderHints hints = ChromeCache::painterHints(true);
  PanelCard::prepare(*this, hints, boxJumpPanel(bounds), 10, selected_, Palette::gold());
  BronzeIconTile::prepare(*this, boxJumpTile(bounds.adjusted(cardInset, cardInset, -cardInset, -cardInset)),
                          boxJumpTileName, boxJumpTileSymbol, hints);
  SymbolIcon::prepare(boxJumpChevron, boxJumpChevronSide, devicePixelRatioF());
}

void BoxJumpCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds(rect());
  PanelCard::paint(p, boxJumpPanel(bounds), 10, selected_, Palette::gold());
  const QRectF content = bounds.adjusted(cardInset, cardInset, -cardInset, -cardInset);
  BronzeIconTile::paint(p, boxJumpTile(content), boxJumpTileName, boxJumpTileSymbol);
  const QRectF chevron(content.right() - boxJumpChevronSide, content.center().y() - boxJumpChevronSide / 2,
                       boxJumpChevronSide, boxJumpChevronSide);
  SymbolIcon::paint(p, chevron, boxJumpChevron, Palette::bronzeMuted());

  const double textLeft = content.left() + tileSide + 12;
  const double textWidth = std::max(0.0, chevron.left() - 12 - textLeft);
  const QFont nameFont = uiFont(font(), 16, QFont::DemiBold);
  const QFont positionFont = digitsFont(12, QFont::Medium);
  const QFontMetricsF nameMetrics(nameFont);
  const QFontMetricsF positionMetrics(positionFont);
  const double top = content.center().y() - (nameMetrics.height() + 1 + positionMetrics.height()) / 2;
  p.setFont(nameFont);
  p.setPen(primaryText());
  LaidOutText::draw(p, QRectF(textLeft, top, textWidth, nameMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    LaidOutText::elidedText(nameFont, name_, Qt::ElideRight, textWidth));
  p.setFont(positionFont);
  p.setPen(Palette::textSecondary());
  LaidOutText::draw(p, QRectF(textLeft, top + nameMetrics.height() + 1, textWidth, positionMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, positionText(index_));
}

} // namespace ostrel
