#include "OstrelTolv/Design/Insignia.h"

#include <cmath>
#include <numbers>

#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeInsignia.h"

namespace ostrel {

namespace {

const QString artFolder = QStringLiteral("Art");
const QString badgesFolder = QStringLiteral("Art/Badges");
const QString gamesFolder = QStringLiteral("Art/Games");

QSize squareHint(double size)
{
  const int side = static_cast<int>(std::ceil(size));
  return {side, side};
}

// Top-left to bottom-right over highlight, bronze and shadow.
QLinearGradient bronzeRim()
{
  QLinearGradient g(0, 0, 1, 1);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  g.setColorAt(0.0, Palette::bronzeHighlight());
  g.setColorAt(0.5, Palette::bronze());
  g.setColorAt(1.0, Palette::bronzeShadow());
  return g;
}

// `image` fitted into `frame` keeping its aspect ratio, centred.
QRectF fitted(const QImage& image, const QRectF& frame)
{
  const QSizeF s = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatio);
  return {frame.center().x() - s.width() / 2, frame.center().y() - s.height() / 2, s.width(), s.height()};
}

// The shadow under a piece of art: a soft disc a little inside its frame.
void artShadow(QPainter& painter, const QRectF& target, double size, double opacity, double radius, double dy)
{
  QPainterPath disc;
  disc.addEllipse(target.adjusted(0.08 * size, 0.08 * size, -0.08 * size, -0.08 * size));
  // The rings reach `radius` beyond the moved disc. Wide anti-aliased rings are costly: drawn once per size.
  const double reach = radius + std::abs(dy) + 2;
  const auto key = ChromeCache::Key("artShadow")
                       .add(size)
                       .add(opacity)
                       .add(radius)
                       .add(dy)
                       .add(target.width())
                       .add(target.height());
  ChromeCache::draw(painter, target.adjusted(-reach, -reach, reach, reach), key, [&](QPainter& p, const QRectF&) {
    ChromePaint::softShadow(p, disc, withOpacity(Qt::black, opacity), radius, QPointF(0, dy));
  });
}

// A grey copy of `image` with its alpha kept, made once per art name.
QImage greyed(const QString& key, const QImage& image)
{
  static QHash<QString, QImage> cache;
  if (const auto it = cache.constFind(key); it != cache.constEnd())
    return *it;
  QImage grey = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < grey.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
    for (int x = 0; x < grey.width(); ++x) {
      const int g = qGray(line[x]);
      line[x] = qRgba(g, g, g, qAlpha(line[x]));
    }
  }
  cache.insert(key, grey);
  return grey;
}

// The exclamation mark of the warning seal: a tapered bar over a dot, white, filling `rect`.
void paintExclamation(QPainter& painter, const QRectF& rect, const QColor& color)
{
  const double w = rect.width();
  const double h = rect.height();
  QPainterPath bar;
  bar.moveTo(rect.left() + 0.34 * w, rect.top() + 0.04 * h);
  bar.lineTo(rect.left() + 0.66 * w, rect.top() + 0.04 * h);
  bar.lineTo(rect.left() + 0.58 * w, rect.top() + 0.66 * h);
  bar.lineTo(rect.left() + 0.42 * w, rect.top() + 0.66 * h);
  bar.closeSubpath();
  bar.addEllipse(QRectF(rect.left() + 0.36 * w, rect.top() + 0.74 * h, 0.28 * w, 0.22 * h));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPath(bar);
  painter.restore();
}

// The seal's artwork for `tone`; null when it has none or the file is missing.
QImage legalitySealArt(LegalityTone tone)
{
  const auto name = legalitySealArtName(tone);
  return name ? Art::image(*name, artFolder) : QImage();
}

// What the drawn seal centred in a rect with this centre covers: the seal, its rim and its shadow's blur.
QRectF drawnSealBounds(const QRectF& rect, double size)
{
  const double reach = 5 + 0.045 * size + 3;
  return ChromePaint::centredSquare(rect, size).adjusted(-reach, -reach, reach, reach);
}

ChromeCache::Key drawnSealKey(LegalityTone tone, double size)
{
  return ChromeCache::Key("legalitySeal")
      .add(static_cast<int>(tone))
      .add(size)
      .add(legalityToneColor(tone))
      .add(Palette::bronzeHighlight())
      .add(Palette::bronze())
      .add(Palette::bronzeShadow());
}

// The seal without artwork, centred in `rect`: a toothed disc in the tone's colour over its shadow, with a
// bronze rim, an inner ring and the tone's mark. Uses only what it is given, so a painting task can draw it.
void paintDrawnSeal(QPainter& painter, const QRectF& rect, LegalityTone tone, double size)
{
  using namespace ChromePaint;
  const QRectF frame = centredSquare(rect, size);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QColor t = legalityToneColor(tone);
  const QPainterPath seal = sealPath(frame, 16);
  softShadow(painter, seal, withOpacity(t, 0.40), 5, QPointF());
  QRadialGradient face(frame.center(), 0.6 * size);
  face.setColorAt(0.0, mix(t, Qt::white, 0.22));
  face.setColorAt(0.5, t);
  face.setColorAt(1.0, mix(t, Qt::black, 0.28));
  painter.setPen(Qt::NoPen);
  painter.setBrush(face);
  painter.drawPath(seal);
  QPen rim(QBrush(bronzeRim()), 0.045 * size);
  rim.setJoinStyle(Qt::MiterJoin);
  painter.setPen(rim);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(seal);
  strokeCircleInside(painter, centredSquare(rect, 0.66 * size), withOpacity(Qt::white, 0.45), 0.03 * size);

  const QRectF mark = centredSquare(rect, 0.34 * size);
  switch (tone) {
  case LegalityTone::legal:
    SymbolIcon::paint(painter, mark, "checkmark"_sym, QColor(Qt::white));
    break;
  case LegalityTone::warning:
    paintExclamation(painter, mark, Qt::white);
    break;
  case LegalityTone::illegal:
    SymbolIcon::paint(painter, mark, "xmark"_sym, QColor(Qt::white));
    break;
  case LegalityTone::unavailable:
    SymbolIcon::paint(painter, mark, "questionmark"_sym, QColor(Qt::white));
    break;
  }
  painter.restore();
}

} // namespace

// MARK: Shapes

QPainterPath sealPath(const QRectF& rect, int teeth)
{
  QPainterPath path;
  if (teeth <= 0)
    return path;
  const QPointF c = rect.center();
  const double r = std::min(rect.width(), rect.height()) / 2;
  const int n = 2 * teeth;
  for (int i = 0; i < n; ++i) {
    const double angle = static_cast<double>(i) / n * 2 * std::numbers::pi;
    const double radius = i % 2 == 0 ? r : 0.85 * r;
    const QPointF point(c.x() + std::cos(angle) * radius, c.y() + std::sin(angle) * radius);
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  path.closeSubpath();
  return path;
}

QPainterPath compassStarPath(const QRectF& rect)
{
  QPainterPath path;
  const QPointF c = rect.center();
  const double r = std::min(rect.width(), rect.height()) / 2;
  for (int i = 0; i < 8; ++i) {
    const double angle = (-90.0 + 45.0 * i) * std::numbers::pi / 180.0;
    const double radius = i % 2 == 0 ? r : 0.3 * r;
    const QPointF point(c.x() + std::cos(angle) * radius, c.y() + std::sin(angle) * radius);
    if (i == 0)
      path.moveTo(point);
    else
      path.lineTo(point);
  }
  path.closeSubpath();
  return path;
}

// MARK: LegalitySeal

QColor legalityToneColor(LegalityTone tone)
{
  switch (tone) {
  case LegalityTone::legal:
    return QColor::fromRgbF(0.40f, 0.70f, 0.34f);
  case LegalityTone::warning:
    return QColor::fromRgbF(0.86f, 0.66f, 0.26f);
  case LegalityTone::illegal:
    return QColor::fromRgbF(0.82f, 0.34f, 0.30f);
  case LegalityTone::unavailable:
    break;
  }
  return Palette::bronzeMuted();
}

std::optional<QString> legalitySealArtName(LegalityTone tone)
{
  switch (tone) {
  case LegalityTone::legal:
    return QStringLiteral("seal-legal");
  case LegalityTone::warning:
    return QStringLiteral("seal-warning");
  case LegalityTone::illegal:
    return QStringLiteral("seal-illegal");
  case LegalityTone::unavailable:
    break;
  }
  return std::nullopt;
}

LegalitySeal::LegalitySeal(LegalityTone tone, double size, QWidget* parent)
    : QWidget(parent), tone_(tone), size_(size)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

void LegalitySeal::setTone(LegalityTone tone)
{
  if (tone == tone_)
    return;
  tone_ = tone;
  update();
}

QSize LegalitySeal::sizeHint() const
{
  return squareHint(size_);
}

void LegalitySeal::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), tone_, size_);
}

void LegalitySeal::resizeEvent(QResizeEvent*)
{
  // The drawn seal's soft shadow is the costly part of its paint: it is drawn on the pool while the window is
  // laid out, and the paint blits it.
  if (legalitySealArt(tone_).isNull())
    ChromeCache::prepareFor(*this, drawnSealBounds(QRectF(rect()), size_), ChromeCache::painterHints(false),
                            drawnSealKey(tone_, size_), [tone = tone_, size = size_](QPainter& p, const QRectF& r) {
                              paintDrawnSeal(p, r, tone, size);
                            });
}

void LegalitySeal::paint(QPainter& painter, const QRectF& rect, LegalityTone tone, double size)
{
  const QRectF frame = ChromePaint::centredSquare(rect, size);
  if (const QImage art = legalitySealArt(tone); !art.isNull()) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = fitted(art, frame);
    artShadow(painter, target, size, 0.40, 0.07 * size, 0.03 * size);
    ArtImage::paint(painter, target, art);
    painter.restore();
    return;
  }
  ChromeCache::draw(painter, drawnSealBounds(rect, size), drawnSealKey(tone, size),
                    [tone, size](QPainter& p, const QRectF& r) { paintDrawnSeal(p, r, tone, size); });
}

// MARK: GymBadge

const std::array<QColor, 8>& gymBadgePalette()
{
  static const std::array<QColor, 8> colors = {
      QColor::fromRgbF(0.85f, 0.66f, 0.24f), QColor::fromRgbF(0.43f, 0.72f, 0.42f),
      QColor::fromRgbF(0.86f, 0.52f, 0.24f), QColor::fromRgbF(0.82f, 0.34f, 0.32f),
      QColor::fromRgbF(0.60f, 0.42f, 0.78f), QColor::fromRgbF(0.55f, 0.57f, 0.62f),
      QColor::fromRgbF(0.36f, 0.72f, 0.78f), QColor::fromRgbF(0.38f, 0.56f, 0.85f),
  };
  return colors;
}

int gymBadgePaletteIndex(long long index)
{
  const long long r = index % 8;
  return static_cast<int>(r < 0 ? r + 8 : r);
}

GymBadge::GymBadge(long long index, bool earned, double size, QWidget* parent)
    : QWidget(parent), index_(index), earned_(earned), size_(size)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

QSize GymBadge::sizeHint() const
{
  return squareHint(size_);
}

void GymBadge::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), index_, earned_, size_);
}

namespace {

QColor gymBadgeColor(long long index)
{
  return gymBadgePalette()[static_cast<std::size_t>(gymBadgePaletteIndex(index))];
}

// The shadow reaches its blur and offset beyond the gem.
QRectF gymBadgeBounds(const QRectF& frame)
{
  return frame.adjusted(-4, -4, 4, 5);
}

ChromeCache::Key gymBadgeKey(const QColor& c, double size, bool earned)
{
  return ChromeCache::Key("gymBadge").add(c).add(size).add(earned);
}

void paintGymBadge(QPainter& p, const QRectF& frame, const QColor& c, double size, bool earned)
{
  using namespace ChromePaint;
  const QPainterPath diamond = gemDiamondPath(frame);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(p.opacity() * (earned ? 1.0 : 0.5));
  if (earned) {
    softShadow(p, diamond, withOpacity(c, 0.40), 2, QPointF(0, 1));
    QRadialGradient fill(frame.left() + 0.35 * size, frame.top() + 0.3 * size, 0.7 * size);
    fill.setColorAt(0.0, mix(c, Qt::white, 0.30));
    fill.setColorAt(0.5, c);
    fill.setColorAt(1.0, mix(c, Qt::black, 0.25));
    p.setBrush(fill);
  } else {
    p.setBrush(withOpacity(Qt::white, 0.06));
  }
  p.setPen(Qt::NoPen);
  p.drawPath(diamond);
  p.setOpacity(p.opacity() * (earned ? 1.0 : 0.4));
  QPen rim(QBrush(bronzeRim()), 1);
  rim.setJoinStyle(Qt::MiterJoin);
  p.setPen(rim);
  p.setBrush(Qt::NoBrush);
  p.drawPath(diamond);
  p.restore();
}

} // namespace

void GymBadge::paint(QPainter& painter, const QRectF& rect, long long index, bool earned, double size)
{
  const QColor c = gymBadgeColor(index);
  const QRectF frame = ChromePaint::centredSquare(rect, size);
  ChromeCache::draw(painter, gymBadgeBounds(frame), gymBadgeKey(c, size, earned),
                    [&](QPainter& p, const QRectF&) { paintGymBadge(p, frame, c, size, earned); });
}

void GymBadge::prepare(const QWidget& widget, const QRectF& rect, long long index, bool earned, double size,
                       QPainter::RenderHints hints)
{
  const QColor c = gymBadgeColor(index);
  const QRectF frame = ChromePaint::centredSquare(rect, size);
  ChromeCache::prepareFor(
      widget, gymBadgeBounds(frame), hints, gymBadgeKey(c, size, earned),
      [frame, c, size, earned](QPainter& p, const QRectF&) { paintGymBadge(p, frame, c, size, earned); });
}

void GymBadge::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  prepare(*this, QRectF(rect()), index_, earned_, size_, ChromeCache::painterHints(false));
}

// MARK: GymBadgeArt

GymBadgeArt::GymBadgeArt(quarn::GameVariant variant, long long index, bool earned, double size,
                         QWidget* parent)
    : QWidget(parent), variant_(variant), index_(index), earned_(earned), size_(size)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

std::optional<QString> GymBadgeArt::resource(quarn::GameVariant variant, long long index)
{
  if (index < 0 || index > 7)
    return std::nullopt;
  static const std::array<const char*, 8> hoenn = {"stonebadge", "knucklebadge", "dynamobadge",
                                                   "heatbadge",  "balancebadge", "featherbadge",
                                                   "mindbadge",  "rainbadge"};
  static const std::array<const char*, 8> kanto = {"boulderbadge", "cascadebadge", "thunderbadge",
                                                   "rainbowbadge", "soulbadge",    "marshbadge",
                                                   "volcanobadge", "earthbadge"};
  const char* word = "sapphire";
  const auto* names = &hoenn;
  switch (variant) {
  case quarn::GameVariant::rubySapphire:
    break;
  case quarn::GameVariant::emerald:
    word = "emerald";
    break;
  case quarn::GameVariant::fireRedLeafGreen:
    word = "firered";
    names = &kanto;
    break;
  }
  return QStringLiteral("%1_%2_%3")
      .arg(QLatin1String(word), QLatin1String((*names)[static_cast<std::size_t>(index)]))
      .arg(index + 1);
}

QSize GymBadgeArt::sizeHint() const
{
  return squareHint(size_);
}

void GymBadgeArt::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), variant_, index_, earned_, size_);
}

void GymBadgeArt::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  const auto name = resource(variant_, index_);
  if (!name || Art::image(*name, badgesFolder).isNull())
    GymBadge::prepare(*this, QRectF(rect()), index_, earned_, size_, ChromeCache::painterHints(false));
}

void GymBadgeArt::paint(QPainter& painter, const QRectF& rect, quarn::GameVariant variant, long long index,
                        bool earned, double size)
{
  const auto name = resource(variant, index);
  const QImage art = name ? Art::image(*name, badgesFolder) : QImage();
  if (art.isNull()) {
    GymBadge::paint(painter, rect, index, earned, size);
    return;
  }
  const QRectF target = fitted(art, ChromePaint::centredSquare(rect, size));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (earned) {
    artShadow(painter, target, size, 0.40, 0.06 * size, 0.03 * size);
    painter.drawImage(target, art);
  } else {
    painter.setOpacity(painter.opacity() * 0.28);
    painter.drawImage(target, greyed(*name, art));
  }
  painter.restore();
}

// MARK: GameEmblem

GameEmblem::GameEmblem(quarn::GameVariant variant, double size, QWidget* parent)
    : QWidget(parent), variant_(variant), size_(size)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

QString GameEmblem::artName(quarn::GameVariant variant)
{
  switch (variant) {
  case quarn::GameVariant::rubySapphire:
    break;
  case quarn::GameVariant::emerald:
    return QStringLiteral("game_emerald");
  case quarn::GameVariant::fireRedLeafGreen:
    return QStringLiteral("game_firered");
  }
  return QStringLiteral("game_sapphire");
}

QSize GameEmblem::sizeHint() const
{
  return squareHint(size_);
}

void GameEmblem::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), variant_, size_);
}

namespace {

// The orb an emblem without artwork shows.
quarn::MoveType emblemOrbType(quarn::GameVariant variant)
{
  switch (variant) {
  case quarn::GameVariant::rubySapphire:
    break;
  case quarn::GameVariant::emerald:
    return quarn::MoveType::grass;
  case quarn::GameVariant::fireRedLeafGreen:
    return quarn::MoveType::fire;
  }
  return quarn::MoveType::water;
}

} // namespace

void GameEmblem::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (Art::image(artName(variant_), gamesFolder).isNull())
    ElementalOrb::prepare(*this, QRectF(rect()), emblemOrbType(variant_), size_, false,
                          ChromeCache::painterHints(false));
}

void GameEmblem::paint(QPainter& painter, const QRectF& rect, quarn::GameVariant variant, double size)
{
  const QString name = artName(variant);
  const QImage art = Art::image(name, gamesFolder);
  if (art.isNull()) {
    ElementalOrb::paint(painter, rect, emblemOrbType(variant), size, std::nullopt, false);
    return;
  }
  const QRectF target = fitted(art, ChromePaint::centredSquare(rect, size));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  artShadow(painter, target, size, 0.40, 0.07 * size, 0.03 * size);
  ArtImage::paint(painter, target, name, gamesFolder);
  painter.restore();
}

// MARK: Crest

Crest::Crest(double size, QWidget* parent) : QWidget(parent), size_(size)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

QSize Crest::sizeHint() const
{
  return squareHint(size_);
}

void Crest::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), size_);
}

void Crest::paint(QPainter& painter, const QRectF& rect, double size)
{
  using namespace ChromePaint;
  const QRectF frame = centredSquare(rect, size);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // Outer ring.
  QPainterPath ring;
  ring.addEllipse(frame);
  softShadow(painter, ring, withOpacity(Qt::black, 0.40), 0.04 * size, QPointF(0, 0.02 * size));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Palette::ringMetal());
  painter.drawPath(ring);
  strokeCircleInside(painter, frame, bronzeRim(), 0.05 * size);
  strokeCircleInside(painter, frame, withOpacity(Qt::black, 0.40), std::max(0.015 * size, 0.5));

  // Dial.
  const QRectF dial = centredSquare(rect, 0.74 * size);
  QRadialGradient dialFill(dial.left() + 0.4 * dial.width(), dial.top() + 0.35 * dial.height(), 0.42 * size);
  dialFill.setColorAt(0.0, Palette::surfaceRaised());
  dialFill.setColorAt(1.0, Palette::surfaceInk());
  painter.setPen(Qt::NoPen);
  painter.setBrush(dialFill);
  painter.drawEllipse(dial);
  strokeCircleInside(painter, dial, withOpacity(Palette::bronzeShadow(), 0.85), std::max(0.02 * size, 0.5));

  // Star.
  const QPainterPath star = compassStarPath(centredSquare(rect, 0.6 * size));
  softShadow(painter, star, withOpacity(Qt::black, 0.45), 0.5, QPointF(0, 0.5));
  QLinearGradient starFill(0, 0, 0, 1);
  starFill.setCoordinateMode(QGradient::ObjectBoundingMode);
  starFill.setColorAt(0.0, Palette::goldBright());
  starFill.setColorAt(0.5, Palette::gold());
  starFill.setColorAt(1.0, Palette::goldDeep());
  painter.setBrush(starFill);
  painter.setPen(QPen(withOpacity(Palette::goldDeep(), 0.60), 0.5));
  painter.drawPath(star);

  // Boss.
  const QRectF boss = centredSquare(rect, 0.14 * size);
  QRadialGradient bossFill(boss.left() + 0.35 * boss.width(), boss.top() + 0.3 * boss.height(), 0.08 * size);
  bossFill.setColorAt(0.0, withOpacity(Qt::white, 0.90));
  bossFill.setColorAt(0.5, Palette::goldBright());
  bossFill.setColorAt(1.0, Palette::goldDeep());
  painter.setPen(Qt::NoPen);
  painter.setBrush(bossFill);
  painter.drawEllipse(boss);
  painter.restore();
}

} // namespace ostrel
