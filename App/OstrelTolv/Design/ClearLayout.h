#pragma once

class QLayout;
class QWidget;

namespace ostrel {

// Empties `layout` for a rebuild: its widgets leave the tree at once and are deleted once control returns to
// the event loop, since one of them may be the sender of the change that led here.
void clearLayoutLater(QLayout* layout);
// The same for one widget: hidden and out of the tree at once, deleted on the event loop's next turn.
void deleteDetachedLater(QWidget* widget);

} // namespace ostrel
