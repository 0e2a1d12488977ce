#pragma once

class QLayout;

namespace ostrel {

// Empties `layout` for a rebuild: its widgets leave the tree at once and are deleted once control returns to
// the event loop, since one of them may be the sender of the change that led here.
void clearLayoutLater(QLayout* layout);

} // namespace ostrel
