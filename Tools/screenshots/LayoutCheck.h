#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace ostrel::screenshots {

// The layout faults of a shown widget tree: two visible text-bearing widgets (labels, buttons with text,
// line edits) whose visible rectangles overlap, a label or button whose text does not fit its rectangle, and
// a word-wrapped label without height for width, and text that runs past (or lies wholly beyond) the edge of
// a panel where no scrolling brings it into view. A widget is visible where it and every ancestor are shown
// and inside their rectangles; text inside a container marked with the property "coversBelow" is not
// compared with text outside it (a floating card hides what lies beneath). Text a widget paints itself (not
// through a label) is recorded as it is drawn and must lie inside what can be seen of the widget, or
// scrolled into view, and not over other painted text; text an item view's delegate paints must lie inside
// its row. An open popup must lie inside the window that opened it, and its own text holds the same rules.
// One line per fault, naming the widgets by object name or class.
QStringList layoutFaults(QWidget* root);

// The faults of a sheet opened over a window of size `window`, centred on it as a sheet opens: a sheet larger
// than the window, and a button of the sheet that lies (in part) beyond the sheet's or the window's edges
// where no scrolling brings it into view. One line per fault.
QStringList sheetFaults(QWidget* sheet, QSize window);

} // namespace ostrel::screenshots
