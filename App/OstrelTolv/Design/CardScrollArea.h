#pragma once

#include <QMargins>
#include <QString>

class QScrollArea;
class QVBoxLayout;

namespace ostrel {

// A vertically scrolling column for a card: no frame, no horizontal bar, a slim bronze bar, and the area, its
// viewport and content left unfilled so the card shows through. `column` receives the content's column, laid
// out with `margins` and `spacing`.
QScrollArea* cardScrollArea(const QString& objectName, const QMargins& margins, int spacing,
                            QVBoxLayout** column);

} // namespace ostrel
