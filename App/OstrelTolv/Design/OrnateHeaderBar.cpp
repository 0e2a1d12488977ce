#include "OstrelTolv/Design/OrnateHeaderBar.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QRegion>
#include <QResizeEvent>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PoolImage.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {

namespace {

const QString headerArtFolder = QStringLiteral("Art");
const QString plaqueArt = QStringLiteral("plaque-title");
const QString workbenchArt = QStringLiteral("workbench");

// MARK: Drawn plaque

constexpr double crestSize = 40;
constexpr double crestSpacing = 14;
constexpr double padLeading = 22;
constexpr double padTrailing = 36;
constexpr double padVertical = 14;
constexpr double notchDepth = 18;
constexpr double gemSize = 14;
constexpr double gemOverhang = 7;

QFont titleFont()
{
  return ChromePaint::font(29, QFont::DemiBold);
}

QFont subtitleFont()
{
  return ChromePaint::font(11, QFont::DemiBold, 1.2);
}

// The banner's own size (without the gems that overhang its points).
QSizeF bannerSize()
{
  const QFontMetricsF title(titleFont());
  const QFontMetricsF sub(subtitleFont());
  const double textWidth = std::max(LaidOutText::horizontalAdvance(titleFont(), TitlePlaque::title()),
                                    LaidOutText::horizontalAdvance(subtitleFont(), TitlePlaque::subtitle()));
  const double textHeight = title.height() + sub.height();
  return {padLeading + crestSize + crestSpacing + textWidth + padTrailing,
          std::max(crestSize, textHeight) + 2 * padVertical};
}

void paintGemBoss(QPainter& painter, const QPointF& centre)
{
  const QRectF frame(centre.x() - gemSize / 2, centre.y() - gemSize / 2, gemSize, gemSize);
  const QPainterPath diamond = gemDiamondPath(frame);
  ChromePaint::softShadow(painter, diamond, withOpacity(Qt::black, 0.40), 1, QPointF(0, 1));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Palette::ringMetal());
  painter.drawPath(diamond);
  painter.setPen(QPen(withOpacity(Palette::goldBright(), 0.60), 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(diamond);
}

void paintProceduralPlaque(QPainter& painter, const QRectF& banner)
{
  using namespace ChromePaint;
  const QPainterPath shape = bannerPath(banner, notchDepth);
  softShadow(painter, shape, withOpacity(Qt::black, 0.50), 9, QPointF(0, 3));
  QLinearGradient fill(banner.topLeft(), banner.bottomLeft());
  fill.setColorAt(0.0, Palette::surfaceRaised());
  fill.setColorAt(1.0, mix(Palette::surface(), Qt::black, 0.15));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawPath(shape);
  QLinearGradient rim(banner.topLeft(), banner.bottomRight());
  rim.setColorAt(0.0, Palette::bronzeHighlight());
  rim.setColorAt(0.5, Palette::bronze());
  rim.setColorAt(1.0, Palette::bronzeShadow());
  QPen rimPen(QBrush(rim), 2);
  rimPen.setJoinStyle(Qt::MiterJoin);
  rimPen.setMiterLimit(10);
  painter.setPen(rimPen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  QPen innerPen(withOpacity(Palette::bronzeMuted(), 0.55), 1);
  innerPen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(innerPen);
  painter.drawPath(bannerPath(banner, notchDepth, 4));

  // Crest and the two lines of text.
  const QFontMetricsF titleMetrics(titleFont());
  const QFontMetricsF subMetrics(subtitleFont());
  const double contentHeight = banner.height() - 2 * padVertical;
  const QRectF crest(banner.left() + padLeading, banner.top() + padVertical + (contentHeight - crestSize) / 2,
                     crestSize, crestSize);
  Crest::paint(painter, crest, crestSize);

  const double textLeft = crest.right() + crestSpacing;
  const double textWidth = banner.right() - padTrailing - textLeft;
  const double textHeight = titleMetrics.height() + subMetrics.height();
  const double textTop = banner.top() + padVertical + (contentHeight - textHeight) / 2;
  const double titleX = textLeft + (textWidth - titleMetrics.horizontalAdvance(TitlePlaque::title())) / 2;
  QPainterPath titlePath;
  titlePath.addText(titleX, textTop + titleMetrics.ascent(), titleFont(), TitlePlaque::title());
  painter.fillPath(titlePath.translated(0, 1), withOpacity(Qt::black, 0.50));
  QLinearGradient gold = Palette::goldText();
  gold.setCoordinateMode(QGradient::LogicalMode);
  gold.setStart(0, titlePath.boundingRect().top());
  gold.setFinalStop(0, titlePath.boundingRect().bottom());
  painter.fillPath(titlePath, gold);
  painter.setFont(subtitleFont());
  painter.setPen(Palette::textSecondary());
  LaidOutText::draw(painter,
                    QRectF(textLeft, textTop + titleMetrics.height(), textWidth, subMetrics.height()),
                    Qt::AlignHCenter | Qt::AlignVCenter, TitlePlaque::subtitle());

  paintGemBoss(painter, QPointF(banner.left(), banner.center().y()));
  paintGemBoss(painter, QPointF(banner.right(), banner.center().y()));
}

// MARK: Header tiles

struct TileSpec {
  const char* art;
  SymbolName fallback;
  const char* help;
  bool HeaderBarConfig::*shows;
  std::function<void()> HeaderBarConfig::*action;
};

// Left to right; a null flag means always shown.
const TileSpec tileSpecs[] = {
    {"act-guides", "book.closed.fill"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Mechanics Guides"),
     &HeaderBarConfig::showsGuides, &HeaderBarConfig::guidesAction},
    {"act-movedex", "bolt"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Move Dex"),
     &HeaderBarConfig::showsMoveDex, &HeaderBarConfig::moveDexAction},
    {"act-locationdex", "map"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Location Dex"),
     &HeaderBarConfig::showsLocationDex, &HeaderBarConfig::locationDexAction},
    {"act-trainers", "person.2"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Trainers"),
     &HeaderBarConfig::showsTrainers, &HeaderBarConfig::trainersAction},
    {"act-events", "ticket"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Special Events"),
     &HeaderBarConfig::showsEvents, &HeaderBarConfig::eventsAction},
    {"act-compare", "rectangle.split.2x1"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Compare Versions"),
     &HeaderBarConfig::showsCompare, &HeaderBarConfig::compareAction},
    {"act-evtrain", "chart.bar"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "EV Training Spots"),
     &HeaderBarConfig::showsEVTraining, &HeaderBarConfig::evTrainingAction},
    {"act-add", "plus"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Add Pokémon"), &HeaderBarConfig::showsAdd,
     &HeaderBarConfig::addAction},
    {"act-share", "square.and.arrow.up"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Export Save"),
     &HeaderBarConfig::showsSaveActions, &HeaderBarConfig::exportAction},
    {"act-settings", "gearshape.fill"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "Settings"), nullptr,
     &HeaderBarConfig::settingsAction},
    {"act-info", "info.circle"_sym, QT_TRANSLATE_NOOP("OrnateHeaderBar", "What's New"), nullptr,
     &HeaderBarConfig::infoAction},
};

bool tileShows(const TileSpec& spec, const HeaderBarConfig& config)
{
  if (!spec.shows)
    return true;
  // The add tile belongs to the save group.
  if (spec.shows == &HeaderBarConfig::showsAdd)
    return config.showsSaveActions && config.showsAdd;
  return config.*(spec.shows);
}

constexpr int headerHeight = 80;
constexpr int headerPadding = 20;
constexpr int tileSide = 44;
constexpr int tileSpacing = 10;
constexpr int tileTrailing = 4;
constexpr double plaqueHeight = 64;
// How far the plaque's shadow reaches beyond its rectangle.
constexpr double plaqueBleed = 16;
// The painter's hints the plaque is drawn and kept under.
constexpr QPainter::RenderHints plaqueHints =
    QPainter::TextAntialiasing | QPainter::Antialiasing | QPainter::SmoothPixmapTransform;

} // namespace

QPainterPath bannerPath(const QRectF& rect, double notch, double inset)
{
  const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
  const double m = r.center().y();
  QPainterPath path;
  path.moveTo(r.left(), m);
  path.lineTo(r.left() + notch, r.top());
  path.lineTo(r.right() - notch, r.top());
  path.lineTo(r.right(), m);
  path.lineTo(r.right() - notch, r.bottom());
  path.lineTo(r.left() + notch, r.bottom());
  path.closeSubpath();
  return path;
}

// MARK: TitlePlaque

TitlePlaque::TitlePlaque(double height, QWidget* parent) : QWidget(parent), height_(height)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

QString TitlePlaque::title()
{
  return QStringLiteral("Ostrel Tolv");
}

QString TitlePlaque::subtitle()
{
  return tr("Generation I\u2013V Pok\u00e9mon Save Editor");
}

QImage TitlePlaque::art()
{
  return Art::image(plaqueArt, headerArtFolder);
}

QSizeF TitlePlaque::plaqueSize(double height)
{
  return plaqueSize(height, art());
}

QSizeF TitlePlaque::plaqueSize(double height, const QImage& art)
{
  if (!art.isNull() && art.height() > 0)
    return {height * art.width() / art.height(), height};
  const QSizeF banner = bannerSize();
  return {banner.width() + 2 * gemOverhang, banner.height()};
}

QSize TitlePlaque::sizeHint() const
{
  const QSizeF s = plaqueSize(height_);
  return {static_cast<int>(std::ceil(s.width())), static_cast<int>(std::ceil(s.height()))};
}

void TitlePlaque::paint(QPainter& painter, const QRectF& rect, double height)
{
  paint(painter, rect, height, art());
}

void TitlePlaque::paint(QPainter& painter, const QRectF& rect, double height, const QImage& art)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QSizeF s = plaqueSize(height, art);
  const QRectF box(rect.center().x() - s.width() / 2, rect.center().y() - s.height() / 2, s.width(),
                   s.height());
  if (!art.isNull()) {
    QPainterPath under;
    under.addRoundedRect(box.adjusted(4, 4, -4, -4), 8, 8);
    ChromePaint::softShadow(painter, under, withOpacity(Qt::black, 0.42), 5, QPointF());
    painter.drawImage(box, art);
  } else {
    paintProceduralPlaque(painter, box.adjusted(gemOverhang, 0, -gemOverhang, 0));
  }
  painter.restore();
}

void TitlePlaque::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, QRectF(rect()), height_);
}

// MARK: OrnateHeaderBar

OrnateHeaderBar::OrnateHeaderBar(HeaderBarConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config))
{
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedHeight(headerHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(headerPadding, 0, headerPadding + tileTrailing, 0);
  row->setSpacing(tileSpacing);
  row->addStretch(1);
  for (const TileSpec& spec : tileSpecs) {
    const QString art = QString::fromLatin1(spec.art);
    const QString help = tr(spec.help);
    auto* button = ChromeButton::artTile(art, spec.fallback, tileSide, this);
    button->setObjectName(QStringLiteral("header.") + art);
    button->setToolTip(help);
    button->setAccessibleName(help);
    const auto action = spec.action;
    connect(button, &QAbstractButton::clicked, this, [this, action] {
      if (const auto& run = config_.*action)
        run();
    });
    row->addWidget(button, 0, Qt::AlignVCenter);
    tiles_.push_back({art, button});
  }
  applyVisibility();
}

void OrnateHeaderBar::setConfiguration(HeaderBarConfig config)
{
  config_ = std::move(config);
  applyVisibility();
}

void OrnateHeaderBar::applyVisibility()
{
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    tiles_[i].button->setVisible(tileShows(tileSpecs[i], config_));
  update();
}

ChromeButton* OrnateHeaderBar::tile(const QString& artName) const
{
  for (const Tile& t : tiles_)
    if (t.art == artName)
      return t.button;
  return nullptr;
}

OrnateHeaderBar::Plaque OrnateHeaderBar::placePlaque() const
{
  Plaque plaque;
  plaque.art = TitlePlaque::art();
  const QRectF area = QRectF(rect()).adjusted(headerPadding, 0, -headerPadding, 0);
  const double plaqueWidth = TitlePlaque::plaqueSize(plaqueHeight, plaque.art).width();
  double left = area.center().x() - plaqueWidth / 2;
  // Centred over the whole width, unless that would put it under the tiles: then it moves left of them.
  for (const Tile& t : tiles_)
    if (!t.button->isHidden()) {
      left = std::min(left, t.button->geometry().left() - tileSpacing - plaqueWidth);
      break;
    }
  left = std::max(left, area.left());
  plaque.rect = QRectF(left, 0, plaqueWidth, height());
  // The shadow reaches beyond the plaque's rectangle.
  plaque.bounds = plaque.rect.adjusted(-plaqueBleed, 0, plaqueBleed, 0) & QRectF(rect());
  plaque.key.add(plaque.rect.left() - plaque.bounds.left())
      .add(plaque.rect.width())
      .add(!plaque.art.isNull());
  return plaque;
}

namespace {

// Draws the plaque centred in `inside` with `art`: it holds only values, so a thread of the pool may run it.
std::function<void(QPainter&, const QRectF&)> plaquePainter(const QRectF& inside, const QImage& art)
{
  return [inside, art](QPainter& painter, const QRectF&) {
    TitlePlaque::paint(painter, inside, plaqueHeight, art);
  };
}

} // namespace

void OrnateHeaderBar::paintEvent(QPaintEvent*)
{
  // The plaque is painted, not a child: it is decoration and never reaches accessibility.
  QPainter p(this);
  p.setRenderHints(p.renderHints(), false);
  p.setRenderHints(plaqueHints);
  const Plaque plaque = placePlaque();
  ChromeCache::draw(p, plaque.bounds, plaque.key, plaquePainter(plaque.rect, plaque.art));
}

void OrnateHeaderBar::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  preparePlaque();
}

void OrnateHeaderBar::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  preparePlaque();
}

void OrnateHeaderBar::preparePlaque()
{
  // The plaque is drawn on the pool while the rest of the window is built and laid out, and the paint takes
  // it from there.
  if (size().isEmpty())
    return;
  const Plaque plaque = placePlaque();
  ChromeCache::prepareFor(*this, plaque.bounds, plaqueHints, plaque.key,
                          plaquePainter(plaque.rect, plaque.art));
}

// MARK: SuedeBackground

std::vector<QLineF> quiltLines(double width, double height)
{
  std::vector<QLineF> lines;
  if (!(width >= 0) || !(height >= 0))
    return lines;
  for (double x = -height; x < width; x += quiltStep) {
    lines.emplace_back(x, 0, x + height, height);
    lines.emplace_back(x, height, x + height, 0);
  }
  return lines;
}

// The crosshatch repeats every `quiltStep` pixels across and down: the falling lines meet the top edge at
// multiples of the step, the rising ones at those less the height.
std::optional<QImage> quiltTile(const QPainter& painter, const QRectF& rect, const QPen& pen)
{
  const QTransform device = painter.deviceTransform();
  const auto whole = [](double v) { return v == std::round(v); };
  if (device.type() > QTransform::TxTranslate || !whole(device.dx()) || !whole(device.dy()) ||
      !whole(rect.height()))
    return std::nullopt;
  constexpr int step = quiltStep;
  QImage tile(step, step, QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  QPainter p(&tile);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setPen(pen);
  const int rising = ((-static_cast<int>(rect.height())) % step + step) % step;
  std::vector<QLineF> lines;
  // Lines long enough to cross the tile with their ends well outside it.
  for (int c = -2 * step; c <= 2 * step; c += step) {
    lines.emplace_back(rising + c - step, -step, rising + c + 2 * step, 2 * step);
    lines.emplace_back(c + step, -step, c - 2 * step, 2 * step);
  }
  p.drawLines(lines.data(), static_cast<int>(lines.size()));
  p.end();
  return tile;
}

SuedeBackground::SuedeBackground(QWidget* parent) : QWidget(parent)
{
  connect(&AccessibilityPrefs::shared(), &AccessibilityPrefs::changed, this, qOverload<>(&QWidget::update));
}

namespace {

// A radial fade centred at `centre`: `inner` up to `startRadius`, `outer` from `endRadius` on.
QRadialGradient radialFade(const QPointF& centre, double startRadius, double endRadius, const QColor& inner,
                           const QColor& outer)
{
  QRadialGradient g(centre, endRadius);
  g.setColorAt(0.0, inner);
  g.setColorAt(std::clamp(startRadius / endRadius, 0.0, 1.0), inner);
  g.setColorAt(1.0, outer);
  return g;
}

// The pixel format `painter` draws in: the image's, a raster pixmap's (opaque or with alpha), else the
// premultiplied one.
QImage::Format targetFormat(QPainter& painter)
{
  const QPaintDevice* target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
  if (target && target->devType() == QInternal::Image)
    return static_cast<const QImage*>(target)->format();
  if (target && target->devType() == QInternal::Pixmap &&
      !static_cast<const QPixmap*>(target)->hasAlphaChannel())
    return QImage::Format_RGB32;
  return QImage::Format_ARGB32_Premultiplied;
}

} // namespace

namespace {

// The drawn backdrop, without the artwork: what the kept image holds. It reads only constants, so a pool
// thread may draw it.
void paintDrawn(QPainter& painter, const QRectF& rect, bool reduceTransparency)
{
  painter.save();
  QLinearGradient ink(rect.topLeft(), rect.bottomLeft());
  ink.setColorAt(0.0, Palette::inkTop());
  ink.setColorAt(1.0, Palette::inkBottom());
  painter.fillRect(rect, ink);
  if (!reduceTransparency) {
    const QPointF glowCentre(rect.left() + 0.5 * rect.width(), rect.top() - 0.05 * rect.height());
    painter.fillRect(rect,
                     radialFade(glowCentre, 30, 760, withOpacity(Palette::bronze(), 0.07), Qt::transparent));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    const QPen pen(withOpacity(Palette::bronzeMuted(), 0.05), 1);
    painter.translate(rect.topLeft());
    if (const std::optional<QImage> tile = quiltTile(painter, rect, pen)) {
      painter.fillRect(QRectF(QPointF(), rect.size()), QBrush(*tile));
    } else {
      painter.setPen(pen);
      const std::vector<QLineF> lines = quiltLines(rect.width(), rect.height());
      painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
    painter.translate(-rect.topLeft());
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect,
                     radialFade(rect.center(), 260, 1050, Qt::transparent, withOpacity(Qt::black, 0.42)));
  }
  painter.restore();
}

} // namespace

void SuedeBackground::paint(QPainter& painter, const QRectF& rect, bool reduceTransparency)
{
  if (Art::image(workbenchArt, headerArtFolder).isNull()) {
    paintDrawn(painter, rect, reduceTransparency);
    return;
  }
  painter.save();
  ArtImage::paint(painter, rect, workbenchArt, headerArtFolder);
  if (!reduceTransparency)
    painter.fillRect(rect,
                     radialFade(rect.center(), 360, 1150, Qt::transparent, withOpacity(Qt::black, 0.12)));
  painter.restore();
}

namespace {

// The pixel format the window system's backing store last had: the likely format of the next paint.
QImage::Format lastTargetFormat = QImage::Format_ARGB32_Premultiplied;

} // namespace

// Elsewhere the raster engine hands the slices of a large fill to Qt's global pool and waits for them; the
// crosshatch alone makes thousands of such hand-offs. Drawn as a painting task, on a thread of that pool,
// every fill runs in place.
struct SuedeBackground::Job : PoolImage {
  Job(const ImageKey& k, std::shared_ptr<ImageMemory> m) : key(k), memory(std::move(m)) {}
  ImageKey key;
  std::shared_ptr<ImageMemory> memory;
};

QImage SuedeBackground::drawnImage(const ImageKey& key)
{
  std::shared_ptr<ImageMemory> memory;
  return drawnImage(key, memory);
}

QImage SuedeBackground::drawnImage(const ImageKey& key, std::shared_ptr<ImageMemory>& memory)
{
  QImage image = ImageMemory::image(
      memory, (QSizeF(key.size) * key.ratio).toSize() + QSize(key.offset.x(), key.offset.y()), key.format);
  image.setDevicePixelRatio(key.ratio);
  // The ink is opaque: black goes only where it does not cover whole pixels (the offset's rows and columns,
  // the fraction of a pixel at the far edges), each band filling its own rows.
  const QRect covered =
      QRect(key.offset, QSize(static_cast<int>(std::floor(key.size.width() * key.ratio)),
                              static_cast<int>(std::floor(key.size.height() * key.ratio)))) &
      image.rect();
  const bool wholeBytes = image.depth() % 8 == 0;
  if (!wholeBytes)
    image.fill(Qt::black);
  // Drawn in horizontal bands at once: each band's painter works on its own image over the same pixels,
  // clipped to its rows, so every pixel is drawn by one painter with the coordinates a single painter would
  // use. Only at a scale of 1: scaled, a clip changes the edges of the anti-aliased crosshatch.
  const int bands = key.ratio == 1.0 ? std::clamp(image.height() / 128, 1, 4) : 1;
  const int rowsPerBand = (image.height() + bands - 1) / bands;
  uchar* const bits = image.bits();
  const auto drawBand = [&image, &key, bits, bands, rowsPerBand, covered, wholeBytes](int band) {
    const QRect rows = QRect(0, band * rowsPerBand, image.width(), rowsPerBand) & image.rect();
    const int pixelBytes = image.depth() / 8;
    for (const QRect& uncovered : wholeBytes ? QRegion(rows).subtracted(covered) : QRegion()) {
      QImage strip(bits + uncovered.y() * image.bytesPerLine() + uncovered.x() * pixelBytes,
                   uncovered.width(), uncovered.height(), image.bytesPerLine(), image.format());
      strip.fill(Qt::black);
    }
    QImage view(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
    view.setDevicePixelRatio(key.ratio);
    QPainter p(&view);
    if (bands > 1) {
      const int top = band * rowsPerBand;
      p.setClipRect(QRect(0, top, image.width(), rowsPerBand));
    }
    p.translate(QPointF(key.offset) / key.ratio);
    paintDrawn(p, QRectF(QPointF(), QSizeF(key.size)), key.reduceTransparency);
  };
  // The other bands are offered to the painting threads ahead of what waits there; this thread draws band 0
  // and then every band no thread has taken yet, so nothing waits on a queue. An offer taken too late does
  // nothing.
  struct Offers {
    explicit Offers(int count) : taken(static_cast<size_t>(count)) {}
    std::vector<std::atomic<bool>> taken;
    PoolSignal drawn;
  };
  const auto offers = std::make_shared<Offers>(bands);
  for (int band = 1; band < bands; ++band)
    PoolTask::startPaintingFirst([offers, drawBand, band] {
      if (offers->taken[band].exchange(true))
        return;
      drawBand(band);
      offers->drawn.release();
    });
  drawBand(0);
  int drawnElsewhere = 0;
  for (int band = 1; band < bands; ++band) {
    if (offers->taken[band].exchange(true))
      ++drawnElsewhere;
    else
      drawBand(band);
  }
  offers->drawn.acquire(drawnElsewhere);
  return image;
}

void SuedeBackground::prepare(const ImageKey& key)
{
  if ((cacheKey_ == key && !cache_.isNull()) || (pending_ && pending_->key == key))
    return;
  if (pending_) {
    pending_->done.acquire();
    pending_->image = QImage();
    memory_ = std::move(pending_->memory);
  }
  // The new image is drawn over the memory of the kept one, which then goes.
  cache_ = QImage();
  cacheKey_.reset();
  auto job = std::make_shared<Job>(key, std::move(memory_));
  pending_ = job;
  // The backdrop is the first thing a frame paints.
  PoolTask::startPaintingFirst([job] {
    job->image = drawnImage(job->key, job->memory);
    job->done.release();
  });
}

void SuedeBackground::prepareFor(const QSize& size, const QPoint& originInWindow)
{
  if (!Art::image(workbenchArt, headerArtFolder).isNull() || size.isEmpty())
    return;
  const double ratio = devicePixelRatioF();
  prepare({size, ratio, (QPointF(originInWindow) * ratio).toPoint(), lastTargetFormat,
           AccessibilityPrefs::shared().reduceTransparency()});
}

void SuedeBackground::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  // The size is known before the paint: the image is started now.
  prepareFor(size(), mapTo(window(), QPoint()));
}

void SuedeBackground::paintEvent(QPaintEvent* event)
{
  QPainter p(this);
  const bool reduceTransparency = AccessibilityPrefs::shared().reduceTransparency();
  const double ratio = devicePixelRatioF();
  const QTransform device = p.deviceTransform();
  // The artwork may leave what is under it showing, and a blit equals drawing only under the plain scale
  // and whole-pixel translation of a widget: otherwise drawn each time.
  if (!Art::image(workbenchArt, headerArtFolder).isNull() || device.type() > QTransform::TxScale ||
      device.m11() != ratio || device.m22() != ratio || device.dx() != std::round(device.dx()) ||
      device.dy() != std::round(device.dy())) {
    cache_ = QImage();
    cacheKey_.reset();
    paint(p, QRectF(rect()), reduceTransparency);
    return;
  }
  // The backdrop starts with an opaque fill, so an image drawn in the target's format at the same device
  // position blits the pixels drawing gives.
  const ImageKey key{size(), ratio, QPoint(static_cast<int>(device.dx()), static_cast<int>(device.dy())),
                     targetFormat(p), reduceTransparency};
  lastTargetFormat = key.format;
  if (cacheKey_ != key || cache_.isNull()) {
    prepare(key);
    pending_->done.acquire();
    cache_ = std::move(pending_->image);
    cacheKey_ = key;
    memory_ = std::move(pending_->memory);
    pending_.reset();
  }
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& damaged : event->region())
    p.drawImage(
        damaged, cache_,
        QRectF(QPointF(damaged.topLeft()) * ratio + QPointF(key.offset), QSizeF(damaged.size()) * ratio));
}

} // namespace ostrel
