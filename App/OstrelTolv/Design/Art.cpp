#include "OstrelTolv/Design/Art.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QHash>
#include <QPainter>
#include <QPen>

#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/PoolImage.h"
#include "OstrelTolv/Platform/AppResources.h"

namespace ostrel {

namespace Art {

namespace {

QHash<QString, QImage>& cache()
{
  static QHash<QString, QImage> images;
  return images;
}

// A picture being decoded on the pool.
QHash<QString, std::shared_ptr<PoolImage>>& decoding()
{
  static QHash<QString, std::shared_ptr<PoolImage>> jobs;
  return jobs;
}

QString keyOf(const QString& name, const QString& subdir)
{
  return subdir + QLatin1Char('/') + name;
}

} // namespace

QImage image(const QString& name, const QString& subdir)
{
  const QString key = keyOf(name, subdir);
  if (const auto it = cache().constFind(key); it != cache().constEnd())
    return *it;
  if (const std::shared_ptr<PoolImage> job = decoding().take(key)) {
    job->done.acquire();
    if (!job->image.isNull())
      cache().insert(key, job->image);
    return job->image;
  }
  const QString file = AppResources::path(key + QStringLiteral(".png"));
  if (file.isEmpty())
    return {};
  QImage loaded(file);
  if (loaded.isNull())
    return {};
  cache().insert(key, loaded);
  return loaded;
}

void decodeAhead(const QStringList& names, const QString& subdir)
{
  std::vector<PoolImage::FileJob> files;
  for (const QString& name : names) {
    const QString key = keyOf(name, subdir);
    if (cache().contains(key) || decoding().contains(key))
      continue;
    const QString file = AppResources::path(key + QStringLiteral(".png"));
    if (file.isEmpty())
      continue;
    auto job = std::make_shared<PoolImage>();
    decoding().insert(key, job);
    files.emplace_back(std::move(job), file);
  }
  PoolImage::decodeFiles(std::move(files));
}

} // namespace Art

ArtImage::ArtImage(QString name, QString subdir, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), subdir_(std::move(subdir))
{
  setAttribute(Qt::WA_TranslucentBackground);
}

bool ArtImage::paint(QPainter& painter, const QRectF& rect, const QString& name, const QString& subdir)
{
  return paint(painter, rect, Art::image(name, subdir));
}

bool ArtImage::paint(QPainter& painter, const QRectF& rect, const QImage& image)
{
  if (image.isNull())
    return false;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect, image);
  painter.restore();
  return true;
}

void ArtImage::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, rect(), name_, subdir_);
}

namespace NavGlyphStyle {
QColor highlight()
{
  return QColor::fromRgbF(220.6f / 255, 175.9f / 255, 112.0f / 255);
}
QColor mid()
{
  return QColor::fromRgbF(189.5f / 255, 141.6f / 255, 80.0f / 255);
}
QColor shadow()
{
  return QColor::fromRgbF(132.1f / 255, 97.5f / 255, 55.3f / 255);
}
} // namespace NavGlyphStyle

double navGlyphLineWidth(double size)
{
  return std::max(0.027 * size, 0.85);
}

namespace {

// Points and ellipses given as fractions of the glyph's rectangle.
struct Frame {
  QRectF r;
  QPointF at(double x, double y) const { return {r.left() + x * r.width(), r.top() + y * r.height()}; }
  QRectF box(double x, double y, double w, double h) const
  {
    return {r.left() + x * r.width(), r.top() + y * r.height(), w * r.width(), h * r.height()};
  }
};

void polyline(QPainterPath& path, const Frame& f, std::initializer_list<std::pair<double, double>> points)
{
  auto it = points.begin();
  path.moveTo(f.at(it->first, it->second));
  for (++it; it != points.end(); ++it)
    path.lineTo(f.at(it->first, it->second));
}

} // namespace

QPainterPath dozoduzBallGlyph(const QRectF& rect)
{
  const Frame f{rect};
  QPainterPath path;
  path.addEllipse(f.box(0.16, 0.16, 0.68, 0.68));
  polyline(path, f, {{0.18, 0.5}, {0.4, 0.5}});
  polyline(path, f, {{0.6, 0.5}, {0.82, 0.5}});
  path.addEllipse(f.box(0.4, 0.4, 0.2, 0.2));
  path.addEllipse(f.box(0.46, 0.46, 0.08, 0.08));
  polyline(path, f,
           {{0.32, 0.34}, {0.32, 0.24}, {0.42, 0.34}, {0.5, 0.24}, {0.58, 0.34}, {0.68, 0.24}, {0.68, 0.34}});
  path.addEllipse(f.box(0.26, 0.39, 0.07, 0.07));
  path.addEllipse(f.box(0.67, 0.39, 0.07, 0.07));
  return path;
}

QPainterPath itemTolvStoreGlyph(const QRectF& rect)
{
  const Frame f{rect};
  QPainterPath path;
  polyline(path, f, {{0.15, 0.3}, {0.85, 0.3}, {0.78, 0.44}, {0.22, 0.44}});
  path.closeSubpath();
  polyline(path, f, {{0.32, 0.3}, {0.28, 0.44}});
  polyline(path, f, {{0.5, 0.3}, {0.5, 0.44}});
  polyline(path, f, {{0.68, 0.3}, {0.72, 0.44}});
  path.addRoundedRect(f.box(0.23, 0.44, 0.54, 0.39), 0.045 * rect.width(), 0.045 * rect.height());
  path.addEllipse(f.box(0.38, 0.53, 0.24, 0.24));
  polyline(path, f, {{0.38, 0.65}, {0.62, 0.65}});
  path.addEllipse(f.box(0.475, 0.625, 0.05, 0.05));
  polyline(path, f, {{0.33, 0.83}, {0.67, 0.83}});
  return path;
}

QPainterPath recordsTrophyGlyph(const QRectF& rect)
{
  const Frame f{rect};
  QPainterPath path;
  polyline(path, f, {{0.28, 0.18}, {0.72, 0.18}, {0.67, 0.42}});
  path.cubicTo(f.at(0.64, 0.5), f.at(0.58, 0.58), f.at(0.5, 0.58));
  path.cubicTo(f.at(0.42, 0.58), f.at(0.36, 0.5), f.at(0.33, 0.42));
  path.closeSubpath();
  polyline(path, f, {{0.28, 0.25}, {0.14, 0.25}, {0.18, 0.42}, {0.33, 0.42}});
  polyline(path, f, {{0.72, 0.25}, {0.86, 0.25}, {0.82, 0.42}, {0.67, 0.42}});
  polyline(path, f, {{0.5, 0.58}, {0.5, 0.73}});
  polyline(path, f, {{0.37, 0.83}, {0.63, 0.83}});
  polyline(path, f, {{0.43, 0.73}, {0.57, 0.73}});
  return path;
}

namespace {

constexpr double tileRadius = 10.0;

QLinearGradient diagonal(std::initializer_list<QColor> colors)
{
  QLinearGradient g(0, 0, 1, 1);
  g.setCoordinateMode(QGradient::ObjectBoundingMode);
  const int count = static_cast<int>(colors.size());
  int i = 0;
  for (const QColor& c : colors)
    g.setColorAt(count == 1 ? 0.0 : static_cast<double>(i++) / (count - 1), c);
  return g;
}

QLinearGradient glyphGradient()
{
  return diagonal({NavGlyphStyle::highlight(), NavGlyphStyle::mid(), NavGlyphStyle::shadow()});
}

// The tile's ground: a rounded gradient surface with its border stroked inside.
void paintSurface(QPainter& painter, const QRectF& rect, const QBrush& stroke, double lineWidth)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 1, 1);
  fill.setCoordinateMode(QGradient::ObjectBoundingMode);
  fill.setColorAt(0.0, withOpacity(Palette::surfaceRaised(), 0.82));
  fill.setColorAt(0.42, withOpacity(Palette::surface(), 0.72));
  fill.setColorAt(1.0, withOpacity(Palette::surfaceInk(), 0.88));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(rect, tileRadius, tileRadius);
  const double half = lineWidth / 2;
  QPen pen(stroke, lineWidth);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), tileRadius - half, tileRadius - half);
  painter.restore();
}

QRectF centred(const QRectF& rect, double width, double height)
{
  return QRectF(rect.center().x() - width / 2, rect.center().y() - height / 2, width, height);
}

// Strokes a drawn glyph with the glyph gradient over a faint drop shadow.
void strokeGlyph(QPainter& painter, const QPainterPath& path, double size)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black, navGlyphLineWidth(size), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  pen.setMiterLimit(10);
  pen.setColor(QColor::fromRgbF(0, 0, 0, 0.3f));
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path.translated(0, 0.35));
  QLinearGradient gradient = glyphGradient();
  gradient.setCoordinateMode(QGradient::LogicalMode);
  const QRectF bounds = path.boundingRect();
  gradient.setStart(bounds.topLeft());
  gradient.setFinalStop(bounds.bottomRight());
  pen.setBrush(gradient);
  painter.setPen(pen);
  painter.drawPath(path);
  painter.restore();
}

// A symbol filled with the glyph gradient over a faint drop shadow.
void fillSymbolGlyph(QPainter& painter, const QRectF& rect, SymbolName symbol)
{
  SymbolIcon::paint(painter, rect.translated(0, 0.35), symbol, QColor::fromRgbF(0, 0, 0, 0.3f));
  SymbolIcon::paint(painter, rect, symbol, glyphGradient());
}

bool isDrawnNavigationTile(const QString& name)
{
  return name == QLatin1String("nav-workbench") || name == QLatin1String("nav-dozoduz") ||
         name == QLatin1String("nav-walkthrough") || name == QLatin1String("nav-itemtolv") ||
         name == QLatin1String("nav-records");
}

// `glyphArt`: the walkthrough tile's glyph artwork, read by the caller, so a painting task can draw the tile.
void paintDrawnNavigationTile(QPainter& painter, const QRectF& tile, const QString& name, const QImage& glyphArt)
{
  const double size = tile.width();
  QLinearGradient stroke =
      diagonal({withOpacity(Palette::bronzeHighlight(), 0.58), withOpacity(Palette::bronze(), 0.58),
                withOpacity(Palette::bronzeShadow(), 0.58)});
  paintSurface(painter, tile, stroke, 0.55);
  if (name == QLatin1String("nav-workbench")) {
    // A symbol set at 0.48 of the tile covers about half of it.
    fillSymbolGlyph(painter, centred(tile, 0.5 * size, 0.5 * size), "folder"_sym);
  } else if (name == QLatin1String("nav-dozoduz")) {
    strokeGlyph(painter, dozoduzBallGlyph(centred(tile, 0.78 * size, 0.78 * size)), size);
  } else if (name == QLatin1String("nav-walkthrough")) {
    // Without its artwork the walkthrough glyph is the map symbol in the glyph gradient, so the tile is
    // never blank.
    if (!glyphArt.isNull()) {
      const QSizeF fitted = QSizeF(glyphArt.size()).scaled(tile.size(), Qt::KeepAspectRatio);
      ArtImage::paint(painter, centred(tile, fitted.width(), fitted.height()), glyphArt);
    } else {
      fillSymbolGlyph(painter, centred(tile, 0.5 * size, 0.5 * size), "map"_sym);
    }
  } else if (name == QLatin1String("nav-itemtolv")) {
    strokeGlyph(painter, itemTolvStoreGlyph(centred(tile, 0.66 * size, 0.66 * size)), size);
  } else {
    strokeGlyph(painter, recordsTrophyGlyph(centred(tile, 0.66 * size, 0.66 * size)), size);
  }
}

QImage navigationGlyphArt(const QString& name)
{
  return name == QLatin1String("nav-walkthrough")
             ? Art::image(QStringLiteral("nav-walkthrough-glyph"), QStringLiteral("Art"))
             : QImage();
}

// A drawn tile's gradients and stroked glyphs are costly: each is drawn once per size and blitted.
ChromeCache::Key navigationTileKey(const QString& name, const QImage& glyphArt)
{
  return ChromeCache::Key("navigationTile").add(name).add(glyphArt.cacheKey());
}

ChromeCache::Key symbolTileKey(const QString& symbol)
{
  return ChromeCache::Key("symbolTile").add(symbol);
}

// The plain tile of a name without artwork, filling the square `tile`.
void paintSymbolTile(QPainter& p, const QRectF& tile, SymbolName symbol)
{
  paintSurface(p, tile, Palette::hairline(), 1.0);
  // A symbol drawn in a font at 0.4 × size fills about that square.
  const double side = tile.width();
  SymbolIcon::paint(p, centred(tile, 0.4 * side, 0.4 * side), symbol,
                    withOpacity(Palette::bronzeText(), 0.82));
}

} // namespace

BronzeIconTile::BronzeIconTile(QString name, int size, SymbolName fallbackSymbol, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size), fallbackSymbol_(fallbackSymbol.toString())
{
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
}

QSize BronzeIconTile::sizeHint() const
{
  return QSize(size_, size_);
}

void BronzeIconTile::paint(QPainter& painter, const QRectF& rect, const QString& name,
                           SymbolName fallbackSymbol)
{
  const double side = std::min(rect.width(), rect.height());
  const QRectF tile = centred(rect, side, side);
  if (isDrawnNavigationTile(name)) {
    const QImage glyphArt = navigationGlyphArt(name);
    ChromeCache::draw(painter, tile, navigationTileKey(name, glyphArt), [&](QPainter& p, const QRectF& r) {
      paintDrawnNavigationTile(p, r, name, glyphArt);
    });
    return;
  }
  const QImage art = Art::image(name, QStringLiteral("Art"));
  if (!art.isNull()) {
    const QSizeF fitted = QSizeF(art.size()).scaled(tile.size(), Qt::KeepAspectRatio);
    ArtImage::paint(painter, centred(tile, fitted.width(), fitted.height()), name, QStringLiteral("Art"));
    return;
  }
  ChromeCache::draw(painter, tile, symbolTileKey(fallbackSymbol.toString()),
                    [&](QPainter& p, const QRectF& r) { paintSymbolTile(p, r, fallbackSymbol); });
}

void BronzeIconTile::prepare(const QWidget& widget, const QRectF& rect, const QString& name,
                             SymbolName fallbackSymbol, QPainter::RenderHints hints)
{
  const double side = std::min(rect.width(), rect.height());
  const QRectF tile = centred(rect, side, side);
  if (isDrawnNavigationTile(name)) {
    const QImage glyphArt = navigationGlyphArt(name);
    ChromeCache::prepareFor(
        widget, tile, hints, navigationTileKey(name, glyphArt),
        [name, glyphArt](QPainter& p, const QRectF& r) { paintDrawnNavigationTile(p, r, name, glyphArt); });
    return;
  }
  if (!Art::image(name, QStringLiteral("Art")).isNull())
    return;
  const QString symbol = fallbackSymbol.toString();
  ChromeCache::prepareFor(
      widget, tile, hints, symbolTileKey(symbol), [utf8 = symbol.toUtf8()](QPainter& p, const QRectF& r) {
        paintSymbolTile(p, r, SymbolName{std::string_view(utf8.constData(), utf8.size())});
      });
}

void BronzeIconTile::resizeEvent(QResizeEvent*)
{
  const QByteArray utf8 = fallbackSymbol_.toUtf8();
  prepare(*this, QRectF(rect()), name_, SymbolName{std::string_view(utf8.constData(), utf8.size())},
          ChromeCache::painterHints(false));
}

void BronzeIconTile::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const QByteArray utf8 = fallbackSymbol_.toUtf8();
  paint(p, rect(), name_, SymbolName{std::string_view(utf8.constData(), utf8.size())});
}

} // namespace ostrel
