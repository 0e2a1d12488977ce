#pragma once

#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;

namespace ostrel::Theme {

// The UI font's families in order: Inter, then the installed fallback that carries the symbols Inter lacks
// (♂ ♀ ⚲ ⚥).
QStringList fontFamilies();
// The UI font at 13 px.
QFont uiFont();
// The dark window palette built from the tokens.
QPalette palette();
// The one style sheet of the application, generated from the tokens.
QString styleSheet();
// Fusion, the dark palette, the UI font, the style sheet (given to the widgets it selects) and the wheel
// guard, applied once at start. The application is always dark.
void apply(QApplication& app);

} // namespace ostrel::Theme
