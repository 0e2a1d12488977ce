#pragma once

#include <QRectF>
#include <QString>

class QFont;
class QPainter;

// Single lines of text laid out once and drawn again from the layout. Shaping a line costs far more than
// drawing its glyphs, and a window repaints the same labels on every frame of a resize.
namespace ostrel::LaidOutText {

// Draws `text` in `rect` with `flags` exactly as `QPainter::drawText(rect, flags, text)` does. A single line
// (no line, paragraph or tab breaks, no wrapping, no mnemonic, left to right) drawn on the GUI thread is
// shaped once per font and text and kept; anything else is handed to the painter.
void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// `QFontMetricsF(font).horizontalAdvance(text)` and `QFontMetricsF(font).elidedText(text, mode, width)`,
// kept per font and text on the GUI thread for fonts sized in pixels (which measure the same on any device);
// measured anew otherwise.
qreal horizontalAdvance(const QFont& font, const QString& text);
QString elidedText(const QFont& font, const QString& text, Qt::TextElideMode mode, qreal width);

// How many layouts are kept; `clear` drops them and the kept measures.
int size();
void clear();

} // namespace ostrel::LaidOutText
