#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"

class QPainter;

namespace ostrel {

// The artwork lookup: <subdir>/<name>.png in the resource folder ("Art", "Art/Types", "Art/Badges",
// "Art/Games", "Art/Dozoduz/maps"), decoded once and kept for the life of the process under the key
// "<subdir>/<name>". A missing or unreadable file gives a null image and is looked for again on the next
// call.
namespace Art {
QImage image(const QString& name, const QString& subdir);
// Starts decoding the pictures `names` of `subdir` on the pool: `image` then takes what was decoded (waiting
// for it where it is not done yet) instead of reading the file on the calling thread.
void decodeAhead(const QStringList& names, const QString& subdir);
} // namespace Art

// Shows one piece of artwork stretched over its rectangle; draws nothing when the file is missing.
class ArtImage : public QWidget {
  Q_OBJECT
public:
  ArtImage(QString name, QString subdir, QWidget* parent = nullptr);

  // Draws `<subdir>/<name>` stretched over `rect` with smooth scaling; false when there is no image.
  static bool paint(QPainter& painter, const QRectF& rect, const QString& name, const QString& subdir);
  // Draws `image`, already read, the same way; usable on any thread.
  static bool paint(QPainter& painter, const QRectF& rect, const QImage& image);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString name_;
  QString subdir_;
};

// The icon tile of the main navigation and other icon slots. The five navigation names ("nav-workbench",
// "nav-dozoduz", "nav-walkthrough", "nav-itemtolv", "nav-records") are drawn; any other name shows its
// artwork from "Art" when it exists, else `fallbackSymbol` on a plain tile.
class BronzeIconTile : public QWidget {
  Q_OBJECT
public:
  BronzeIconTile(QString name, int size, SymbolName fallbackSymbol, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // Paints the tile for `name` into the square `rect` (also used by delegates and other painted views).
  static void paint(QPainter& painter, const QRectF& rect, const QString& name, SymbolName fallbackSymbol);
  // Starts drawing on the pool the tile `widget` will paint for `name` inside `rect` with `hints`: a drawn
  // navigation tile, or `fallbackSymbol`'s plain one; nothing for a name with artwork.
  static void prepare(const QWidget& widget, const QRectF& rect, const QString& name,
                      SymbolName fallbackSymbol, QPainter::RenderHints hints);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString name_;
  int size_;
  QString fallbackSymbol_;
};

// Colours of the drawn navigation glyphs.
namespace NavGlyphStyle {
QColor highlight();
QColor mid();
QColor shadow();
} // namespace NavGlyphStyle

// Outlines of the drawn navigation glyphs, fitted into `rect`; stroked, never filled.
QPainterPath dozoduzBallGlyph(const QRectF& rect);
QPainterPath itemTolvStoreGlyph(const QRectF& rect);
QPainterPath recordsTrophyGlyph(const QRectF& rect);
// Stroke width of the drawn glyphs on a tile of `size`.
double navGlyphLineWidth(double size);

} // namespace ostrel
