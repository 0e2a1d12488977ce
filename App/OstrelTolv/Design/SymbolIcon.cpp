#include "OstrelTolv/Design/SymbolIcon.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QSvgRenderer>

#include "OstrelTolv/Platform/AppResources.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {

const SymbolEntry* findSymbol(std::string_view name)
{
  const auto table = symbolTable();
  const auto it =
      std::lower_bound(table.begin(), table.end(), name,
                       [](const SymbolEntry& entry, std::string_view key) { return entry.name < key; });
  if (it == table.end() || it->name != name)
    return nullptr;
  return &*it;
}

namespace SymbolIcon {

namespace {

QString relativePath(const SymbolEntry& entry)
{
  const QString icon = QString::fromUtf8(entry.icon.data(), static_cast<qsizetype>(entry.icon.size()));
  return entry.weight == SymbolWeight::fill ? QStringLiteral("Icons/fill/%1-fill.svg").arg(icon)
                                            : QStringLiteral("Icons/regular/%1.svg").arg(icon);
}

// Rendered alpha masks by file and pixel size. Only files that loaded are kept, so an icon folder that
// appears later is still found. Painting tasks draw symbols too, so the table is locked; not while a mask
// is rendered, which would hold up every other symbol's paint.
struct Masks {
  QMutex mutex;
  QHash<QString, QImage> rendered;
  std::atomic<int> renders{0};
};

Masks& masks()
{
  static Masks kept;
  return kept;
}

QString maskKey(const QString& file, int pixels)
{
  return file + QLatin1Char('@') + QString::number(pixels);
}

QImage mask(const QString& file, int pixels)
{
  Masks& table = masks();
  const QString key = maskKey(file, pixels);
  {
    const QMutexLocker lock(&table.mutex);
    if (const auto it = table.rendered.constFind(key); it != table.rendered.constEnd())
      return *it;
  }
  QSvgRenderer renderer(file);
  if (!renderer.isValid())
    return {};
  ++table.renders;
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, pixels, pixels));
  }
  // One rendered meanwhile on another thread is the same picture: the first kept serves.
  const QMutexLocker lock(&table.mutex);
  return *table.rendered.insert(key, table.rendered.value(key, image));
}

int maskPixels(qreal side, qreal devicePixelRatio)
{
  return std::max(1, static_cast<int>(std::ceil(side * devicePixelRatio)));
}

QRectF centredIconSquare(const QRectF& rect)
{
  const qreal side = std::min(rect.width(), rect.height());
  return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

} // namespace

QString filePath(SymbolName name)
{
  const SymbolEntry* entry = findSymbol(name.name);
  if (!entry)
    return {};
  // Every paint asks; a found file is remembered per resource folder (a missing one is looked for again).
  static QMutex mutex;
  static QHash<QString, QString> found;
  const QString relative = relativePath(*entry);
  const QString key = AppResources::resourceFolder() + QLatin1Char('|') + relative;
  {
    const QMutexLocker lock(&mutex);
    if (const auto it = found.constFind(key); it != found.constEnd())
      return *it;
  }
  const QString path = AppResources::path(relative);
  if (!path.isEmpty()) {
    const QMutexLocker lock(&mutex);
    found.insert(key, path);
  }
  return path;
}

void paintNeutralGlyph(QPainter& painter, const QRectF& rect, const QBrush& brush)
{
  const QRectF square = centredIconSquare(rect);
  const qreal side = square.width();
  if (side <= 0)
    return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(brush, std::max(1.0, side * 0.08));
  pen.setStyle(Qt::DashLine);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const qreal inset = side * 0.14;
  painter.drawEllipse(square.adjusted(inset, inset, -inset, -inset));
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  const qreal dot = side * 0.16;
  painter.drawEllipse(QRectF(square.center().x() - dot / 2, square.center().y() - dot / 2, dot, dot));
  painter.restore();
}

void paint(QPainter& painter, const QRectF& rect, SymbolName name, const QBrush& brush)
{
  const QRectF square = centredIconSquare(rect);
  if (square.width() <= 0)
    return;
  const QString file = filePath(name);
  const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const int pixels = maskPixels(square.width(), dpr);
  QImage image = file.isEmpty() ? QImage() : mask(file, pixels);
  if (image.isNull()) {
    paintNeutralGlyph(painter, square, brush);
    return;
  }
  // Tint: keep the icon's coverage, replace its colour with the brush.
  QImage tinted = image.copy();
  {
    QPainter p(&tinted);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(0, 0, pixels, pixels), brush);
  }
  tinted.setDevicePixelRatio(dpr);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(square, tinted);
  painter.restore();
}

int masksRendered()
{
  return masks().renders;
}

void prepare(SymbolName name, qreal side, qreal devicePixelRatio)
{
  const QString file = filePath(name);
  if (file.isEmpty() || side <= 0)
    return;
  const int pixels = maskPixels(side, devicePixelRatio);
  {
    Masks& table = masks();
    const QMutexLocker lock(&table.mutex);
    if (table.rendered.contains(maskKey(file, pixels)))
      return;
  }
  // In turn: a view prepares its symbols by the dozen, and each small mask costs less than a task of its own.
  PoolTask::startPaintingInTurn([file, pixels] { mask(file, pixels); });
}

QPixmap pixmap(SymbolName name, int size, const QColor& color, qreal devicePixelRatio)
{
  const int pixels = maskPixels(size, devicePixelRatio);
  QPixmap result(pixels, pixels);
  result.setDevicePixelRatio(devicePixelRatio);
  result.fill(Qt::transparent);
  QPainter p(&result);
  paint(p, QRectF(0, 0, size, size), name, color);
  return result;
}

namespace {

// Draws the symbol at whatever size and ratio the icon is asked for.
class SymbolIconEngine : public QIconEngine {
public:
  SymbolIconEngine(QString name, QColor color) : name_(std::move(name)), color_(std::move(color)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
  {
    const QByteArray utf8 = name_.toUtf8();
    QColor color = color_;
    if (mode == QIcon::Disabled)
      color.setAlphaF(color.alphaF() * 0.46f);
    SymbolIcon::paint(*painter, rect, SymbolName{std::string_view(utf8.constData(), utf8.size())}, color);
  }
  QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_); }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), size), mode, state);
    return pm;
  }

private:
  QString name_;
  QColor color_;
};

} // namespace

QIcon icon(SymbolName name, const QColor& color)
{
  return QIcon(new SymbolIconEngine(name.toString(), color));
}

} // namespace SymbolIcon

SymbolView::SymbolView(SymbolName name, int size, const QColor& color, QWidget* parent)
    : QWidget(parent), name_(name.toString()), size_(size), color_(color)
{
  setFixedSize(size, size);
  setAttribute(Qt::WA_TranslucentBackground);
  // Its size is fixed: the mask is drawn on the pool while the rest of the view is built.
  SymbolIcon::prepare(name, size, devicePixelRatioF());
}

void SymbolView::setSymbol(SymbolName name)
{
  name_ = name.toString();
  SymbolIcon::prepare(name, size_, devicePixelRatioF());
  update();
}

void SymbolView::setColor(const QColor& color)
{
  color_ = color;
  update();
}

QSize SymbolView::sizeHint() const
{
  return QSize(size_, size_);
}

void SymbolView::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  const QByteArray utf8 = name_.toUtf8();
  SymbolIcon::paint(p, rect(), SymbolName{std::string_view(utf8.constData(), utf8.size())}, color_);
}

} // namespace ostrel
