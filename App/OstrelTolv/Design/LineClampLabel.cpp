#include "OstrelTolv/Design/LineClampLabel.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QTextLayout>

namespace ostrel {

ClampedText clampedLines(const QString& text, const QFont& font, int width, int maxLines)
{
  ClampedText out;
  if (text.isEmpty() || width <= 0 || maxLines <= 0)
    return out;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (int i = 0; i < maxLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid())
      break;
    line.setLineWidth(width);
    if (i == maxLines - 1) {
      // The last line takes the rest of the text, elided.
      const QString rest = text.mid(line.textStart()).simplified();
      const QString shown = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
      out.cut = shown != rest;
      out.lines.append(shown);
    } else {
      out.lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
  }
  layout.endLayout();
  return out;
}

LineClampLabel::LineClampLabel(int maxLines, QWidget* parent)
    : QLabel(parent), maxLines_(std::max(1, maxLines))
{
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
}

void LineClampLabel::setFullText(const QString& text)
{
  if (text == fullText_)
    return;
  fullText_ = text;
  showLines();
  updateGeometry();
}

int LineClampLabel::chromeWidth() const
{
  const QMargins margins = contentsMargins();
  return margins.left() + margins.right() + 2 * margin();
}

int LineClampLabel::chromeHeight() const
{
  const QMargins margins = contentsMargins();
  return margins.top() + margins.bottom() + 2 * margin();
}

ClampedText LineClampLabel::clampedFor(int width) const
{
  return clampedLines(fullText_, font(), width - chromeWidth(), maxLines_);
}

int LineClampLabel::heightForWidth(int width) const
{
  const ClampedText clamped = clampedFor(width);
  if (clamped.lines.isEmpty())
    return chromeHeight();
  // The lines as the label draws them: each fits the width, so none wraps again.
  const QRect drawn = QFontMetrics(font()).boundingRect(
      QRect(0, 0, std::max(1, width - chromeWidth()), 100000), Qt::TextWordWrap | alignment(),
      clamped.lines.join(QLatin1Char('\n')));
  return drawn.height() + chromeHeight();
}

QSize LineClampLabel::sizeHint() const
{
  // The whole text on one line, within reason; the layout gives the width and the height follows it.
  const int width = std::min(QFontMetrics(font()).horizontalAdvance(fullText_), 480) + chromeWidth();
  return {width, heightForWidth(width)};
}

QSize LineClampLabel::minimumSizeHint() const
{
  const int width = QFontMetrics(font()).horizontalAdvance(QStringLiteral("Mmm\u2026")) + chromeWidth();
  return {width, heightForWidth(width)};
}

void LineClampLabel::resizeEvent(QResizeEvent* event)
{
  QLabel::resizeEvent(event);
  showLines();
}

void LineClampLabel::changeEvent(QEvent* event)
{
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
    showLines();
}

void LineClampLabel::showLines()
{
  const ClampedText clamped = clampedFor(width());
  clamped_ = clamped.cut;
  setToolTip(clamped_ ? fullText_ : QString());
  const QString shown = clamped.lines.join(QLatin1Char('\n'));
  if (text() != shown)
    setText(shown);
}

} // namespace ostrel
