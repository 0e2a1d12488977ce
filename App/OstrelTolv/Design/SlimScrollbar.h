#pragma once

#include <QProxyStyle>
#include <QRectF>

class QAbstractScrollArea;

namespace ostrel {

// Slim bronze scroll bars: half the usual extent, no track, a rounded knob. Applied to a scroll area's own
// bars; they keep the style for as long as the area lives.
class SlimBronzeScrollStyle : public QProxyStyle {
  Q_OBJECT
public:
  SlimBronzeScrollStyle();

  // The shared instance every slim bar uses.
  static SlimBronzeScrollStyle* shared();
  // The pill drawn for a knob rectangle; empty when the knob is 1 px wide or high, or less.
  static QRectF knobPill(const QRectF& knob);
  // The stretch of a vertical `pill` that covers the rows of `band`, cut off beyond them: within those rows
  // it has the pill's shape. Empty when the two do not meet; a pill no taller than wide is kept whole.
  static QRectF pillReaching(const QRectF& pill, const QRectF& band);
  // Fills `pill` with the painter's brush, rounded at its ends, as one `drawRoundedRect` fills it: a tall
  // pill band by band (see `ChromePaint::inRowBands`), the bands between its rounded ends as plain
  // rectangles.
  static void fillPill(QPainter& painter, const QRectF& pill);

  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
};

// Slim bars on both axes; the vertical bar stays visible.
void slimBronzeScrollbar(QAbstractScrollArea* area);
// A strip that scrolls only horizontally: no vertical bar, a slim horizontal bar shown only while the content
// does not fit.
void slimBronzeScrollbarHorizontal(QAbstractScrollArea* area);

} // namespace ostrel
