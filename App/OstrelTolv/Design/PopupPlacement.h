#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace ostrel {

// Where a popup of `size` that would open at `topLeft` (global) under `anchor` goes instead to stay on the
// anchor's screen: moved sideways within the screen's width and, when it would run past the bottom, above
// the anchor with `gap` pixels between them. Unchanged without a screen.
QPoint keptOnScreen(const QWidget* anchor, QPoint topLeft, QSize size, int gap = 4);

} // namespace ostrel
