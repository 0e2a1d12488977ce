#include "OstrelTolv/Design/AdaptiveGridLayout.h"

#include <algorithm>

#include <QWidget>

namespace ostrel {

int adaptiveGridColumns(int width, int minimum, int spacing)
{
  const int step = minimum + spacing;
  if (step <= 0)
    return 1;
  return std::max(1, (width + spacing) / step);
}

AdaptiveGridLayout::AdaptiveGridLayout(int minimumColumnWidth, int horizontalSpacing, int verticalSpacing,
                                       QWidget* parent)
    : QLayout(parent), minimum_(minimumColumnWidth), hSpacing_(horizontalSpacing), vSpacing_(verticalSpacing)
{
}

AdaptiveGridLayout::~AdaptiveGridLayout()
{
  for (QLayoutItem* item : items_)
    delete item;
}

void AdaptiveGridLayout::addItem(QLayoutItem* item)
{
  items_.push_back(item);
  invalidate();
}

void AdaptiveGridLayout::insertWidget(int index, QWidget* widget)
{
  addChildWidget(widget);
  const auto at = std::clamp(static_cast<std::size_t>(std::max(index, 0)), std::size_t{0}, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), new QWidgetItem(widget));
  invalidate();
}

int AdaptiveGridLayout::count() const
{
  return static_cast<int>(items_.size());
}

QLayoutItem* AdaptiveGridLayout::itemAt(int index) const
{
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* AdaptiveGridLayout::takeAt(int index)
{
  if (index < 0 || index >= count())
    return nullptr;
  QLayoutItem* item = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  invalidate();
  return item;
}

QSize AdaptiveGridLayout::sizeHint() const
{
  return minimumSize();
}

int AdaptiveGridLayout::columnFloor() const
{
  // A column is never narrower than the widest shown item can shrink to, so no item is clipped.
  int floor = minimum_;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty())
      floor = std::max(floor, item->minimumSize().width());
  return floor;
}

QSize AdaptiveGridLayout::minimumSize() const
{
  QSize size(columnFloor(), 0);
  // Hidden items take no cell, so they ask for no height either.
  for (QLayoutItem* item : items_)
    if (!item->isEmpty())
      size.setHeight(std::max(size.height(), item->minimumSize().height()));
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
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
  const QRect area = rect.marginsRemoved(contentsMargins());
  // Hidden items take no cell.
  std::vector<QLayoutItem*> shown;
  for (QLayoutItem* item : items_)
    if (!item->isEmpty())
      shown.push_back(item);
  const int columns = adaptiveGridColumns(area.width(), columnFloor(), hSpacing_);
  const double columnWidth =
      std::max(0.0, static_cast<double>(area.width() - (columns - 1) * hSpacing_) / columns);
  int y = area.y();
  int row = 0;
  for (std::size_t start = 0; start < shown.size(); start += static_cast<std::size_t>(columns), ++row) {
    const std::size_t end = std::min(shown.size(), start + static_cast<std::size_t>(columns));
    int rowHeight = 0;
    for (std::size_t i = start; i < end; ++i) {
      QLayoutItem* item = shown[i];
      const int w = static_cast<int>(columnWidth);
      rowHeight = std::max(rowHeight,
                           item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height());
    }
    if (row > 0)
      y += vSpacing_;
    if (apply) {
      for (std::size_t i = start; i < end; ++i) {
        const auto column = static_cast<double>(i - start);
        const int x = area.x() + static_cast<int>(column * (columnWidth + hSpacing_));
        QLayoutItem* item = shown[i];
        const int w = std::min(static_cast<int>(columnWidth), item->maximumSize().width());
        const int h = uniformRows_                ? rowHeight
                      : item->hasHeightForWidth() ? item->heightForWidth(w)
                                                  : std::min(rowHeight, item->sizeHint().height());
        item->setGeometry(QRect(x, y, w, h));
      }
    }
    y += rowHeight;
  }
  const QMargins m = contentsMargins();
  return y - area.y() + m.top() + m.bottom();
}

} // namespace ostrel
