/*
 * Sizes and paints a push button whose style, fixed at construction, selects its measures,
 * padding, font, colours and surface. The label is text, text after a leading symbol, or a symbol
 * alone; an art tile paints a named tile instead. sizeHint and the painting share the font,
 * padding and gap helpers, so a change to one of these affects both. Setters that alter the size
 * call updateGeometry as well as update. A press shows through isDown, except on art tiles, where
 * an animation moves pressAmount_ and paintEvent blends the look from it.
 */
#include "OstrelTolv/Design/ChromeButton.h"

#include <cmath>

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"

namespace ostrel {

namespace {

// Factors applied to the whole button when it is painted; 1.0 leaves it unchanged.
struct StyleMeasures {
  double disabledOpacity;
  double pressedOpacity;
  double pressedScale;
};

StyleMeasures measures(ChromeButtonStyle style)
{
  switch (style) {
  case ChromeButtonStyle::bronze:
  case ChromeButtonStyle::bronzeProminent:
    return {0.45, 0.82, 0.98};
  case ChromeButtonStyle::bronzeIcon:
    // A pressed icon button keeps full opacity: it shrinks, and paintSurface gives it a darker
    // fill instead.
    return {0.45, 1.0, 0.96};
  case ChromeButtonStyle::artTile:
    return {0.4, 0.82, 0.94};
  case ChromeButtonStyle::primaryAction:
    return {0.4, 0.85, 0.98};
  case ChromeButtonStyle::ghostBronze:
  case ChromeButtonStyle::ghostBronzeProminent:
    return {0.4, 0.8, 0.98};
  case ChromeButtonStyle::squareIcon:
    return {0.35, 0.75, 0.95};
  }
  // Reached by a value that no case above names. With no default label, compilers that check enum
  // switches can point out a style that lacks its own case.
  return {0.4, 0.8, 0.98};
}

// The symbol before a text label and the gap between them.
constexpr double leadingSymbolSide = 15;
constexpr double leadingSymbolGap = 6;

// The space between a text label and the button's edges.
QSizeF padding(ChromeButtonStyle style)
{
  switch (style) {
  case ChromeButtonStyle::bronze:
  case ChromeButtonStyle::bronzeProminent:
    return {12, 6};
  case ChromeButtonStyle::primaryAction:
    return {20, 10};
  case ChromeButtonStyle::ghostBronze:
  case ChromeButtonStyle::ghostBronzeProminent:
    return {18, 10};
  // The icon and tile styles take their size from a square in sizeHint, so they add no padding.
  default:
    return {0, 0};
  }
}

bool isSymbolOnly(ChromeButtonStyle style)
{
  return style == ChromeButtonStyle::bronzeIcon || style == ChromeButtonStyle::squareIcon;
}

} // namespace

ButtonStateLook buttonStateLook(ChromeButtonStyle style, bool enabled, bool pressed)
{
  const StyleMeasures m = measures(style);
  // Disabled wins over pressed for the opacity, while the scale follows pressed alone: a bronze
  // button that is both gets 0.45 and 0.98.
  const double opacity = !enabled ? m.disabledOpacity : (pressed ? m.pressedOpacity : 1.0);
  return {opacity, pressed ? m.pressedScale : 1.0};
}

ChromeButton::ChromeButton(ChromeButtonStyle style, const QString& text, QWidget* parent)
    : QAbstractButton(parent), style_(style)
{
  setText(text);
  init();
}

ChromeButton::ChromeButton(ChromeButtonStyle style, SymbolName symbol, QWidget* parent)
    : QAbstractButton(parent), style_(style), symbol_(symbol.toString())
{
  init();
}

// The tile's name and size are set after the constructor has run, so updateGeometry tells the
// layout to ask sizeHint again. The fallback symbol is kept in symbol_ and passed along with the
// tile name when painting.
ChromeButton* ChromeButton::artTile(const QString& tileName, SymbolName fallbackSymbol, int size,
                                    QWidget* parent)
{
  auto* button = new ChromeButton(ChromeButtonStyle::artTile, fallbackSymbol, parent);
  button->tileName_ = tileName;
  button->tileSize_ = size;
  button->updateGeometry();
  return button;
}

void ChromeButton::init()
{
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  // Tab reaches the button but a click does not focus it, so a mouse click alone does not bring up
  // the focus ring.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::pressed, this, [this] { update(); });
  connect(this, &QAbstractButton::released, this, [this] { update(); });
  if (style_ != ChromeButtonStyle::artTile)
    return;
  // The tiles ease in and out of the pressed look over 0.12 s (immediately with reduce motion on).
  pressAnimation_ = new QVariantAnimation(this);
  pressAnimation_->setDuration(120);
  pressAnimation_->setEasingCurve(QEasingCurve::OutCubic);
  connect(pressAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    pressAmount_ = value.toDouble();
    update();
  });
  const auto animateTo = [this](double target) {
    // Stops a running ease first, so that the new one starts from wherever pressAmount_ stands. A
    // release halfway through a press then eases back from there without a jump to the fully
    // pressed look.
    pressAnimation_->stop();
    if (AccessibilityPrefs::shared().reduceMotion()) {
      pressAmount_ = target;
      update();
      return;
    }
    pressAnimation_->setStartValue(pressAmount_);
    pressAnimation_->setEndValue(target);
    pressAnimation_->start();
  };
  // Each handler holds its own copy of animateTo, which captures just this, so nothing refers to
  // the local once init returns.
  connect(this, &QAbstractButton::pressed, this, [animateTo] { animateTo(1.0); });
  connect(this, &QAbstractButton::released, this, [animateTo] { animateTo(0.0); });
}

void ChromeButton::setLeadingSymbol(SymbolName symbol)
{
  leadingSymbol_ = symbol.toString();
  updateGeometry();
  update();
}

// Setting a gap does two things: it replaces the default space after the leading symbol, and it
// moves the label from the centre to the leading padding.
void ChromeButton::setLabelAtLeadingEdge(double gap)
{
  leadingEdgeGap_ = gap;
  updateGeometry();
  update();
}

ChromeButton::LabelGeometry ChromeButton::labelGeometry() const
{
  // Applies to text with a leading symbol; other labels get empty rectangles and are placed by
  // paintLabel itself.
  if (text().isEmpty() || leadingSymbol_.isEmpty() || !symbol_.isEmpty())
    return {};
  const QRectF rect(this->rect());
  const double textWidth = LaidOutText::horizontalAdvance(labelFont(), text());
  const double gap = leadingEdgeGap_.value_or(leadingSymbolGap);
  // Centred together, or from the leading padding.
  const double left = leadingEdgeGap_ ? rect.left() + padding(style_).width()
                                      : rect.center().x() - (leadingSymbolSide + gap + textWidth) / 2;
  // For a 200 wide button at x 0 with text 80 wide and the default gap, the label takes 15 + 6 +
  // 80 = 101. It starts at 100 - 50.5 = 49.5, and the text at 70.5. The text rectangle is one unit
  // wider than measured.
  return {QRectF(left, rect.center().y() - leadingSymbolSide / 2, leadingSymbolSide, leadingSymbolSide),
          QRectF(left + leadingSymbolSide + gap, rect.top(), textWidth + 1, rect.height())};
}

void ChromeButton::setSquareSize(int size)
{
  squareSize_ = size;
  updateGeometry();
  update();
}

QFont ChromeButton::labelFont() const
{
  switch (style_) {
  case ChromeButtonStyle::primaryAction:
    return ChromePaint::font(16, QFont::DemiBold);
  case ChromeButtonStyle::ghostBronze:
  case ChromeButtonStyle::ghostBronzeProminent:
    return ChromePaint::font(16, QFont::Medium);
  case ChromeButtonStyle::squareIcon:
    return ChromePaint::font(17, QFont::DemiBold);
  default:
    return ChromePaint::font(13, QFont::Medium);
  }
}

QColor ChromeButton::labelColor() const
{
  switch (style_) {
  case ChromeButtonStyle::bronzeProminent:
    return Qt::white;
  case ChromeButtonStyle::primaryAction:
    return Palette::onGold();
  case ChromeButtonStyle::bronzeIcon:
    // A disabled icon changes colour in addition to the reduced opacity that paintEvent applies to
    // the whole button.
    return isEnabled() ? Palette::bronzeText() : Palette::textSecondary();
  default:
    return Palette::bronzeText();
  }
}

QSize ChromeButton::sizeHint() const
{
  if (style_ == ChromeButtonStyle::artTile)
    return {tileSize_, tileSize_};
  if (style_ == ChromeButtonStyle::squareIcon)
    return {squareSize_, squareSize_};
  // For the bronze style, text 50 wide with a leading symbol gives 50 + 15 + 6 = 71, plus 12 on
  // each side makes 95. A font height of 16 plus 6 above and below makes 28. Fractions are rounded
  // up so the label is not cut.
  const QFontMetricsF fm(labelFont());
  const double symbolSide = fm.height();
  double labelWidth = text().isEmpty() ? symbolSide : LaidOutText::horizontalAdvance(labelFont(), text());
  if (!text().isEmpty() && !leadingSymbol_.isEmpty())
    labelWidth += leadingSymbolSide + leadingEdgeGap_.value_or(leadingSymbolGap);
  double labelHeight = fm.height();
  const double padX = padding(style_).width();
  const double padY = padding(style_).height();
  // No padding of its own: the symbol's square sets the size.
  if (style_ == ChromeButtonStyle::bronzeIcon)
    labelWidth = labelHeight = symbolSide + 8;
  return {static_cast<int>(std::ceil(labelWidth + 2 * padX)),
          static_cast<int>(std::ceil(labelHeight + 2 * padY))};
}

void ChromeButton::changeEvent(QEvent* event)
{
  // The opacity, and for icon buttons the label colour, depend on the enabled state.
  if (event->type() == QEvent::EnabledChange)
    update();
  QAbstractButton::changeEvent(event);
}

void ChromeButton::paintSurface(QPainter& p, const QRectF& rect) const
{
  using namespace ChromePaint;
  // Stays in force for the styles below that do not set their own radius.
  double radius = 10;
  QBrush fill;
  QBrush border;
  switch (style_) {
  case ChromeButtonStyle::artTile:
    return;
  case ChromeButtonStyle::bronze:
  case ChromeButtonStyle::bronzeProminent: {
    radius = 8;
    if (style_ == ChromeButtonStyle::bronzeProminent) {
      QLinearGradient g(0, 0, 0, 1);
      // Coordinates from 0 to 1 span the bounds of the painted shape, so the gradient runs from
      // its top to its bottom at any button size.
      g.setCoordinateMode(QGradient::ObjectBoundingMode);
      g.setColorAt(0.0, mix(Palette::bronze(), Qt::white, 0.12));
      g.setColorAt(1.0, mix(Palette::bronze(), Qt::black, 0.12));
      fill = g;
    } else {
      fill = withOpacity(Palette::panelRaisedDark(), 0.9);
    }
    border = Palette::bronzeStrokeGradient();
    break;
  }
  case ChromeButtonStyle::bronzeIcon:
    radius = 8;
    fill = withOpacity(Qt::black, isDown() ? 0.34 : 0.22);
    border = withOpacity(Palette::bronzeMuted(), 0.65);
    break;
  case ChromeButtonStyle::primaryAction: {
    QLinearGradient g(0, 0, 0, 1);
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    g.setColorAt(0.0, Palette::goldBright());
    g.setColorAt(1.0, Palette::bronze());
    fill = g;
    border = withOpacity(Palette::goldBright(), 0.70);
    break;
  }
  case ChromeButtonStyle::ghostBronze:
  case ChromeButtonStyle::ghostBronzeProminent:
    fill = withOpacity(Palette::surface(), 0.60);
    border =
        style_ == ChromeButtonStyle::ghostBronzeProminent ? Palette::hairlineStrong() : Palette::hairline();
    break;
  case ChromeButtonStyle::squareIcon:
    fill = withOpacity(Palette::surface(), 0.70);
    border = Palette::hairlineStrong();
    break;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(roundedRect(rect, radius));
  strokeRoundedRectInside(p, rect, radius, border, 1);
}

// The first match decides: art tile, symbol alone, plain text, then leading symbol with text. A
// button that has symbol_ set therefore does not draw its text.
void ChromeButton::paintLabel(QPainter& p, const QRectF& rect) const
{
  if (style_ == ChromeButtonStyle::artTile) {
    const QByteArray utf8 = symbol_.toUtf8();
    BronzeIconTile::paint(
        p, ChromePaint::centredSquare(rect, tileSize_), tileName_,
        SymbolName{std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))});
    return;
  }
  const QColor color = labelColor();
  if (!symbol_.isEmpty()) {
    // SymbolName is built on a view into these bytes, so the array has to stay alive in a local
    // until the paint call is done.
    const QByteArray utf8 = symbol_.toUtf8();
    SymbolIcon::paint(p, ChromePaint::centredSquare(rect, symbolSide()),
                      SymbolName{std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))},
                      color);
    return;
  }
  p.setFont(labelFont());
  p.setPen(color);
  if (leadingSymbol_.isEmpty()) {
    LaidOutText::draw(p, rect, Qt::AlignCenter, text());
    return;
  }
  const LabelGeometry at = labelGeometry();
  const QByteArray utf8 = leadingSymbol_.toUtf8();
  SymbolIcon::paint(p, at.symbol,
                    SymbolName{std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))}, color);
  // Aligned left because the rectangle already starts at the computed place; centring is done in
  // labelGeometry.
  LaidOutText::draw(p, at.text, Qt::AlignLeft | Qt::AlignVCenter, text());
}

// Prepares what paintLabel will need at the new size. The sides and rectangles come from the same
// helpers as in painting; if they drifted apart, the prepared picture would not fit the one drawn.
void ChromeButton::resizeEvent(QResizeEvent* event)
{
  QAbstractButton::resizeEvent(event);
  const auto name = [](const QByteArray& utf8) {
    return SymbolName{std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))};
  };
  const QByteArray symbol = symbol_.toUtf8();
  // A tile at rest paints under no transform but its place: its pixmap is drawn ahead, as is a symbol.
  if (style_ == ChromeButtonStyle::artTile) {
    // paintEvent turns on smooth pixmap transforms, so that hint is passed here as well.
    BronzeIconTile::prepare(*this, ChromePaint::centredSquare(QRectF(rect()), tileSize_), tileName_,
                            name(symbol), ChromeCache::painterHints(true) | QPainter::SmoothPixmapTransform);
  } else if (!symbol_.isEmpty()) {
    SymbolIcon::prepare(name(symbol), symbolSide(), devicePixelRatioF());
  } else if (!leadingSymbol_.isEmpty()) {
    const QByteArray leading = leadingSymbol_.toUtf8();
    const QRectF at = labelGeometry().symbol;
    // The smaller side is the symbol's square, 15 by 15 when there is a text label.
    SymbolIcon::prepare(name(leading), std::min(at.width(), at.height()), devicePixelRatioF());
  }
}

double ChromeButton::symbolSide() const
{
  // Icon styles scale with their font: a font height of 20 gives a 17 wide symbol. In other styles
  // the side is fixed at 16.
  return isSymbolOnly(style_) ? QFontMetricsF(labelFont()).height() * 0.85 : 16;
}

void ChromeButton::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // A tile counts as pressed until its ease back to rest has finished, even though the button
  // itself is already up.
  const bool pressed = style_ == ChromeButtonStyle::artTile ? pressAmount_ > 0.0 : isDown();
  ButtonStateLook look = buttonStateLook(style_, isEnabled(), pressed);
  if (style_ == ChromeButtonStyle::artTile && isEnabled()) {
    // Between rest and pressed while the tile eases.
    const ButtonStateLook full = buttonStateLook(style_, true, true);
    // Moves from 1.0 towards the pressed values in proportion: at a pressAmount_ of 0.5 the
    // opacity is 0.91 and the scale 0.97. A disabled tile skips this and keeps its disabled
    // opacity.
    look = {1.0 + (full.opacity - 1.0) * pressAmount_, 1.0 + (full.scale - 1.0) * pressAmount_};
  }
  const QRectF r = QRectF(rect());
  p.setOpacity(look.opacity);
  // Moving the centre to the origin, scaling and moving back shrinks the button about its middle.
  // Without the two moves it would shrink towards the top left corner. At 0.98 a 100 wide button
  // draws in by 1 on each side.
  p.translate(r.center());
  p.scale(look.scale, look.scale);
  p.translate(-r.center());
  paintSurface(p, r);
  paintLabel(p, r);
  // Drawn last, above surface and label, and under the same opacity and scale, so the ring shrinks
  // with a pressed button.
  if (hasFocus())
    ChromePaint::focusRing(p, r, style_ == ChromeButtonStyle::artTile ? 10 : 8);
}

} // namespace ostrel
