#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include <QBrush>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

namespace ostrel {

// The name of a symbol as the views write it ("bolt.fill"). Literal names are written with `_sym` so that a
// test can find every name the sources use and check the symbol table covers it. It only views its text: a
// name made from a temporary std::string would dangle, so that constructor is deleted.
struct SymbolName {
  std::string_view name;

  constexpr SymbolName() = default;
  constexpr explicit SymbolName(std::string_view text) : name(text) {}
  constexpr explicit SymbolName(const char* text) : name(text) {}
  SymbolName(std::string&&) = delete;
  SymbolName(const std::string&&) = delete;

  QString toString() const { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }
  friend bool operator==(const SymbolName&, const SymbolName&) = default;
};

inline namespace symbol_literals {
constexpr SymbolName operator""_sym(const char* text, std::size_t length)
{
  return SymbolName{std::string_view(text, length)};
}
} // namespace symbol_literals

enum class SymbolWeight { regular, fill };

// One row of the symbol table: the name the views use, the icon file drawn for it and its weight.
struct SymbolEntry {
  std::string_view name;
  std::string_view icon;
  SymbolWeight weight;
};

// Every known symbol, sorted by name.
std::span<const SymbolEntry> symbolTable();
// The table row for `name`; nullptr for a name the table does not know.
const SymbolEntry* findSymbol(std::string_view name);

// Draws symbols from the icon SVGs of the resource folder (Icons/regular/<icon>.svg,
// Icons/fill/<icon>-fill.svg), tinted by painting. A name missing from the table, or whose file is absent,
// draws the neutral glyph.
namespace SymbolIcon {

// Path of the icon file for `name`; empty when the name is unknown or the file is missing.
QString filePath(SymbolName name);
// Paints the symbol centred in `rect` (keeping its square shape), filled with `brush` (a colour or a gradient
// in object-bounding coordinates, which then spans the symbol's square).
void paint(QPainter& painter, const QRectF& rect, SymbolName name, const QBrush& brush);
// Starts rendering on the pool what `paint` draws `name` from in a square of side `side` on a device of
// `devicePixelRatio`; nothing when that is kept already.
void prepare(SymbolName name, qreal side, qreal devicePixelRatio);
// How many masks `paint` and `prepare` have rendered from the icon files.
int masksRendered();
// The neutral glyph: a dashed ring with a dot, for names without an icon.
void paintNeutralGlyph(QPainter& painter, const QRectF& rect, const QBrush& brush);
// A square pixmap of `size` device-independent pixels at `devicePixelRatio`.
QPixmap pixmap(SymbolName name, int size, const QColor& color, qreal devicePixelRatio = 1.0);
// An icon for buttons and actions, tinted `color`.
QIcon icon(SymbolName name, const QColor& color);

} // namespace SymbolIcon

// A widget showing one symbol at its own size, in one colour (the system-image view of the components).
class SymbolView : public QWidget {
  Q_OBJECT
public:
  SymbolView(SymbolName name, int size, const QColor& color, QWidget* parent = nullptr);

  void setSymbol(SymbolName name);
  void setColor(const QColor& color);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString name_;
  int size_;
  QColor color_;
};

} // namespace ostrel
