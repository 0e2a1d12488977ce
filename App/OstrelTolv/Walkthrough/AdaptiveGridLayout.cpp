#include "OstrelTolv/Walkthrough/AdaptiveGridLayout.h"

#include <algorithm>

#include <QWidget>

namespace ostrel {

AdaptiveGridLayout::AdaptiveGridLayout(int minimumColumnWidth, int spacing, QWidget* parent)
    : QLayout(parent), minimumColumnWidth_(minimumColumnWidth), gap_(spacing)
{
  setContentsMargins(0, 0, 0, 0);
}

AdaptiveGridLayout::~AdaptiveGridLayout()
{
  while (QLayoutItem* item = takeAt(0))
    delete item;
}

int AdaptiveGridLayout::columnCount(int width, int minimumColumnWidth, int spacing)
{
  return std::max(1, (width + spacing) / std::max(1, minimumColumnWidth + spacing));
}

void AdaptiveGridLayout::addItem(QLayoutItem* item)
{
  items_.append(item);
}

QLayoutItem* AdaptiveGridLayout::itemAt(int index) const
{
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index)
{
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize AdaptiveGridLayout::sizeHint() const
{
  return {minimumColumnWidth_, heightForWidth(minimumColumnWidth_)};
}

QSize AdaptiveGridLayout::minimumSize() const
{
  return {minimumColumnWidth_, 0};
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
  return arrange(QRect(0, 0, width, 0), false);
}

void AdaptiveGridLayout::setGeometry(const QRect& rect)
{
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int AdaptiveGridLayout::arrange(const QRect& rect, bool apply) const
{
  const int columns = columnCount(rect.width(), minimumColumnWidth_, gap_);
  const int columnWidth = std::max(1, (rect.width() - (columns - 1) * gap_) / columns);
  int y = rect.y();
  int height = 0;
  QList<QLayoutItem*> visible;
  for (QLayoutItem* item : items_)
    if (!item->isEmpty())
      visible.append(item);
  for (qsizetype start = 0; start < visible.size(); start += columns) {
    int rowHeight = 0;
    const qsizetype end = std::min(visible.size(), start + columns);
    for (qsizetype i = start; i < end; ++i) {
      QLayoutItem* item = visible.at(i);
      rowHeight = std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(columnWidth)
                                                                : item->sizeHint().height());
    }
    if (apply)
      for (qsizetype i = start; i < end; ++i)
        visible.at(i)->setGeometry(
            QRect(rect.x() + static_cast<int>(i - start) * (columnWidth + gap_), y, columnWidth, rowHeight));
    y += rowHeight + gap_;
    height = y - gap_ - rect.y();
  }
  return height;
}

} // namespace ostrel
