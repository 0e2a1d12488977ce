#include "OstrelTolv/Design/LaidOutText.h"

#include <QCache>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QThread>

namespace ostrel::LaidOutText {

namespace {

constexpr int maxLayouts = 2048;

// Fonts equal as requests still measure apart on devices of other resolutions: the device's is kept too.
struct Key {
  QFont font;
  QString text;
  Qt::LayoutDirection direction;
  int dpi;
  bool operator==(const Key& other) const
  {
    return direction == other.direction && dpi == other.dpi && text == other.text && font == other.font;
  }
};

size_t qHash(const Key& key, size_t seed = 0)
{
  return qHashMulti(seed, key.text, key.font, static_cast<int>(key.direction), key.dpi);
}

// One line laid out as the painter lays out unwrapped text: an unbounded line at the origin, aligned left
// in its own layout (the painter aligns it in the rectangle), its glyphs kept.
struct Line {
  Line(const QString& text, const QFont& font, Qt::LayoutDirection direction) : layout(text, font)
  {
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // The unrounded height: `QTextLine::height` rounds up.
    height = line.ascent() + line.descent();
    width = line.naturalTextWidth();
    advance = line.horizontalAdvance();
  }
  QTextLayout layout;
  qreal height;
  qreal width;
  qreal advance;
};

// The kept layouts and measures hold fonts and their engines: they are dropped as the application begins
// to end (its first step runs the post routines), while the font machinery still stands. The tables are
// never destroyed, so nothing of theirs outlives that machinery.
void dropWhenTheApplicationEnds()
{
  static const bool registered = [] {
    qAddPostRoutine(clear);
    return true;
  }();
  Q_UNUSED(registered);
}

QCache<Key, Line>& layouts()
{
  static auto* cache = new QCache<Key, Line>(maxLayouts);
  return *cache;
}

// Tab expansion changes nothing in text without tabs, which is all this lays out.
constexpr int handledFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute |
                             Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter | Qt::TextSingleLine |
                             Qt::TextDontClip | Qt::TextForceLeftToRight | Qt::TextExpandTabs;

// Measures of a text in a font, with the elision asked for (none: `mode` -1).
struct MeasureKey {
  QFont font;
  QString text;
  int mode;
  qreal width;
  bool operator==(const MeasureKey& other) const
  {
    return mode == other.mode && width == other.width && text == other.text && font == other.font;
  }
};

size_t qHash(const MeasureKey& key, size_t seed = 0)
{
  return qHashMulti(seed, key.text, key.font, key.mode, key.width);
}

// Emptied when full: the texts of a few views fit many times over.
constexpr qsizetype maxMeasures = 4096;
QHash<MeasureKey, qreal>& advances()
{
  static auto* kept = new QHash<MeasureKey, qreal>;
  return *kept;
}
QHash<MeasureKey, QString>& elisions()
{
  static auto* kept = new QHash<MeasureKey, QString>;
  return *kept;
}

// Fonts and their engines belong to the thread that made them: only the GUI thread keeps anything.
bool onGuiThread()
{
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

bool keepsMeasures(const QFont& font)
{
  return font.pixelSize() > 0 && onGuiThread();
}

template <class Value, class Measure>
Value kept(QHash<MeasureKey, Value>& table, MeasureKey key, const Measure& measure)
{
  dropWhenTheApplicationEnds();
  if (const auto it = table.constFind(key); it != table.constEnd())
    return *it;
  if (table.size() >= maxMeasures)
    table.clear();
  const Value value = measure();
  table.insert(std::move(key), value);
  return value;
}

bool breaksLines(const QString& text)
{
  for (const QChar c : text)
    if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x9c) || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      return true;
  return false;
}

} // namespace

void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
  if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
    return;
  const QFont& font = painter.font();
  const Qt::LayoutDirection direction =
      (flags & Qt::TextForceLeftToRight) ? Qt::LeftToRight : painter.layoutDirection();
  if ((flags & ~handledFlags) || direction == Qt::RightToLeft || !onGuiThread() || font.underline() ||
      font.overline() || font.strikeOut() || breaksLines(text)) {
    painter.drawText(rect, flags, text);
    return;
  }
  dropWhenTheApplicationEnds();
  Key key{font, text, direction, painter.device() ? painter.device()->logicalDpiY() : 0};
  Line* line = layouts().object(key);
  if (!line) {
    line = new Line(text, font, direction);
    layouts().insert(key, line);
  }
  double yoff = 0;
  if (flags & Qt::AlignBottom)
    yoff = rect.height() - line->height;
  else if (flags & Qt::AlignVCenter)
    yoff = (rect.height() - line->height) / 2;
  double boundsX = 0;
  double xoff = 0;
  if (flags & Qt::AlignRight) {
    boundsX = rect.width() - line->width;
    xoff = rect.width() - line->advance;
  } else if (flags & Qt::AlignHCenter) {
    boundsX = (rect.width() - line->width) / 2;
    xoff = (rect.width() - line->advance) / 2;
  }
  const QRectF bounds(rect.x() + boundsX, rect.y() + yoff, line->width, line->height);
  const bool clip = !(flags & Qt::TextDontClip) && !rect.contains(bounds);
  if (clip) {
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
  }
  line->layout.lineAt(0).draw(&painter, QPointF(rect.x() + xoff, rect.y() + yoff));
  if (clip)
    painter.restore();
}

qreal horizontalAdvance(const QFont& font, const QString& text)
{
  const auto measure = [&] { return QFontMetricsF(font).horizontalAdvance(text); };
  if (!keepsMeasures(font))
    return measure();
  return kept(advances(), MeasureKey{font, text, -1, 0}, measure);
}

QString elidedText(const QFont& font, const QString& text, Qt::TextElideMode mode, qreal width)
{
  const auto measure = [&] { return QFontMetricsF(font).elidedText(text, mode, width); };
  if (!keepsMeasures(font))
    return measure();
  // Text as wide as the room or narrower comes back whole from the metrics too (they compare the same sum of
  // advances): it is not shaped again for each width a resize passes through. Text of length variants is
  // left to them.
  if (!text.contains(QChar(0x9c)) && horizontalAdvance(font, text) <= width)
    return text;
  return kept(elisions(), MeasureKey{font, text, static_cast<int>(mode), width}, measure);
}

int size()
{
  return static_cast<int>(layouts().size());
}

void clear()
{
  layouts().clear();
  advances().clear();
  elisions().clear();
}

} // namespace ostrel::LaidOutText
