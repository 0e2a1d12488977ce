#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

namespace ostrel {

// Where a popup of `size` that would open at `topLeft` (global) under `anchor` goes instead to stay inside
// the anchor's main window, along each direction in which the window (on its screen) can hold it, and else on
// the anchor's screen: moved sideways within that width and, when it would run past the bottom, above the
// anchor with `gap` pixels between them. Unchanged without a screen.
QPoint keptOnScreen(const QWidget* anchor, QPoint topLeft, QSize size, int gap = 4);

} // namespace ostrel
