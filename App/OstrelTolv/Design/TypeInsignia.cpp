#include "OstrelTolv/Design/TypeInsignia.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/TypeStyle.h"

namespace ostrel {

namespace {

const QString typesFolder = QStringLiteral("Art/Types");

QSize squareHint(double size)
{
  const int side = static_cast<int>(std::ceil(size));
  return {side, side};
}

} // namespace

QPainterPath gemDiamondPath(const QRectF& rect)
{
  QPainterPath path;
  path.moveTo(rect.center().x(), rect.top());
  path.lineTo(rect.right(), rect.center().y());
  path.lineTo(rect.center().x(), rect.bottom());
  path.lineTo(rect.left(), rect.center().y());
  path.closeSubpath();
  return path;
}

// MARK: ElementalOrb

ElementalOrb::ElementalOrb(quarn::MoveType type, double size, std::optional<SymbolName> glyphOverride,
                           bool glowing, QWidget* parent)
    : QWidget(parent), type_(type), size_(size), glyphOverride_(glyphOverride), glowing_(glowing)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

QSize ElementalOrb::sizeHint() const
{
  return squareHint(size_);
}

void ElementalOrb::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), type_, size_, glyphOverride_, glowing_);
}

namespace {

// What an orb draws once per size and blits: the glow, ring and gem, within the larger of `rect` and a square
// of 1.5 × `size` around it.
struct OrbChrome {
  QRectF bounds;
  ChromeCache::Key key;
  std::function<void(QPainter&, const QRectF&)> paint;
};

OrbChrome orbChrome(const QRectF& rect, quarn::MoveType type, double size, bool glowing)
{
  using namespace ChromePaint;
  const QColor t = tint(type);
  const QRectF frame = centredSquare(rect, size);
  const double pad = 0.14 * size;
  const double inner = size - 2 * pad;
  const QRectF gem = centredSquare(rect, inner);
  const QPointF c = frame.center();
  const QRectF bounds = rect.united(centredSquare(rect, 1.5 * size + 4));
  ChromeCache::Key key = ChromeCache::Key("elementalOrb")
                             .add(t)
                             .add(size)
                             .add(glowing)
                             .add(rect.width())
                             .add(rect.height())
                             .add(bounds.left() - rect.left())
                             .add(bounds.top() - rect.top())
                             .add(Palette::bronzeHighlight())
                             .add(Palette::bronzeShadow());
  auto paint = [rect, t, size, glowing, frame, pad, inner, gem, c](QPainter& p, const QRectF&) {
    // 1. Glow: the blurred tinted disc as a radial fade.
    // It spreads past the ring as far as the painted rectangle allows, fading out before its edge.
    if (glowing) {
      const double room = std::min(rect.width(), rect.height());
      glow(p, centredSquare(rect, std::min(1.06 * size + 0.4 * size, std::max(room, 1.06 * size))),
           withOpacity(t, 0.45));
    }

    // 2. Metal ring with its rim and dark edge, on its shadow.
    QPainterPath ring;
    ring.addEllipse(frame);
    softShadow(p, ring, withOpacity(Qt::black, 0.45), 0.05 * size, QPointF(0, 0.02 * size));
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::ringMetal());
    p.drawPath(ring);
    QLinearGradient rim(0, 0, 1, 1);
    rim.setCoordinateMode(QGradient::ObjectBoundingMode);
    rim.setColorAt(0.0, Palette::bronzeHighlight());
    rim.setColorAt(0.5, Qt::transparent);
    rim.setColorAt(1.0, Palette::bronzeShadow());
    strokeCircleInside(p, frame, rim, 0.6 * pad);
    strokeCircleInside(p, frame, withOpacity(Qt::black, 0.45), std::max(0.015 * size, 0.5));

    // 3. The gem, clipped to its circle.
    QPainterPath gemCircle;
    gemCircle.addEllipse(gem);
    p.save();
    p.setClipPath(gemCircle, Qt::IntersectClip);
    QRadialGradient body(gem.left() + 0.34 * inner, gem.top() + 0.27 * inner, 0.72 * inner);
    body.setColorAt(0.0, mix(t, Qt::white, 0.52));
    body.setColorAt(0.5, t);
    body.setColorAt(1.0, mix(t, Qt::black, 0.46));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(gem);
    {
      const QSizeF s(0.52 * inner + 2 * 0.09 * inner, 0.3 * inner + 2 * 0.09 * inner);
      const QPointF at = c + QPointF(0.05 * inner, 0.27 * inner);
      p.setCompositionMode(QPainter::CompositionMode_Plus);
      glow(p, QRectF(at.x() - s.width() / 2, at.y() - s.height() / 2, s.width(), s.height()),
           withOpacity(mix(t, Qt::white, 0.42), 0.55));
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    strokeCircleInside(p, gem, withOpacity(Qt::black, 0.30), 0.06 * inner);
    {
      const QSizeF s(0.4 * inner + 2 * 0.045 * inner, 0.22 * inner + 2 * 0.045 * inner);
      const QPointF at = c + QPointF(-0.12 * inner, -0.2 * inner);
      glow(p, QRectF(at.x() - s.width() / 2, at.y() - s.height() / 2, s.width(), s.height()),
           withOpacity(Qt::white, 0.78));
    }
    p.restore();
    strokeCircleInside(p, gem, withOpacity(Qt::white, 0.16), std::max(0.02 * inner, 0.5));
  };
  return {bounds, std::move(key), std::move(paint)};
}

// The hints an orb draws with, over those of the painter it is given.
QPainter::RenderHints orbHints(QPainter::RenderHints hints)
{
  return hints | QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
}

} // namespace

void ElementalOrb::paint(QPainter& painter, const QRectF& rect, quarn::MoveType type, double size,
                         std::optional<SymbolName> glyphOverride, bool glowing)
{
  painter.save();
  painter.setRenderHints(orbHints(painter.renderHints()));
  // Glow, ring and gem depend only on the type, the size and the room around them: drawn once, then blitted.
  const OrbChrome chrome = orbChrome(rect, type, size, glowing);
  ChromeCache::draw(painter, chrome.bounds, chrome.key, chrome.paint);

  // 4. The symbol, white on a small dark shadow.
  const SymbolName symbol = glyphOverride.value_or(glyph(type));
  const QRectF glyphRect = ChromePaint::centredSquare(rect, 0.3 * size);
  SymbolIcon::paint(painter, glyphRect.translated(0, 0.015 * size), symbol, withOpacity(Qt::black, 0.55));
  SymbolIcon::paint(painter, glyphRect, symbol, QColor(Qt::white));
  painter.restore();
}

void ElementalOrb::prepare(const QWidget& widget, const QRectF& rect, quarn::MoveType type, double size,
                           bool glowing, QPainter::RenderHints hints)
{
  OrbChrome chrome = orbChrome(rect, type, size, glowing);
  ChromeCache::prepareFor(widget, chrome.bounds, orbHints(hints), chrome.key, std::move(chrome.paint));
  SymbolIcon::prepare(glyph(type), 0.3 * size, widget.devicePixelRatioF());
}

// MARK: GemOrb

GemOrb::GemOrb(quarn::MoveType type, double size, QWidget* parent) : QWidget(parent), type_(type), size_(size)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

QString GemOrb::artName(quarn::MoveType type)
{
  if (type == quarn::MoveType::mystery)
    return QStringLiteral("type_unknown");
  const std::string_view raw = quarn::rawValue(type);
  return QStringLiteral("type_") + QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

void GemOrb::decodeArtAhead()
{
  QStringList names;
  for (const quarn::MoveType type : quarn::allMoveTypes)
    names << artName(type);
  Art::decodeAhead(names, typesFolder);
}

QSize GemOrb::sizeHint() const
{
  return squareHint(size_);
}

void GemOrb::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), type_, size_);
}

QImage GemOrb::art(quarn::MoveType type)
{
  return Art::image(artName(type), typesFolder);
}

void GemOrb::paint(QPainter& painter, const QRectF& rect, quarn::MoveType type, double size)
{
  paint(painter, rect, type, size, art(type));
}

namespace {

// Where a gem's artwork goes: fitted into the square of side `size` centred in `rect`.
QRectF gemTarget(const QRectF& rect, double size, const QImage& art)
{
  const QRectF frame = ChromePaint::centredSquare(rect, size);
  const QSizeF fitted = QSizeF(art.size()).scaled(frame.size(), Qt::KeepAspectRatio);
  return {frame.center().x() - fitted.width() / 2, frame.center().y() - fitted.height() / 2, fitted.width(),
          fitted.height()};
}

// The soft shadow under a gem's artwork at `target`, drawn once per size and blitted.
OrbChrome gemShadow(const QRectF& target, double size)
{
  const double reach = 0.1 * size + 2;
  return {target.adjusted(-reach, -reach, reach, reach),
          ChromeCache::Key("gemOrb.shadow").add(size).add(target.width()).add(target.height()),
          [target, size](QPainter& p, const QRectF&) {
            QPainterPath disc;
            disc.addEllipse(target.adjusted(1, 1, -1, -1));
            ChromePaint::softShadow(p, disc, withOpacity(Qt::black, 0.45), 0.07 * size,
                                    QPointF(0, 0.03 * size));
          }};
}

} // namespace

void GemOrb::paint(QPainter& painter, const QRectF& rect, quarn::MoveType type, double size, const QImage& art)
{
  if (art.isNull()) {
    ElementalOrb::paint(painter, rect, type, size, std::nullopt, true);
    return;
  }
  const QRectF target = gemTarget(rect, size, art);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const OrbChrome shadow = gemShadow(target, size);
  ChromeCache::draw(painter, shadow.bounds, shadow.key, shadow.paint);
  ArtImage::paint(painter, target, art);
  painter.restore();
}

void GemOrb::prepare(const QWidget& widget, const QRectF& rect, quarn::MoveType type, double size,
                     QPainter::RenderHints hints)
{
  const QImage gem = art(type);
  if (gem.isNull()) {
    ElementalOrb::prepare(widget, rect, type, size, true, hints);
    return;
  }
  OrbChrome shadow = gemShadow(gemTarget(rect, size, gem), size);
  ChromeCache::prepareFor(widget, shadow.bounds, hints | QPainter::Antialiasing, shadow.key,
                          std::move(shadow.paint));
}

void GemOrb::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  prepare(*this, QRectF(rect()), type_, size_, ChromeCache::painterHints(false));
}

// MARK: TypeChip

namespace {

struct ChipMeasures {
  double spacing, gem, text, trailing;
};

ChipMeasures chipMeasures(bool compact)
{
  return compact ? ChipMeasures{4, 16.1, 10, 7} : ChipMeasures{5, 19.55, 11, 9};
}

constexpr double chipLeading = 3;
constexpr double chipVertical = 2.5;

QFont chipFont(const ChipMeasures& m)
{
  return ChromePaint::font(m.text, QFont::Bold, 0.8);
}

} // namespace

TypeChip::TypeChip(quarn::MoveType type, bool compact, QWidget* parent)
    : QWidget(parent), type_(type), compact_(compact)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(displayName(type));
}

QString TypeChip::displayName(quarn::MoveType type)
{
  if (type == quarn::MoveType::mystery)
    return QStringLiteral("Typeless");
  const std::string_view raw = quarn::rawValue(type);
  QString text = QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
  if (!text.isEmpty())
    text[0] = text[0].toUpper();
  return text;
}

QSize TypeChip::sizeFor(quarn::MoveType type, bool compact)
{
  const ChipMeasures m = chipMeasures(compact);
  const QFontMetricsF fm(chipFont(m));
  const double width =
      chipLeading + m.gem + m.spacing + fm.horizontalAdvance(displayName(type).toUpper()) + m.trailing;
  const double height = std::max(m.gem, fm.height()) + 2 * chipVertical;
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize TypeChip::sizeHint() const
{
  return sizeFor(type_, compact_);
}

void TypeChip::paint(QPainter& p, const QRectF& bounds, quarn::MoveType type, bool compact)
{
  paint(p, bounds, type, compact, GemOrb::art(type));
}

void TypeChip::paint(QPainter& p, const QRectF& bounds, quarn::MoveType type, bool compact, const QImage& art)
{
  using namespace ChromePaint;
  const ChipMeasures m = chipMeasures(compact);
  const QColor t = tint(type);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(t, 0.16));
  p.drawPath(capsule(bounds));
  strokeRoundedRectInside(p, bounds, bounds.height() / 2, withOpacity(t, 0.45), 1);

  const QRectF gemRect(bounds.left() + chipLeading, bounds.top() + (bounds.height() - m.gem) / 2, m.gem, m.gem);
  GemOrb::paint(p, gemRect, type, m.gem, art);

  p.setFont(chipFont(m));
  p.setPen(withOpacity(Qt::white, 0.88));
  const double textLeft = gemRect.right() + m.spacing;
  LaidOutText::draw(p, QRectF(textLeft, bounds.top(), bounds.right() - textLeft, bounds.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, displayName(type).toUpper());
  p.restore();
}

void TypeChip::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, QRectF(rect()), type_, compact_);
}

// MARK: StatBar

double statBarFillWidth(long long value, long long maxValue, double width, double height)
{
  if (!(width > 0))
    return 0;
  double fraction = 0;
  if (maxValue >= 1)
    fraction = std::clamp(static_cast<double>(value) / static_cast<double>(maxValue), 0.0, 1.0);
  if (!(fraction > 0))
    return 0;
  return std::min(width, std::max(width * fraction, std::max(height, 0.0)));
}

StatBar::StatBar(long long value, long long maxValue, const QColor& tint, double height, QWidget* parent)
    : QWidget(parent), value_(value), maxValue_(maxValue), tint_(tint), height_(height)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(static_cast<int>(std::ceil(height)));
}

void StatBar::setValue(long long value, long long maxValue)
{
  if (value == value_ && maxValue == maxValue_)
    return;
  value_ = value;
  maxValue_ = maxValue;
  update();
}

QSize StatBar::sizeHint() const
{
  return {120, static_cast<int>(std::ceil(height_))};
}

void StatBar::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, QRectF(0, 0, width(), height_), value_, maxValue_, tint_);
}

void StatBar::paint(QPainter& painter, const QRectF& rect, long long value, long long maxValue,
                    const QColor& tint)
{
  using namespace ChromePaint;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Qt::black, 0.40));
  painter.drawPath(capsule(rect));
  const double fill = statBarFillWidth(value, maxValue, rect.width(), rect.height());
  if (fill > 0) {
    const QRectF fillRect(rect.left(), rect.top(), fill, rect.height());
    const QPainterPath shape = capsule(fillRect);
    softShadow(painter, shape, withOpacity(tint, 0.45), 2, QPointF());
    QLinearGradient g(fillRect.topLeft(), fillRect.topRight());
    g.setColorAt(0.0, mix(tint, Qt::white, 0.18));
    g.setColorAt(1.0, tint);
    painter.setBrush(g);
    painter.drawPath(shape);
  }
  painter.restore();
}

} // namespace ostrel
