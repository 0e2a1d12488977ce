// Paints the schematic region maps described by the game-data generator's drawing file into PNGs:
//   RegionMapPainter <maps.json> <destination folder>
// Each map is a grid of cells; towns are tiles, routes are paths between neighbouring places, sea and
// caves are shaded. Colours are the application's dark bronze palette. The exit status is 0 when every
// map was written.
#include <cstdio>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

// Palette tokens (sRGB components) the maps are drawn in.
QColor rgb(double r, double g, double b, double a = 1.0)
{
  return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b),
                          static_cast<float>(a));
}
const QColor kSurfaceInk = rgb(0.048, 0.058, 0.072);
const QColor kInkTop = rgb(0.106, 0.126, 0.149);
const QColor kInkBottom = rgb(0.066, 0.08, 0.099);
const QColor kBronze = rgb(0.67, 0.52, 0.34);
const QColor kBronzeMuted = rgb(0.55, 0.44, 0.30);
const QColor kBronzeHighlight = rgb(0.82, 0.68, 0.48);
const QColor kGold = rgb(0.894, 0.782, 0.514);
const QColor kHairline = rgb(0.64, 0.67, 0.74, 0.17);
// Sea: the water type's tint, darkened into the surface.
const QColor kSea = rgb(0.36, 0.56, 0.92, 0.22);
const QColor kSeaEdge = rgb(0.36, 0.56, 0.92, 0.35);

bool paintMap(const QJsonObject& map, const QDir& destination)
{
  const int cols = map.value(QStringLiteral("cols")).toInt();
  const int rows = map.value(QStringLiteral("rows")).toInt();
  const int cell = map.value(QStringLiteral("cell")).toInt();
  const QString name = map.value(QStringLiteral("image")).toString();
  if (cols < 1 || rows < 1 || cell < 2 || cols * cell > 4096 || rows * cell > 4096 || name.isEmpty() ||
      name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
      name.startsWith(QLatin1Char('.'))) {
    std::fprintf(stderr, "RegionMapPainter: bad map entry %s\n", qPrintable(name));
    return false;
  }
  QImage image(cols * cell, rows * cell, QImage::Format_ARGB32_Premultiplied);
  image.fill(kSurfaceInk);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);

  QLinearGradient ground(0, 0, image.width(), image.height());
  ground.setColorAt(0.0, kInkTop);
  ground.setColorAt(1.0, kInkBottom);
  p.fillRect(image.rect(), ground);

  // Faint grid so the cells places are pinned on can be read.
  p.setPen(QPen(kHairline, 1));
  for (int x = 1; x < cols; ++x) {
    p.drawLine(x * cell, 0, x * cell, image.height());
  }
  for (int y = 1; y < rows; ++y) {
    p.drawLine(0, y * cell, image.width(), y * cell);
  }

  const QJsonArray cells = map.value(QStringLiteral("cells")).toArray();
  const auto cellRect = [cell](int x, int y, double inset) {
    return QRectF(x * cell + inset, y * cell + inset, cell - 2 * inset, cell - 2 * inset);
  };
  const auto centre = [cell](int x, int y) { return QPointF((x + 0.5) * cell, (y + 0.5) * cell); };

  // Sea first, caves next, then the paths, then the towns on top.
  for (const auto& value : cells) {
    const QJsonObject c = value.toObject();
    if (c.value(QStringLiteral("style")).toString() == QLatin1String("water")) {
      p.setPen(QPen(kSeaEdge, 1));
      p.setBrush(kSea);
      p.drawRect(cellRect(c.value(QStringLiteral("x")).toInt(), c.value(QStringLiteral("y")).toInt(), 0.5));
    }
  }
  for (const auto& value : cells) {
    const QJsonObject c = value.toObject();
    if (c.value(QStringLiteral("style")).toString() == QLatin1String("cave")) {
      p.setPen(QPen(kBronzeMuted, 1));
      QColor fill = kBronzeMuted;
      fill.setAlphaF(0.45F);
      p.setBrush(fill);
      p.drawRoundedRect(
          cellRect(c.value(QStringLiteral("x")).toInt(), c.value(QStringLiteral("y")).toInt(), cell * 0.18),
          cell * 0.2, cell * 0.2);
    }
  }
  QPen path(kBronze, qMax(2.0, cell * 0.28), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(path);
  p.setBrush(Qt::NoBrush);
  for (const auto& value : map.value(QStringLiteral("links")).toArray()) {
    const QJsonArray l = value.toArray();
    if (l.size() == 4) {
      p.drawLine(centre(l[0].toInt(), l[1].toInt()), centre(l[2].toInt(), l[3].toInt()));
    }
  }
  for (const auto& value : cells) {
    const QJsonObject c = value.toObject();
    const QString style = c.value(QStringLiteral("style")).toString();
    const int x = c.value(QStringLiteral("x")).toInt();
    const int y = c.value(QStringLiteral("y")).toInt();
    if (style == QLatin1String("route")) {
      p.setPen(Qt::NoPen);
      p.setBrush(kBronze);
      p.drawEllipse(centre(x, y), cell * 0.2, cell * 0.2);
    } else if (style == QLatin1String("town")) {
      const QRectF r = cellRect(x, y, cell * 0.08);
      QLinearGradient tile(r.topLeft(), r.bottomRight());
      tile.setColorAt(0.0, kGold);
      tile.setColorAt(1.0, kBronzeHighlight);
      p.setPen(QPen(kBronze.darker(160), 1));
      p.setBrush(tile);
      p.drawRoundedRect(r, cell * 0.18, cell * 0.18);
    }
  }
  p.end();

  const QString to = destination.filePath(name + QStringLiteral(".png"));
  if (!image.convertToFormat(QImage::Format_ARGB32).save(to, "PNG")) {
    std::fprintf(stderr, "RegionMapPainter: cannot write %s\n", qPrintable(to));
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: RegionMapPainter <maps.json> <destination folder>\n");
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "RegionMapPainter: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (doc.isNull()) {
    std::fprintf(stderr, "RegionMapPainter: %s: %s\n", qPrintable(args[1]), qPrintable(error.errorString()));
    return 1;
  }
  const QDir destination(args[2]);
  if (!QDir().mkpath(destination.absolutePath())) {
    std::fprintf(stderr, "RegionMapPainter: cannot create %s\n", qPrintable(destination.absolutePath()));
    return 1;
  }
  int written = 0;
  bool ok = true;
  for (const auto& value : doc.object().value(QStringLiteral("maps")).toArray()) {
    if (paintMap(value.toObject(), destination)) {
      ++written;
    } else {
      ok = false;
    }
  }
  std::printf("RegionMapPainter: %d maps written into %s\n", written, qPrintable(destination.absolutePath()));
  return ok ? 0 : 1;
}
