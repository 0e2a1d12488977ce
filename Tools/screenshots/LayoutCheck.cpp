#include "LayoutCheck.h"

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTextItem>
#include <QWidget>

namespace ostrel::screenshots {

namespace {

// Overlaps and shortfalls up to this many pixels are anti-aliasing and rounding, not faults.
constexpr int slack = 2;

struct TextWidget {
  QWidget* widget;
  QRect visible;  // in the root's coordinates
  QWidget* cover; // the nearest ancestor marked "coversBelow", or null
};

QString nameOf(const QWidget* widget)
{
  QString name = widget->objectName();
  if (name.isEmpty())
    name = QString::fromLatin1(widget->metaObject()->className());
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    text = button->text();
  else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
    text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (text.size() > 40)
    text = text.left(39) + QChar(0x2026);
  return name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

QString textOf(const QWidget* widget)
{
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    return label->pixmap().isNull() ? label->text() : QString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    return button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
    return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
  return {};
}

// The part of `widget` that can be seen, in `root`'s coordinates; nullopt when nothing is.
std::optional<QRect> visibleRect(QWidget* widget, QWidget* root)
{
  if (!widget->isVisibleTo(root) || widget->width() <= 0 || widget->height() <= 0)
    return std::nullopt;
  QRect rect(widget->mapTo(root, QPoint(0, 0)), widget->size());
  for (QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget())
    rect &= QRect(up->mapTo(root, QPoint(0, 0)), up->size());
  rect &= root->rect();
  if (rect.width() <= slack || rect.height() <= slack)
    return std::nullopt;
  return rect;
}

QWidget* coverOf(QWidget* widget, QWidget* root)
{
  for (QWidget* up = widget; up && up != root; up = up->parentWidget())
    if (up->property("coversBelow").toBool())
      return up;
  return nullptr;
}

// Whether the text needs more room than the widget has. Labels that wrap need their height for the width;
// the others their text's width (and a line's height).
std::optional<QString> shortfall(QWidget* widget)
{
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty() || !label->pixmap().isNull())
      return std::nullopt;
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height() + slack)
        return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label->height());
      return std::nullopt;
    }
    const QSize needed = label->minimumSizeHint();
    if (needed.width() > label->width() + slack)
      return QStringLiteral("needs %1 px of width, has %2").arg(needed.width()).arg(label->width());
    const int lineHeight = label->fontMetrics().height();
    if (room.height() + slack < lineHeight)
      return QStringLiteral("needs %1 px of height, has %2").arg(lineHeight).arg(room.height());
    return std::nullopt;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // A button that shows its text through child labels is checked through those labels.
    if (button->text().isEmpty() || !button->findChildren<QLabel*>().isEmpty())
      return std::nullopt;
    const int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (needed > button->width() + slack)
      return QStringLiteral("text needs %1 px, button has %2").arg(needed).arg(button->width());
  }
  return std::nullopt;
}

bool related(const QWidget* a, const QWidget* b)
{
  return a->isAncestorOf(b) || b->isAncestorOf(a);
}

// One run of text a widget painted: its words and the box of its ink, in the painting widget's coordinates.
struct PaintedRun {
  QString text;
  QRectF box;
  bool cut = false; // the painter's clip cuts into it
};

// A paint engine that draws nothing and notes every run of text handed to it, where the painter's
// transformation puts it.
class TextRecordingEngine : public QPaintEngine {
public:
  TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawTextItem(const QPointF& at, const QTextItem& item) override
  {
    const QString text = item.text().trimmed();
    if (text.isEmpty())
      return;
    // The ink of the run: what is cut or covered shows.
    const QRectF box = QFontMetricsF(item.font()).tightBoundingRect(item.text()).translated(at);
    // A text drawn into a rectangle it does not fit is clipped to the rectangle (and its further lines are
    // dropped); the clip shows where.
    const bool cut = painter()->hasClipping() &&
                     !painter()->clipBoundingRect().contains(box.adjusted(slack, slack, -slack, -slack));
    runs.push_back({text, painter()->combinedTransform().mapRect(box), cut});
  }

  std::vector<PaintedRun> runs;
};

// A device of a widget's size whose painting only records text.
class TextRecordingDevice : public QPaintDevice {
public:
  explicit TextRecordingDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<PaintedRun>& runs() { return engine_.runs; }

protected:
  int metric(PaintDeviceMetric metric) const override
  {
    switch (metric) {
    case PdmWidth:
      return size_.width();
    case PdmHeight:
      return size_.height();
    case PdmWidthMM:
      return size_.width() * 254 / 960;
    case PdmHeightMM:
      return size_.height() * 254 / 960;
    case PdmNumColors:
      return 1 << 24;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 96;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(devicePixelRatioFScale());
    default:
      return 0;
    }
  }

private:
  QSize size_;
  mutable TextRecordingEngine engine_;
};

// The text runs `widget` paints itself, without its children.
std::vector<PaintedRun> paintedRuns(QWidget* widget)
{
  TextRecordingDevice device(widget->size());
  widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
  return std::move(device.runs());
}

// Widgets whose text the widget checks above already cover.
bool paintsCheckedText(const QWidget* widget)
{
  return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QLineEdit*>(widget);
}

// The rectangle, in `root`'s coordinates, outside which `widget`'s painting cannot be seen and cannot be
// scrolled into view: its own rectangle and its ancestors', except along a direction in which a scroll area
// between them scrolls.
QRectF fixedClip(QWidget* widget, QWidget* root)
{
  constexpr double open = 1e6;
  QRectF clip(widget->mapTo(root, QPoint(0, 0)), widget->size());
  bool openAcross = false;
  bool openDown = false;
  for (QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget()); area && area->viewport() == up) {
      // What lies beyond the viewport here can be scrolled into view, whatever holds the scroll area; not
      // along a direction whose scroll bar is never shown.
      openAcross = openAcross || (area->horizontalScrollBar()->maximum() > 0 &&
                                  area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
      openDown = openDown || (area->verticalScrollBar()->maximum() > 0 &&
                              area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff);
    }
    QRectF bounds(up->mapTo(root, QPoint(0, 0)), up->size());
    if (openAcross)
      bounds.setLeft(-open), bounds.setRight(open);
    if (openDown)
      bounds.setTop(-open), bounds.setBottom(open);
    clip &= bounds;
  }
  QRectF window(root->rect());
  if (openAcross)
    window.setLeft(-open), window.setRight(open);
  if (openDown)
    window.setTop(-open), window.setBottom(open);
  return clip & window;
}

QString runName(QWidget* widget, const QString& text)
{
  QString name = widget->objectName();
  if (name.isEmpty())
    name = QString::fromLatin1(widget->metaObject()->className());
  QString shown = text;
  if (shown.size() > 40)
    shown = shown.left(39) + QChar(0x2026);
  return name + QStringLiteral(" painted \"") + shown + QLatin1Char('"');
}

bool overlaps(const QRectF& a, const QRectF& b)
{
  const QRectF both = a & b;
  return both.width() > slack && both.height() > slack;
}

// The faults of the text `widget` paints itself: a run outside the fixed clip (cut off where no scrolling
// shows it), and two runs over each other. An item view's viewport is checked row by row: a run must lie in
// its row's rectangle.
void paintedTextFaults(QWidget* widget, QWidget* root, const std::vector<TextWidget>& texts, QStringList& faults)
{
  const std::vector<PaintedRun> runs = paintedRuns(widget);
  if (runs.empty())
    return;
  const bool shown = widget == root || visibleRect(widget, root).has_value();
  const QPointF origin = widget->mapTo(root, QPoint(0, 0));
  const QRectF clip = fixedClip(widget, root);
  auto* view = qobject_cast<QAbstractItemView*>(widget->parentWidget());
  if (view && view->viewport() != widget)
    view = nullptr;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const PaintedRun& run = runs[i];
    const QRectF box = run.box.translated(origin);
    // Glyph boxes reach a little past the advance; a shortfall within the slack is rounding.
    const QRectF inner = box.adjusted(slack, slack, -slack, -slack);
    if (run.cut)
      faults << QStringLiteral("clipped: %1 (cut by its painter)").arg(runName(widget, run.text));
    if (view) {
      const QModelIndex index = view->indexAt(run.box.center().toPoint());
      const QRectF row = index.isValid() ? QRectF(view->visualRect(index)) : QRectF();
      if (index.isValid() && !row.contains(run.box.adjusted(slack, slack, -slack, -slack)))
        faults << QStringLiteral("clipped: %1 (outside its row)").arg(runName(widget, run.text));
      // Rows scroll vertically; across, the viewport is their edge.
      if (inner.left() < clip.left() || inner.right() > clip.right())
        faults << QStringLiteral("clipped: %1 (outside the view)").arg(runName(widget, run.text));
    } else if (!clip.contains(inner)) {
      faults << QStringLiteral("clipped: %1 (outside what can be seen)").arg(runName(widget, run.text));
    }
    for (std::size_t j = i + 1; j < runs.size(); ++j)
      if (overlaps(run.box, runs[j].box))
        faults << QStringLiteral("overlap: %1 and \"%2\"").arg(runName(widget, run.text), runs[j].text);
    // A label, button or field over the painted words (or under them); a floating card's own text only
    // meets text inside the same card. Words of a widget wholly out of view meet nothing.
    const QRectF seen = box & clip;
    if (!shown)
      continue;
    for (const TextWidget& other : texts)
      if (other.widget != widget && other.cover == coverOf(widget, root) && !other.widget->isAncestorOf(widget) &&
          overlaps(seen, QRectF(other.visible)))
        faults << QStringLiteral("overlap: %1 and %2").arg(runName(widget, run.text), nameOf(other.widget));
  }
}

// Where a label, button or field shows its text, in `root`'s coordinates: a label's text where its alignment
// puts it (a word-wrapped label fills its width), a button's or field's whole rectangle.
QRect textArea(QWidget* widget, QWidget* root)
{
  QRect area = widget->rect();
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const QRect room = label->contentsRect();
    const QSize chrome = label->size() - room.size();
    const QSize needed =
        label->wordWrap() ? QSize(room.width(), label->heightForWidth(label->width())) : label->sizeHint();
    const QSize text = (needed - chrome).boundedTo(room.size()).expandedTo(QSize(0, 0));
    area = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, room);
  }
  return area.translated(widget->mapTo(root, QPoint(0, 0)));
}

// Whether `widget` lies in the scrolling content of a scroll area inside `root`.
bool scrolls(const QWidget* widget, const QWidget* root)
{
  for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        area && area->viewport() == up)
      return true;
  return false;
}

} // namespace

QStringList sheetFaults(QWidget* sheet, QSize window)
{
  QStringList faults;
  if (sheet->width() > window.width() || sheet->height() > window.height())
    faults << QStringLiteral("sheet: %1 × %2 is larger than the window")
                  .arg(sheet->width())
                  .arg(sheet->height());
  const QPoint origin((window.width() - sheet->width()) / 2, (window.height() - sheet->height()) / 2);
  const QRect windowRect(QPoint(0, 0), window);
  for (QAbstractButton* button : sheet->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(sheet) || scrolls(button, sheet))
      continue;
    const QSize whole = button->size();
    const auto seen = visibleRect(button, sheet);
    const QRect shown = seen ? seen->translated(origin) & windowRect : QRect();
    if (shown.width() < whole.width() - slack || shown.height() < whole.height() - slack)
      faults << QStringLiteral("outside the window: %1").arg(nameOf(button));
  }
  return faults;
}

namespace {

// The widgets of `root`'s window inside `root`: not those of a popup or another window it parents.
QList<QWidget*> windowChildren(QWidget* root)
{
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.removeIf([root](const QWidget* widget) { return widget->window() != root->window(); });
  return widgets;
}

} // namespace

QStringList layoutFaults(QWidget* root)
{
  const QList<QWidget*> children = windowChildren(root);
  std::vector<TextWidget> texts;
  for (QWidget* widget : children) {
    if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
        !qobject_cast<QLineEdit*>(widget))
      continue;
    if (textOf(widget).trimmed().isEmpty())
      continue;
    if (const auto rect = visibleRect(widget, root))
      texts.push_back({widget, *rect, coverOf(widget, root)});
  }
  QStringList faults;
  // Text that runs past the edge of a panel that does not scroll that way (or lies wholly beyond it), where
  // no scrolling brings it into view.
  for (QWidget* widget : children) {
    if (!paintsCheckedText(widget) || textOf(widget).trimmed().isEmpty() || !widget->isVisibleTo(root) ||
        widget->width() <= 0 || widget->height() <= 0)
      continue;
    const QRectF area(textArea(widget, root));
    if (area.isEmpty())
      continue;
    if (!fixedClip(widget, root).contains(area.adjusted(slack, slack, -slack, -slack)))
      faults << QStringLiteral("clipped: %1 (runs past what can be seen)").arg(nameOf(widget));
  }
  for (const TextWidget& t : texts)
    if (const auto why = shortfall(t.widget))
      faults << QStringLiteral("clipped: %1 (%2)").arg(nameOf(t.widget), *why);
  // Word wrapping gives a label height for width; a size policy set after it takes that away, and the
  // layout then gives the label the height of its preferred (narrow) width: a gap under its text.
  for (const TextWidget& t : texts)
    if (const auto* label = qobject_cast<const QLabel*>(t.widget);
        label && label->wordWrap() && !label->sizePolicy().hasHeightForWidth())
      faults << QStringLiteral("no height for width: %1").arg(nameOf(t.widget));
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const TextWidget& a = texts[i];
      const TextWidget& b = texts[j];
      if (related(a.widget, b.widget) || a.cover != b.cover)
        continue;
      const QRect both = a.visible & b.visible;
      if (both.width() > slack && both.height() > slack)
        faults << QStringLiteral("overlap: %1 and %2").arg(nameOf(a.widget), nameOf(b.widget));
    }
  // Text the widgets paint themselves.
  QList<QWidget*> painters = children;
  painters.prepend(root);
  for (QWidget* widget : painters) {
    // A widget wholly outside what can be seen still has its text checked: it is cut off entirely.
    if (paintsCheckedText(widget) ||
        (widget != root && (!widget->isVisibleTo(root) || widget->width() <= 0 || widget->height() <= 0)))
      continue;
    paintedTextFaults(widget, root, texts, faults);
  }
  // An open popup lies inside the window that opened it, and its own text holds the same rules.
  for (QWidget* popup : root->findChildren<QWidget*>()) {
    if (!popup->isWindow() || popup->windowType() != Qt::Popup || !popup->isVisible() ||
        popup->parentWidget()->window() != root->window())
      continue;
    const QRect frame = popup->frameGeometry();
    if (!root->window()->frameGeometry().contains(frame))
      faults << QStringLiteral("outside the window: popup %1 at %2,%3 %4 × %5")
                    .arg(nameOf(popup))
                    .arg(frame.x())
                    .arg(frame.y())
                    .arg(frame.width())
                    .arg(frame.height());
    for (const QString& fault : layoutFaults(popup))
      faults << QStringLiteral("in popup %1: %2").arg(nameOf(popup), fault);
  }
  return faults;
}

} // namespace ostrel::screenshots
