#pragma once

#include <vector>

#include <QLayout>

namespace ostrel {

// How many columns of at least `minimum` wide, `spacing` apart, fit in `width`: max(1, ⌊(w+s)/(min+s)⌋).
int adaptiveGridColumns(int width, int minimum, int spacing);

// A grid whose column count follows its width (adaptiveGridColumns, never narrower than the widest item's
// minimum); the width left over is shared by the columns. Shown items fill the rows left to right; each row
// is as tall as its tallest item.
class AdaptiveGridLayout : public QLayout {
  Q_OBJECT
public:
  AdaptiveGridLayout(int minimumColumnWidth, int horizontalSpacing, int verticalSpacing,
                     QWidget* parent = nullptr);
  ~AdaptiveGridLayout() override;

  void addItem(QLayoutItem* item) override;
  // Puts `widget` at `index` (clamped to the end) among the items.
  void insertWidget(int index, QWidget* widget);
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  Qt::Orientations expandingDirections() const override { return {}; }
  // Every item of a row as tall as the row (off: each keeps its own height).
  void setUniformRowHeight(bool uniform) { uniformRows_ = uniform; }

private:
  int columnFloor() const;
  int arrange(const QRect& rect, bool apply) const;

  std::vector<QLayoutItem*> items_;
  int minimum_;
  int hSpacing_;
  int vSpacing_;
  bool uniformRows_ = false;
};

} // namespace ostrel
