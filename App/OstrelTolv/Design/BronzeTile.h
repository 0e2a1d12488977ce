#pragma once

#include <QRectF>
#include <QWidget>

class QPainter;

namespace ostrel {

// The small dark tile behind list rows, board tiles and record tiles: black at 16 % with a 1 px hairline, or,
// selected, gold at 6 % with a 1.5 px border in the selection colour at 90 %. The border lies inside `rect`.
void paintBronzeTile(QPainter& painter, const QRectF& rect, bool selected, double cornerRadius = 10);

// A container that draws the bronze tile over its whole frame behind its children; callers set the margins
// they want inside the tile on its layout.
class BronzeTile : public QWidget {
  Q_OBJECT
public:
  explicit BronzeTile(bool selected = false, double cornerRadius = 10, QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool selected_;
  double cornerRadius_;
};

} // namespace ostrel
