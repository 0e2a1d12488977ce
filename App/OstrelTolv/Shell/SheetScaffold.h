#pragma once

#include <QString>

#include "OstrelTolv/Design/SymbolIcon.h"

class QColor;
class QScrollArea;
class QSize;
class QVBoxLayout;
class QWidget;

namespace ostrel {

class BronzeIconTile;

// Names `sheet`, fixes its size and gives it a column with no margins or spacing for header, body and footer.
QVBoxLayout* sheetColumn(QWidget* sheet, const QString& objectName, QSize size);

// A sheet header's 36-point bronze tile, lifted by a 6-point soft shadow of `shadow`, `offsetY` down.
BronzeIconTile* shadowedHeaderTile(const QString& name, SymbolName symbol, const QColor& shadow, int offsetY,
                                   QWidget* parent);

// A sheet's scrolling area under its header: no frame, no horizontal bar, the viewport unfilled. `body`
// receives the unfilled content widget, parented to the area; the caller lays it out and sets it in.
QScrollArea* sheetScrollArea(QWidget* parent, QWidget** body);

} // namespace ostrel
