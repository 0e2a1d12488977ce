#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace ostrel::ShellDesign {

// Colours of the shell's own drawing.
QColor gold();
QColor hairline();
QColor titleText();
QColor textSecondary();
QColor textTertiary();
QColor selection();
QColor onGold();
QColor inkTop();
QColor inkBottom();

// The window backdrop over `rect`.
void paintBackground(QPainter& painter, const QRectF& rect);
// An icon tile of the main navigation (or any art name) in the square `rect`.
void paintTile(QPainter& painter, const QRectF& rect, const QString& name, const QString& fallbackSymbol);
// A symbol glyph in `rect`, in `color`.
void paintSymbol(QPainter& painter, const QRectF& rect, const QString& symbol, const QColor& color);
// The card background: black at 20% with a hairline border, radius `radius`.
void paintPanelCard(QPainter& painter, const QRectF& rect, double radius);
// Whether animations are replaced by immediate changes.
bool reduceMotion();

} // namespace ostrel::ShellDesign
