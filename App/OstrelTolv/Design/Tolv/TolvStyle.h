#pragma once

#include <utility>
#include <vector>

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QMargins>
#include <QRectF>
#include <QString>

class QPainter;

// Fonts, labels and surfaces shared by the encyclopedia components.
namespace ostrel::tolv {

// The UI font (or the monospaced one) at `pixelSize`, with optional letter tracking in pixels.
QFont font(double pixelSize, QFont::Weight weight, bool monospaced = false, double tracking = 0);
// A label in `font` and `color`, transparent, shown verbatim (no rich text).
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
void setLabelColor(QLabel* label, const QColor& color);
// Room between a label's edges and its text that lasts: a label's own contents margins are reset by its frame
// whenever it changes parent or is polished at a size smaller than they are.
void setLabelPadding(QLabel* label, const QMargins& padding);

// The heights a word-wrapped label reported for its last few widths: layouts ask the same widths many times
// per pass, and each answer from the label lays its text out afresh. The owner clears it when the text or
// anything else the height depends on changes.
class HeightsForWidths {
public:
  template <class Measure> int heightFor(int width, Measure measure)
  {
    for (const auto& [w, h] : heights_)
      if (w == width)
        return h;
    const int height = measure(width);
    if (heights_.size() == 4)
      heights_.erase(heights_.begin());
    heights_.emplace_back(width, height);
    return height;
  }
  void clear() { heights_.clear(); }

private:
  std::vector<std::pair<int, int>> heights_;
};

// A small upper-case section caption in `tint` at `pixelSize`.
class SectionCaption : public QLabel {
  Q_OBJECT
public:
  SectionCaption(const QString& title, const QColor& tint, double pixelSize, QWidget* parent = nullptr);
};

// The system's gradient of one colour over `rect`: a little lighter at the top.
QLinearGradient colourGradient(const QColor& color, const QRectF& rect);

// A capsule's rounded rectangle for `rect`.
double capsuleRadius(const QRectF& rect);

} // namespace ostrel::tolv
