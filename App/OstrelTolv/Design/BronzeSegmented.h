#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;

namespace ostrel {

// How a segmented control is drawn: its type size, the corner radii, the track's padding and fill.
struct BronzeSegmentedLook {
  double fontSize = 13;
  double segmentRadius = 7;
  double trackRadius = 9;
  int padding = 2;
  QColor trackFill = QColor(0, 0, 0, 56);
  int minimumSegmentWidth = 64;
  int verticalPadding = 12;
};

// One segment: the gold gradient while checked, bronze text otherwise.
class BronzeSegment : public QAbstractButton {
  Q_OBJECT
public:
  BronzeSegment(const QString& title, const BronzeSegmentedLook& look, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  BronzeSegmentedLook look_;
};

// Exclusive segments side by side on a dark rounded track with a hairline edge.
class BronzeSegmentedControl : public QWidget {
  Q_OBJECT
public:
  explicit BronzeSegmentedControl(BronzeSegmentedLook look = {}, QWidget* parent = nullptr);

  BronzeSegment* addSegment(const QString& title, int id);
  // Checks the segment of `id` without emitting `chosen`.
  void setCurrentId(int id);
  int currentId() const;
  QButtonGroup* group() const { return group_; }

signals:
  // A segment was clicked (also the one already checked).
  void chosen(int id);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  BronzeSegmentedLook look_;
  QHBoxLayout* row_;
  QButtonGroup* group_;
};

} // namespace ostrel
