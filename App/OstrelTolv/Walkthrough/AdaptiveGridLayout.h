#pragma once

#include <QLayout>
#include <QList>

namespace ostrel {

// A grid of equal-width columns, as many as fit at `minimumColumnWidth` with `spacing` between them (at
// least one); each row is as tall as its tallest item's height for the column width.
class AdaptiveGridLayout : public QLayout {
public:
  explicit AdaptiveGridLayout(int minimumColumnWidth, int spacing, QWidget* parent = nullptr);
  ~AdaptiveGridLayout() override;

  static int columnCount(int width, int minimumColumnWidth, int spacing);

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

private:
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int minimumColumnWidth_;
  int gap_;
};

} // namespace ostrel
