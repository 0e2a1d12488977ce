#include "OstrelTolv/Design/ChromeCache.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QThread>
#include <QTransform>
#include <QWidget>

#include "OstrelTolv/Design/PoolImage.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel::ChromeCache {

namespace {

constexpr qint64 defaultLimit = 48LL * 1024 * 1024;

QCache<QByteArray, QPixmap>& cache()
{
  static QCache<QByteArray, QPixmap> pixmaps(defaultLimit);
  return pixmaps;
}

template <typename T> void append(QByteArray& bytes, const T& value)
{
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A coordinate within a millionth of a whole pixel counts as whole, so rounding noise doesn't split entries.
double snapped(double value)
{
  const double whole = std::round(value);
  return std::abs(value - whole) < 1e-6 ? whole : value;
}

} // namespace

Key::Key(const char* tag) : bytes_(tag)
{
  bytes_.append('\0');
}

Key& Key::add(double value)
{
  append(bytes_, value);
  return *this;
}

Key& Key::add(int value)
{
  append(bytes_, value);
  return *this;
}

Key& Key::add(bool value)
{
  bytes_.append(value ? '\1' : '\0');
  return *this;
}

Key& Key::add(const QColor& color)
{
  append(bytes_, color.rgba64());
  return *this;
}

Key& Key::add(qint64 value)
{
  append(bytes_, value);
  return *this;
}

Key& Key::add(const QString& text)
{
  append(bytes_, text.size());
  bytes_.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return *this;
}

namespace {

// Where a pixmap for `bounds` starts within its device pixel, how many device pixels it covers and the
// cache key of it for `key`.
struct Entry {
  QPointF fraction;
  QSize pixels;
  QByteArray id;
};

Entry entry(const QRectF& bounds, const QPointF& device, double scale, QPainter::RenderHints hints,
            const Key& key)
{
  Entry e;
  const QPointF origin(std::floor(snapped(device.x())), std::floor(snapped(device.y())));
  e.fraction = QPointF(snapped(device.x()) - origin.x(), snapped(device.y()) - origin.y());
  e.pixels = QSize(static_cast<int>(std::ceil(snapped(bounds.width() * scale + e.fraction.x()))),
                   static_cast<int>(std::ceil(snapped(bounds.height() * scale + e.fraction.y()))));
  e.id = key.bytes();
  append(e.id, snapped(bounds.width() * scale));
  append(e.id, snapped(bounds.height() * scale));
  append(e.id, e.fraction.x());
  append(e.id, e.fraction.y());
  append(e.id, scale);
  append(e.id, static_cast<int>(hints));
  return e;
}

// Renders what `paint` draws inside `bounds` for the entry into `device` (a pixmap or an image of its size).
void render(QPaintDevice& device, const QRectF& bounds, const Entry& e, double scale,
            QPainter::RenderHints hints, const std::function<void(QPainter&, const QRectF&)>& paint)
{
  QPainter offscreen(&device);
  offscreen.setRenderHints(hints);
  offscreen.translate(e.fraction / scale - bounds.topLeft());
  paint(offscreen, bounds);
}

qint64 cost(const QSize& pixels)
{
  return static_cast<qint64>(pixels.width()) * pixels.height() * 4;
}

QHash<QByteArray, std::shared_ptr<PoolImage>>& jobs()
{
  static QHash<QByteArray, std::shared_ptr<PoolImage>> pending;
  return pending;
}

// The job's image as the cached pixmap (waiting for it), out of the pending jobs.
const QPixmap* adopt(const QByteArray& id)
{
  const auto job = jobs().take(id);
  job->done.acquire();
  auto* pixmap = new QPixmap(QPixmap::fromImage(std::move(job->image)));
  const QPixmap* kept = pixmap;
  return cache().insert(id, pixmap, cost(pixmap->size())) ? kept : nullptr;
}

int& inPlace()
{
  static int count = 0;
  return count;
}

// Moves the finished jobs into the cache, so unclaimed ones do not stay out of its bound.
void adoptFinished()
{
  QList<QByteArray> finished;
  for (auto it = jobs().cbegin(); it != jobs().cend(); ++it)
    if (it.value()->done.available() > 0)
      finished.append(it.key());
  for (const QByteArray& id : finished)
    adopt(id);
}

} // namespace

void draw(QPainter& painter, const QRectF& bounds, const Key& key,
          const std::function<void(QPainter&, const QRectF&)>& paint)
{
  const QTransform transform = painter.deviceTransform();
  const double scale = transform.m11();
  // A blit equals direct painting only for opaque source-over drawing under a uniform scale and translation.
  const QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() != app->thread() || bounds.isEmpty() ||
      transform.type() > QTransform::TxScale || scale <= 0 ||
      std::abs(scale - transform.m22()) > 1e-9 || painter.opacity() < 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    paint(painter, bounds);
    return;
  }
  const Entry e = entry(bounds, transform.map(bounds.topLeft()), scale, painter.renderHints(), key);
  const QPointF target = bounds.topLeft() - e.fraction / scale;
  const QPixmap* cached = cache().object(e.id);
  if (!cached && jobs().contains(e.id))
    cached = adopt(e.id);
  if (cached) {
    painter.drawPixmap(target, *cached);
    return;
  }
  ++inPlace();
  QPixmap pixmap(e.pixels);
  pixmap.setDevicePixelRatio(scale);
  pixmap.fill(Qt::transparent);
  render(pixmap, bounds, e, scale, painter.renderHints(), paint);
  painter.drawPixmap(target, pixmap);
  cache().insert(e.id, new QPixmap(std::move(pixmap)), cost(e.pixels));
}

namespace {

// The memory a prepared pixmap is drawn in: its job sets it before it is done.
struct DrawnIn {
  std::weak_ptr<ImageMemory> memory;
};

// What a widget asked to have drawn for a key at its last few sizes, latest first, and the memory each is
// drawn in. A widget that goes back to one of them (a card whose column changes with what the pane shows)
// finds it kept; asked for another, the oldest pixmap gives way, unless another widget asked for it too
// (cards of one size share theirs), and its memory takes the new one: a window resized frame by frame would
// otherwise fill the cache with sizes gone by, and touch new memory for every frame.
struct Drawn {
  QByteArray id;
  std::shared_ptr<DrawnIn> drawnIn;
};

constexpr qsizetype keptSizes = 3;

using Previous = QList<Drawn>;

using PreviousKey = std::pair<const QWidget*, QByteArray>;

QHash<PreviousKey, Previous>& previousOf()
{
  static QHash<PreviousKey, Previous> previous;
  return previous;
}

// The keys each widget asked for, so that its entries go with it.
QHash<const QWidget*, QList<QByteArray>>& keysOf()
{
  static QHash<const QWidget*, QList<QByteArray>> keys;
  return keys;
}

// How many widgets name each pixmap among the sizes they keep.
QHash<QByteArray, int>& holders()
{
  static QHash<QByteArray, int> counts;
  return counts;
}

void hold(const QByteArray& id)
{
  if (!id.isEmpty())
    ++holders()[id];
}

void release(const QByteArray& id)
{
  const auto it = holders().find(id);
  if (it != holders().end() && --it.value() <= 0)
    holders().erase(it);
}

// A widget that has gone lets go of what it asked for (its pixmaps stay for others, within the cache's
// bound).
void forget(const QWidget* widget)
{
  for (const QByteArray& key : keysOf().take(widget)) {
    for (const Drawn& drawn : previousOf().take({widget, key}))
      release(drawn.id);
  }
}

// The entry of `widget` for `key`, made when it first asks.
Previous& previousFor(const QWidget& widget, const QByteArray& key)
{
  const PreviousKey at{&widget, key};
  const auto it = previousOf().find(at);
  if (it != previousOf().end())
    return it.value();
  auto keys = keysOf().find(&widget);
  if (keys == keysOf().end()) {
    keys = keysOf().insert(&widget, {});
    QObject::connect(&widget, &QObject::destroyed, [widget = &widget] { forget(widget); });
  }
  keys->append(key);
  return previousOf()[at];
}

// Drops the pixmap `previous` names and returns its memory, once its drawing is done.
std::shared_ptr<ImageMemory> giveWay(const Drawn& previous)
{
  if (previous.id.isEmpty())
    return nullptr;
  const auto job = jobs().value(previous.id);
  // Still drawing, what it draws in is not known yet; otherwise the memory is held before its pixmap goes.
  std::shared_ptr<ImageMemory> memory =
      previous.drawnIn && (!job || job->done.available() > 0) ? previous.drawnIn->memory.lock() : nullptr;
  cache().remove(previous.id);
  if (job && memory) {
    jobs().remove(previous.id);
    job->image = QImage();
  }
  return memory;
}

void start(const QRectF& bounds, const QPointF& devicePosition, double scale, QPainter::RenderHints hints,
           const Key& key, std::function<void(QPainter&, const QRectF&)> paint, bool together,
           Previous* previous)
{
  if (bounds.isEmpty() || scale <= 0)
    return;
  adoptFinished();
  Entry e = entry(bounds, devicePosition, scale, hints, key);
  std::shared_ptr<ImageMemory> memory;
  if (previous && (previous->isEmpty() || previous->front().id != e.id)) {
    const auto kept = std::find_if(previous->begin(), previous->end(),
                                   [&](const Drawn& drawn) { return drawn.id == e.id; });
    if (kept != previous->end()) {
      std::rotate(previous->begin(), kept, kept + 1);
    } else {
      if (previous->size() == keptSizes) {
        const Drawn oldest = previous->takeLast();
        release(oldest.id);
        if (!holders().contains(oldest.id))
          memory = giveWay(oldest);
      }
      previous->prepend({e.id, nullptr});
      hold(e.id);
    }
  }
  if (cache().contains(e.id) || jobs().contains(e.id))
    return;
  auto drawnIn = std::make_shared<DrawnIn>();
  if (previous)
    previous->front().drawnIn = drawnIn;
  auto job = std::make_shared<PoolImage>();
  jobs().insert(e.id, job);
  // The memory is taken on the pool thread: a mapping made here would wait for the painting threads' page
  // faults.
  std::function<void()> work = [job, memory = std::move(memory), drawnIn, bounds, e = std::move(e), scale,
                                hints, paint = std::move(paint)]() mutable {
    // The pixmap `draw` renders into is this image: transparent premultiplied ARGB at the scale.
    QImage image = ImageMemory::image(memory, e.pixels, QImage::Format_ARGB32_Premultiplied);
    drawnIn->memory = memory;
    memory.reset();
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    render(image, bounds, e, scale, hints, paint);
    job->image = std::move(image);
    job->done.release();
  };
  if (together)
    PoolTask::startPaintingInTurn(std::move(work));
  else
    PoolTask::startPainting(std::move(work));
}

} // namespace

void prepare(const QRectF& bounds, const QPointF& devicePosition, double scale, QPainter::RenderHints hints,
             const Key& key, std::function<void(QPainter&, const QRectF&)> paint, bool together)
{
  start(bounds, devicePosition, scale, hints, key, std::move(paint), together, nullptr);
}

void prepareFor(const QWidget& widget, const QRectF& bounds, QPainter::RenderHints hints, const Key& key,
                std::function<void(QPainter&, const QRectF&)> paint, bool together)
{
  const QWidget* window = widget.window();
  // A window being shown counts: its first layout is the one its first frame paints.
  if (window->isHidden())
    return;
  const double scale = widget.devicePixelRatioF();
  start(bounds, (QPointF(widget.mapTo(window, QPoint())) + bounds.topLeft()) * scale, scale, hints, key,
        std::move(paint), together, &previousFor(widget, key.bytes()));
}

QPainter::RenderHints painterHints(bool antialiased)
{
  static const QPainter::RenderHints hints = [] {
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&probe);
    return painter.renderHints();
  }();
  return antialiased ? hints | QPainter::Antialiasing : hints;
}

int drawnInPlace()
{
  return inPlace();
}

qint64 limit()
{
  return cache().maxCost();
}

void setLimit(qint64 bytes)
{
  cache().setMaxCost(bytes);
}

qint64 used()
{
  return cache().totalCost();
}

void clear()
{
  cache().clear();
  jobs().clear();
  previousOf().clear();
  holders().clear();
  for (auto it = keysOf().begin(); it != keysOf().end(); ++it)
    it.value().clear();
}

} // namespace ostrel::ChromeCache
